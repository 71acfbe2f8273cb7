#include "platform/SpeechRecognizer.h"

#include <pocketsphinx.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SpeechRecognizer {

namespace {

QString g_pasta;

QString modelsFolder()
{
    return g_pasta.isEmpty() ? QStringLiteral("/usr/share/pocketsphinx/model") : g_pasta;
}

// A model folder holds the acoustic model in a folder named after the language, a binary
// language model and a pronunciation dictionary.
struct Files
{
    QString hmm;
    QString lm;
    QString dict;
};

Files filesOf(const QString &folder)
{
    const QString language = QFileInfo(folder).fileName();
    Files files;
    files.hmm = folder + u'/' + language;
    files.lm = folder + u'/' + language + QStringLiteral(".lm.bin");
    const QStringList dicts
        = QDir(folder).entryList({QStringLiteral("*.dict")}, QDir::Files, QDir::Name);
    if (!dicts.isEmpty())
        files.dict = folder + u'/' + dicts.first();
    return files;
}

bool complete(const QString &folder)
{
    const Files files = filesOf(folder);
    return QFileInfo(files.hmm).isDir() && QFileInfo::exists(files.lm) && !files.dict.isEmpty();
}

} // namespace

void definirPastaDeModelosParaTeste(const QString &pasta)
{
    g_pasta = pasta;
}

QStringList idiomasInstalados()
{
    QStringList languages;
    const QDir dir(modelsFolder());
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (complete(dir.filePath(name)))
            languages << name;
    }
    return languages;
}

QString modeloPara(const QString &idioma)
{
    const QString wanted = idioma.trimmed().toLower().replace(u'_', u'-');
    if (wanted.isEmpty())
        return {};
    const QStringList installed = idiomasInstalados();
    for (const QString &name : installed) {
        if (name == wanted)
            return QDir(modelsFolder()).filePath(name);
    }
    if (!wanted.contains(u'-')) {
        for (const QString &name : installed) {
            if (name.startsWith(wanted + u'-'))
                return QDir(modelsFolder()).filePath(name);
        }
    }
    return {};
}

Reconhecimento reconhecer(const QString &modelo, const std::vector<qint16> &amostras16k)
{
    const Files files = filesOf(modelo);
    const QByteArray hmm = QFile::encodeName(files.hmm);
    const QByteArray lm = QFile::encodeName(files.lm);
    const QByteArray dict = QFile::encodeName(files.dict);
    cmd_ln_t *config = cmd_ln_init(nullptr,
                                   ps_args(),
                                   TRUE,
                                   "-hmm",
                                   hmm.constData(),
                                   "-lm",
                                   lm.constData(),
                                   "-dict",
                                   dict.constData(),
                                   "-logfn",
                                   "/dev/null",
                                   nullptr);
    if (!config)
        return {{}, QStringLiteral("o modelo de fala em %1 está incompleto").arg(modelo)};
    ps_decoder_t *decoder = ps_init(config);
    if (!decoder) {
        cmd_ln_free_r(config);
        return {{}, QStringLiteral("o modelo de fala em %1 não abriu").arg(modelo)};
    }
    Reconhecimento result;
    if (ps_start_utt(decoder) < 0
        || ps_process_raw(decoder, amostras16k.data(), amostras16k.size(), FALSE, TRUE) < 0
        || ps_end_utt(decoder) < 0) {
        result.erro = QStringLiteral("o reconhecimento de fala falhou");
    } else {
        int32 score = 0;
        const char *hypothesis = ps_get_hyp(decoder, &score);
        result.texto = hypothesis ? QString::fromUtf8(hypothesis) : QString();
    }
    ps_free(decoder);
    cmd_ln_free_r(config);
    return result;
}

} // namespace SpeechRecognizer
