#include "inbox/clients/Uploader.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QUuid>

#include "inbox/clients/Transporte.h"
#include "inbox/settings/AppSettings.h"

namespace {

constexpr int kEsperaDoEnvioAoInboxS = 60;

// The service's own vocabulary for where an item comes from.
const QString kPlataformaDoCliente = QStringLiteral("macos");
const QString kVersaoDoCliente = QStringLiteral("0.1.0");
const QString kAppDeOrigem = QStringLiteral("tvx-inbox-mac");

QString momentoDoEnvio()
{
    return TransporteDoInbox::agora().toUTC().toString(Qt::ISODate);
}

// The request both operations send, or nothing when the token or the address rules it out.
std::optional<HttpRequest> pedidoDoUpload()
{
    const AppSettings::Valores ajustes = AppSettings::shared().valores();
    if (ajustes.token.isEmpty())
        return std::nullopt;
    const QUrl url
        = TransporteDoInbox::enderecoParaToken(ajustes.apiUrl + QStringLiteral("/api/items"));
    if (url.isEmpty())
        return std::nullopt;
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("POST");
    pedido.url = url.toString(QUrl::FullyEncoded);
    pedido.idleTimeoutS = kEsperaDoEnvioAoInboxS;
    pedido.headers.append({QByteArrayLiteral("Authorization"), "Bearer " + ajustes.token.toUtf8()});
    return pedido;
}

QFuture<bool> aceito(HttpRequest pedido)
{
    return TransporteDoInbox::enviar(std::move(pedido)).then([](const HttpResponse &resposta) {
        return resposta.error.isEmpty() && resposta.status >= 200 && resposta.status <= 299;
    });
}

QFuture<bool> recusadoSemEnviar()
{
    return QtFuture::makeReadyFuture(false);
}

// A quote or a line break in a name would end the header line or the quoted name; they are
// written the way browsers write them in form data.
QByteArray nomeNoFormulario(const QString &nome)
{
    QByteArray saida;
    for (const char c : nome.toUtf8()) {
        if (c == '"')
            saida += "%22";
        else if (c == '\r')
            saida += "%0D";
        else if (c == '\n')
            saida += "%0A";
        else
            saida += c;
    }
    return saida;
}

QString tipoMimeDoArquivo(const QString &nome)
{
    // By the extension alone: a name like "Makefile" has none, whatever the database says.
    const QString extensao = QFileInfo(nome).suffix();
    if (extensao.isEmpty())
        return QStringLiteral("application/octet-stream");
    const QMimeType tipo = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + extensao,
                                                           QMimeDatabase::MatchExtension);
    if (!tipo.isValid() || tipo.isDefault() || tipo.name().isEmpty())
        return QStringLiteral("application/octet-stream");
    return tipo.name();
}

QString tipoDoItem(const QString &mime)
{
    const QStringList partes = mime.split(u'/', Qt::SkipEmptyParts);
    const QString primeira = partes.isEmpty() ? QString() : partes.first();
    if (primeira == u"image" || primeira == u"audio" || primeira == u"video")
        return primeira;
    return QStringLiteral("file");
}

} // namespace

namespace Uploader {

QFuture<bool> sendText(const QString &texto)
{
    std::optional<HttpRequest> pedido = pedidoDoUpload();
    if (!pedido)
        return recusadoSemEnviar();
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return recusadoSemEnviar();
    const bool ehEndereco = (limpo.startsWith(QStringLiteral("http://"))
                             || limpo.startsWith(QStringLiteral("https://")))
                            && !limpo.contains(u' ') && !limpo.contains(u'\n');
    const QJsonObject corpo{
        {QStringLiteral("kind"), ehEndereco ? QStringLiteral("url") : QStringLiteral("text")},
        {QStringLiteral("text"), limpo},
        {QStringLiteral("capturedAt"), momentoDoEnvio()},
        {QStringLiteral("clientPlatform"), kPlataformaDoCliente},
        {QStringLiteral("clientVersion"), kVersaoDoCliente},
        {QStringLiteral("sourceApp"), kAppDeOrigem},
    };
    pedido->headers.append(
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    pedido->body = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
    return aceito(std::move(*pedido));
}

QFuture<bool>
sendFile(const QString &arquivo, const std::optional<QByteArray> &dados, const QString &nota)
{
    std::optional<HttpRequest> pedido = pedidoDoUpload();
    if (!pedido)
        return recusadoSemEnviar();
    // Read from disk only as it is sent; the file must at least open now.
    if (!dados) {
        QFile teste(arquivo);
        if (!QFileInfo(arquivo).isFile() || !teste.open(QIODevice::ReadOnly))
            return recusadoSemEnviar();
    }
    const QString nome = QFileInfo(arquivo).fileName();
    const QString mime = tipoMimeDoArquivo(nome);
    const QByteArray limite
        = "tvx-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8();

    QList<QPair<QString, QString>> campos{
        {QStringLiteral("kind"), tipoDoItem(mime)},
        {QStringLiteral("displayName"), nome},
        {QStringLiteral("capturedAt"), momentoDoEnvio()},
        {QStringLiteral("clientPlatform"), kPlataformaDoCliente},
        {QStringLiteral("clientVersion"), kVersaoDoCliente},
        {QStringLiteral("sourceApp"), kAppDeOrigem},
    };
    const QString notaLimpa = nota.trimmed();
    if (!notaLimpa.isEmpty())
        campos.append({QStringLiteral("text"), notaLimpa});

    QByteArray antes;
    for (const auto &[campo, valor] : campos) {
        antes += "--" + limite + "\r\n";
        antes += "Content-Disposition: form-data; name=\"" + nomeNoFormulario(campo) + "\"\r\n\r\n";
        antes += valor.toUtf8() + "\r\n";
    }
    antes += "--" + limite + "\r\n";
    antes += "Content-Disposition: form-data; name=\"file\"; filename=\"" + nomeNoFormulario(nome)
             + "\"\r\n";
    antes += "Content-Type: " + mime.toUtf8() + "\r\n\r\n";
    const QByteArray depois = "\r\n--" + limite + "--\r\n";

    pedido->headers.append(
        {QByteArrayLiteral("Content-Type"), "multipart/form-data; boundary=" + limite});
    if (dados) {
        pedido->body = antes + *dados + depois;
    } else {
        pedido->body = antes;
        pedido->bodyFile = arquivo;
        pedido->bodyAfterFile = depois;
    }
    return aceito(std::move(*pedido));
}

} // namespace Uploader
