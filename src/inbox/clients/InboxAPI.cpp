#include "inbox/clients/InboxAPI.h"

#include <cmath>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include "base/core/FileIO.h"
#include "inbox/bridge/TrovDatabase.h"
#include "inbox/clients/Transporte.h"
#include "inbox/settings/AppSettings.h"

namespace {

constexpr int kEsperaDoServicoDeItensS = 60;

// The authorised request for a route of the service, or nothing (no token, bad address).
std::optional<HttpRequest> pedidoDoServicoDeItens(const QString &rota,
                                                  const QByteArray &metodo = "GET")
{
    const AppSettings::Valores ajustes = AppSettings::shared().valores();
    if (ajustes.token.isEmpty())
        return std::nullopt;
    const QUrl url = TransporteDoInbox::enderecoParaToken(ajustes.apiUrl + u'/' + rota);
    if (url.isEmpty())
        return std::nullopt;
    HttpRequest pedido;
    pedido.method = metodo;
    pedido.url = url.toString(QUrl::FullyEncoded);
    pedido.idleTimeoutS = kEsperaDoServicoDeItensS;
    pedido.headers.append({QByteArrayLiteral("Authorization"), "Bearer " + ajustes.token.toUtf8()});
    return pedido;
}

bool respostaCompleta(const HttpResponse &resposta)
{
    return resposta.error.isEmpty() && resposta.status > 0;
}

std::optional<qint64> inteiroDoJson(const QJsonValue &valor)
{
    if (!valor.isDouble())
        return std::nullopt;
    const double numero = valor.toDouble();
    if (!std::isfinite(numero) || std::floor(numero) != numero || std::fabs(numero) > 9.0e15)
        return std::nullopt;
    return qint64(numero);
}

// A present key of the wrong type spoils the record; null counts as absent.
template <typename T>
bool campoOpcional(const QJsonObject &objeto, const char *chave, std::optional<T> &destino)
{
    const QJsonValue valor = objeto.value(QLatin1String(chave));
    if (valor.isUndefined() || valor.isNull())
        return true;
    if constexpr (std::is_same_v<T, QString>) {
        if (!valor.isString())
            return false;
        destino = valor.toString();
    } else {
        const std::optional<qint64> numero = inteiroDoJson(valor);
        if (!numero)
            return false;
        destino = *numero;
    }
    return true;
}

std::optional<InboxAPI::ApiItem> decodificarItemDoInbox(const QJsonValue &valor)
{
    if (!valor.isObject())
        return std::nullopt;
    const QJsonObject objeto = valor.toObject();
    InboxAPI::ApiItem item;
    const std::optional<qint64> id = inteiroDoJson(objeto.value(QLatin1String("id")));
    const QJsonValue kind = objeto.value(QLatin1String("kind"));
    if (!id || !kind.isString())
        return std::nullopt;
    item.id = *id;
    item.kind = kind.toString();
    const bool bom = campoOpcional(objeto, "text", item.text)
                     && campoOpcional(objeto, "display_name", item.displayName)
                     && campoOpcional(objeto, "file_name", item.fileName)
                     && campoOpcional(objeto, "mime_type", item.mimeType)
                     && campoOpcional(objeto, "size_bytes", item.sizeBytes)
                     && campoOpcional(objeto, "source_app", item.sourceApp)
                     && campoOpcional(objeto, "client_platform", item.clientPlatform)
                     && campoOpcional(objeto, "captured_at", item.capturedAt)
                     && campoOpcional(objeto, "received_at", item.receivedAt)
                     && campoOpcional(objeto, "transcription", item.transcription);
    if (!bom)
        return std::nullopt;
    return item;
}

// The first cached file of the item, named by its id and "_".
std::optional<QString> arquivoNoCache(const QString &pasta, qint64 id)
{
    const QString prefixo = QString::number(id) + u'_';
    const QStringList nomes
        = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &nome : nomes) {
        if (nome.startsWith(prefixo))
            return pasta + u'/' + nome;
    }
    return std::nullopt;
}

// Reads the cached file, or downloads and caches it; runs on a worker.
std::optional<QByteArray> dadosDoItem(const QString &pasta,
                                      qint64 id,
                                      const std::optional<QString> &nome,
                                      std::optional<HttpRequest> pedido)
{
    if (const std::optional<QString> emCache = arquivoNoCache(pasta, id)) {
        Result<QByteArray> lido = Utils::IO::readFile(*emCache);
        if (!lido)
            return std::nullopt;
        return lido.value();
    }
    if (!pedido)
        return std::nullopt;
    Result<HttpResponse> enviado = HttpClient::send(*pedido);
    if (!enviado || !enviado.value().error.isEmpty() || enviado.value().status != 200)
        return std::nullopt;
    const QString nomeDoArquivo
        = nome && !nome->isEmpty() ? *nome : QStringLiteral("arquivo-%1").arg(id);
    const QString destino
        = pasta + u'/' + QString::number(id) + u'_' + TrovDatabase::sanitize(nomeDoArquivo);
    // Written whole or not at all, so a cut download is never served from the cache; the
    // window opens these files, so they are the user's alone and never executable.
    if (Utils::IO::saveToFile(destino, enviado.value().body))
        QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return enviado.value().body;
}

QString prepararCache()
{
    const QString pasta = InboxAPI::cacheDir();
    Utils::IO::ensureFolder(pasta);
    return pasta;
}

// "2024-05-01T12:34:56Z", with or without fractional seconds, with a zone.
std::optional<QDateTime> momentoIso8601(const QString &texto)
{
    static const QRegularExpression forma(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:?\d{2})\z)"));
    if (!forma.match(texto).hasMatch())
        return std::nullopt;
    const QDateTime momento = QDateTime::fromString(texto, Qt::ISODateWithMs);
    if (!momento.isValid())
        return std::nullopt;
    return momento;
}

} // namespace

namespace InboxAPI {

QString cacheDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
           + QStringLiteral("/br.com.halvorn.tvxinbox.mac/assets");
}

std::optional<QString> cachedFile(qint64 id)
{
    return arquivoNoCache(prepararCache(), id);
}

QFuture<std::optional<QList<ApiItem>>> fetchItems(int limit)
{
    std::optional<HttpRequest> pedido
        = pedidoDoServicoDeItens(QStringLiteral("api/items?limit=%1").arg(limit));
    if (!pedido)
        return QtFuture::makeReadyFuture(std::optional<QList<ApiItem>>());
    return TransporteDoInbox::enviar(std::move(*pedido))
        .then([](const HttpResponse &resposta) -> std::optional<QList<ApiItem>> {
            if (!respostaCompleta(resposta) || resposta.status != 200)
                return std::nullopt;
            QJsonParseError erro;
            const QJsonDocument documento = QJsonDocument::fromJson(resposta.body, &erro);
            if (erro.error != QJsonParseError::NoError || !documento.isArray())
                return std::nullopt;
            QList<ApiItem> itens;
            for (const QJsonValue &valor : documento.array()) {
                std::optional<ApiItem> item = decodificarItemDoInbox(valor);
                if (!item)
                    return std::nullopt;
                itens.append(std::move(*item));
            }
            return itens;
        });
}

QFuture<bool> deleteItem(qint64 id)
{
    std::optional<HttpRequest> pedido = pedidoDoServicoDeItens(
        QStringLiteral("api/items/%1").arg(id), QByteArrayLiteral("DELETE"));
    if (!pedido)
        return QtFuture::makeReadyFuture(false);
    return TransporteDoInbox::enviar(std::move(*pedido)).then([](const HttpResponse &resposta) {
        return respostaCompleta(resposta) && resposta.status >= 200 && resposta.status <= 299;
    });
}

QFuture<std::optional<QByteArray>> fileData(qint64 id, const std::optional<QString> &nome)
{
    std::optional<HttpRequest> pedido
        = pedidoDoServicoDeItens(QStringLiteral("api/items/%1/file").arg(id));
    return QtConcurrent::run(QThreadPool::globalInstance(), [id, nome, pedido = std::move(pedido)] {
        return dadosDoItem(prepararCache(), id, nome, pedido);
    });
}

QFuture<std::optional<QString>> downloadFile(qint64 id, const QString &nomeSugerido)
{
    std::optional<HttpRequest> pedido
        = pedidoDoServicoDeItens(QStringLiteral("api/items/%1/file").arg(id));
    return QtConcurrent::run(
        QThreadPool::globalInstance(),
        [id, nomeSugerido, pedido = std::move(pedido)]() -> std::optional<QString> {
            const QString pasta = prepararCache();
            if (std::optional<QString> emCache = arquivoNoCache(pasta, id))
                return emCache;
            if (!dadosDoItem(pasta, id, nomeSugerido, pedido))
                return std::nullopt;
            return arquivoNoCache(pasta, id);
        });
}

void pruneCache(const QSet<qint64> &manter)
{
    const QString pasta = prepararCache();
    QDir dir(pasta);
    if (!dir.exists())
        return;
    const QStringList nomes
        = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &nome : nomes) {
        qsizetype fim = 0;
        while (fim < nome.size() && nome.at(fim).isNumber())
            ++fim;
        if (fim == 0)
            continue;
        bool ok = false;
        const qint64 id = nome.left(fim).toLongLong(&ok, 10);
        if (!ok)
            continue;
        if (!manter.contains(id))
            QFile::remove(pasta + u'/' + nome);
    }
}

InboxWebItem mapToWebItem(const ApiItem &item)
{
    QStringList partes;
    const std::optional<QString> momento = item.capturedAt ? item.capturedAt : item.receivedAt;
    if (momento) {
        if (const std::optional<QDateTime> quando = momentoIso8601(*momento))
            partes << quando->toLocalTime().toString(QStringLiteral("dd/MM, HH:mm"));
    }
    if (item.mimeType)
        partes << *item.mimeType;
    if (item.sizeBytes)
        partes << formatSize(*item.sizeBytes);
    if (item.sourceApp)
        partes << *item.sourceApp;
    if (item.clientPlatform)
        partes << *item.clientPlatform;

    InboxWebItem web;
    web.id = item.id;
    web.kind = item.kind;
    web.text = item.text;
    web.displayName = item.displayName;
    if (item.transcription && !item.transcription->isEmpty())
        web.transcription = item.transcription;
    web.meta = partes.join(QStringLiteral(" · "));
    web.hasFile = item.fileName.has_value();
    return web;
}

} // namespace InboxAPI
