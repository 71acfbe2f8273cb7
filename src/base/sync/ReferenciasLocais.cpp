#include "base/sync/ReferenciasLocais.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThreadPool>
#include <QTimeZone>
#include <QTimer>

#include "base/config/Log.h"
#include "base/core/Dobra.h"
#include "base/core/FileIO.h"
#include "base/core/Strings.h"
#include "base/history/Texto.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/sync/ArquivosLocais.h"
#include "platform/UserDefaults.h"

namespace {

// Folders that usually hold thousands of generated files.
bool pastaQueNaoEntra(const QString &nome)
{
    return nome == u"node_modules" || nome == u".git" || nome == u"build" || nome == u".build";
}

bool falaDeSenha(const QString &texto)
{
    const QString dobrado = Dobra::simples(texto);
    return dobrado.contains(u"senha") || dobrado.contains(u"password");
}

// Read afresh for every file and line: the key preparation may turn it on mid-scan.
bool sincronizaCifrado()
{
    return UserDefaults::value(QStringLiteral("sincronizarCifrado")).toBool();
}

QString dataDaReferencia(const QFileInfo &info)
{
    QDateTime quando = info.lastModified().toUTC();
    if (!quando.isValid())
        quando = QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    return quando.toString(Qt::ISODate);
}

// The lines of an item file, or why it does not read.
Result<QStringList> linhasDoArquivoDeItens(const QString &caminho)
{
    const Result<QByteArray> bytes = Utils::IO::readFile(caminho);
    if (!bytes)
        return Result<QStringList>::failure(bytes.message());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(*bytes);
    if (utf8.hasError())
        return Result<QStringList>::failure(QStringLiteral("não está em UTF-8"));
    return texto.split(u'\n');
}

QString chaveDoArquivo(const QJsonObject &campos)
{
    return campos.value(u"projeto").toString() + u'|' + campos.value(u"caminho").toString();
}

struct ProjetoDaVarredura
{
    QString id;
    QString nome;
    QString pastaDoProjeto;
    QString pastaDeReferencias;
};

void acrescentarReferencia(ReferenciasLocais::Varredura &v,
                           const ProjetoDaVarredura &p,
                           const QString &chave,
                           const QJsonObject &campos,
                           const QString &arquivo)
{
    const QString id = ReferenciasLocais::id(chave);
    v.entidades.insert(id, campos);
    v.entradas.append({id,
                       p.nome,
                       campos.value(u"nome").toString(),
                       campos.value(u"tipo").toString(),
                       QUrl::fromLocalFile(arquivo),
                       std::nullopt});
}

void varrerArquivo(ReferenciasLocais::Varredura &v,
                   const ProjetoDaVarredura &p,
                   const QFileInfo &info)
{
    const QString arquivo = info.filePath();
    const QString caminho = QStringLiteral("reference") + arquivo.mid(p.pastaDeReferencias.size());
    if (!sincronizaCifrado() && falaDeSenha(caminho))
        return;
    const QString modificadoEm = dataDaReferencia(info);
    const QString nomeMinusculo = info.fileName().toLower();
    const bool links = nomeMinusculo == u"links.md";
    if (links || nomeMinusculo == u"contatos.md") {
        const Result<QStringList> linhas = linhasDoArquivoDeItens(arquivo);
        if (!linhas) {
            v.ilegiveis.insert(p.id + u'|' + caminho,
                               arquivo + QStringLiteral(": ") + linhas.message());
            return;
        }
        for (const QString &linha : *linhas) {
            const QString aparada = Utils::Strings::trimmedSpacesAndTabs(linha);
            if (!aparada.startsWith(u"- ") && !aparada.startsWith(u"* "))
                continue;
            const QString texto = Utils::Strings::trimmedSpacesAndTabs(aparada.mid(2));
            if (texto.isEmpty() || (!sincronizaCifrado() && falaDeSenha(texto)))
                continue;
            const QString nome = Texto::primeiros(texto, ReferenciasLocais::kTamanhoDaLinha);
            const QJsonObject campos{{QStringLiteral("projeto"), p.id},
                                     {QStringLiteral("nome"), nome},
                                     {QStringLiteral("tipo"),
                                      links ? QStringLiteral("link") : QStringLiteral("contato")},
                                     {QStringLiteral("caminho"), caminho},
                                     {QStringLiteral("modificadoEm"), modificadoEm}};
            acrescentarReferencia(v, p, p.id + u'|' + caminho + u'#' + nome, campos, arquivo);
        }
        return;
    }
    const QString sufixo = info.suffix().toLower();
    const bool nota = sufixo == u"md" || sufixo == u"markdown" || sufixo == u"txt";
    const QJsonObject campos{
        {QStringLiteral("projeto"), p.id},
        {QStringLiteral("nome"), info.fileName()},
        {QStringLiteral("tipo"), nota ? QStringLiteral("nota") : QStringLiteral("arquivo")},
        {QStringLiteral("caminho"), caminho},
        {QStringLiteral("modificadoEm"), modificadoEm}};
    acrescentarReferencia(v, p, p.id + u'|' + caminho, campos, arquivo);
}

void varrerPasta(ReferenciasLocais::Varredura &v, const ProjetoDaVarredura &p, const QString &pasta)
{
    // Without QDir::Hidden, hidden files and folders are left out.
    const QFileInfoList itens = QDir(pasta).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo &item : itens) {
        if (item.isDir()) {
            // A link to a folder could lead out of the project or round in a circle.
            if (!item.isSymLink() && !pastaQueNaoEntra(item.fileName()))
                varrerPasta(v, p, item.filePath());
            continue;
        }
        varrerArquivo(v, p, item);
    }
}

QString assinaturaDasReferencias(const QMap<QString, QJsonObject> &entidades,
                                 const QMap<QString, QString> &ilegiveis)
{
    QStringList linhas;
    for (auto it = ilegiveis.cbegin(); it != ilegiveis.cend(); ++it)
        linhas << QStringLiteral("ilegível|") + it.key();
    linhas.reserve(entidades.size());
    for (auto it = entidades.cbegin(); it != entidades.cend(); ++it) {
        const QJsonObject &c = it.value();
        linhas << it.key() + u'|' + c.value(u"nome").toString() + u'|'
                      + c.value(u"caminho").toString() + u'|' + c.value(u"modificadoEm").toString()
                      + u'|' + c.value(u"projeto").toString();
    }
    return linhas.join(u'\n');
}

} // namespace

QMap<QString, QJsonObject> ReferenciasLocais::comOsIlegiveis(const QMap<QString, QJsonObject> &base,
                                                             const Leitura &leitura)
{
    QMap<QString, QJsonObject> entidades = leitura.entidades;
    if (leitura.ilegiveis.isEmpty())
        return entidades;
    for (auto it = base.cbegin(); it != base.cend(); ++it)
        if (leitura.ilegiveis.contains(chaveDoArquivo(it.value())))
            entidades.insert(it.key(), it.value());
    return entidades;
}

QString ReferenciasLocais::id(const QString &chave)
{
    return QStringLiteral("ref-") + ArquivosLocais::fnv1a(chave.toUtf8());
}

ReferenciasLocais::Varredura ReferenciasLocais::ler()
{
    Varredura v;
    for (const QJsonObject &entrada : ListaDeProjetos::brutos()) {
        const QJsonValue id = entrada.value(u"id");
        const QJsonValue nome = entrada.value(u"name");
        const QJsonValue pasta = entrada.value(u"directory");
        if (!id.isString() || !nome.isString() || !pasta.isString())
            continue;
        ProjetoDaVarredura p{id.toString(), nome.toString(), pasta.toString(), {}};
        p.pastaDeReferencias = QDir(p.pastaDoProjeto).filePath(QStringLiteral("reference"));
        const QFileInfo referencias(p.pastaDeReferencias);
        if (!referencias.isDir())
            continue;
        varrerPasta(v, p, p.pastaDeReferencias);
    }
    v.assinatura = assinaturaDasReferencias(v.entidades, v.ilegiveis);
    return v;
}

bool ReferenciasLocais::publicar(const Varredura &varredura)
{
    bool primeiraVazia = false;
    QStringList novosIlegiveis;
    {
        const QMutexLocker locker(&trava);
        if (varredura.assinatura == assinatura && leitura)
            return false;
        primeiraVazia = !leitura && varredura.assinatura.isEmpty() && assinatura.isEmpty();
        assinatura = varredura.assinatura;
        // A file that does not read is said once, when it stops reading.
        for (auto it = varredura.ilegiveis.cbegin(); it != varredura.ilegiveis.cend(); ++it)
            if (!leitura || !leitura->ilegiveis.contains(it.key()))
                novosIlegiveis << it.value();
        const QList<QString> chaves = varredura.ilegiveis.keys();
        leitura = Leitura{varredura.entidades,
                          QDateTime::currentDateTimeUtc(),
                          QSet<QString>(chaves.cbegin(), chaves.cend())};
        entradas = varredura.entradas;
    }
    for (const QString &porQue : novosIlegiveis)
        Log::write(QStringLiteral("referências: não consegui ler ") + porQue
                   + QStringLiteral(" — a sincronia guarda os itens que tinha dele"));
    if (primeiraVazia)
        return true;
    Log::write(QStringLiteral("referências: ") + QString::number(varredura.entidades.size())
               + QStringLiteral(" no índice"));
    // The hook is set and read on the main thread only.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app,
            [] {
                if (aoMudar)
                    aoMudar();
            },
            Qt::QueuedConnection);
    }
    return true;
}

void ReferenciasLocais::varrer()
{
    publicar(ler());
}

void ReferenciasLocais::varrerAoFundo()
{
    QThreadPool::globalInstance()->start([] { varrer(); });
}

void ReferenciasLocais::vigiar()
{
    varrerAoFundo();
    delete relogio;
    relogio = new QTimer(QCoreApplication::instance());
    relogio->setInterval(kIntervaloMs);
    QObject::connect(relogio, &QTimer::timeout, relogio, [] { varrerAoFundo(); });
    relogio->start();
}

void ReferenciasLocais::redefinirParaTeste()
{
    delete relogio;
    relogio = nullptr;
    const QMutexLocker locker(&trava);
    leitura.reset();
    entradas.clear();
    assinatura.clear();
}
