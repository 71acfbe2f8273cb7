#include "platform/SpeechRecognizer.h"

#include <QDir>
#include <QFileInfo>

#include "platform/ModuloDeMidia.h"

namespace SpeechRecognizer {

namespace {

QString g_pasta;

QString modelsFolder()
{
    return g_pasta.isEmpty() ? QStringLiteral("/usr/share/pocketsphinx/model") : g_pasta;
}

ArquivosDoModelo filesOf(const QString &folder)
{
    const QString language = QFileInfo(folder).fileName();
    ArquivosDoModelo files;
    files.pasta = folder;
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
    const ArquivosDoModelo files = filesOf(folder);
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
    if (const ModuloDeMidia *modulo = CargaDaMidia::doProcesso().modulo)
        return modulo->reconhecerFala(filesOf(modelo), amostras16k);
    return {{},
            QStringLiteral("sem o módulo de mídia (%1)").arg(CargaDaMidia::doProcesso().motivo)};
}

} // namespace SpeechRecognizer
