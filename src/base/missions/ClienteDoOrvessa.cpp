#include "base/missions/ClienteDoOrvessa.h"

#include <QJsonDocument>
#include <QObject>
#include <QtConcurrent>

#include "base/core/QuandoPronto.h"

namespace ClienteDoOrvessa {

QUrl endereco(const QUrl &base, const QString &rota)
{
    QUrl url = base;
    QString caminho = url.path();
    if (!caminho.endsWith(QLatin1Char('/')))
        caminho += QLatin1Char('/');
    url.setPath(caminho + rota);
    return url;
}

HttpRequest leitura(const QUrl &endereco, int timeoutMs)
{
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("GET");
    pedido.url = endereco.toString(QUrl::FullyEncoded);
    pedido.timeoutMs = timeoutMs;
    return pedido;
}

HttpRequest envio(const QUrl &endereco, const QJsonObject &corpo, int timeoutMs)
{
    HttpRequest pedido;
    pedido.method = QByteArrayLiteral("POST");
    pedido.url = endereco.toString(QUrl::FullyEncoded);
    pedido.headers.append(
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    pedido.body = QJsonDocument(corpo).toJson(QJsonDocument::Compact);
    pedido.timeoutMs = timeoutMs;
    return pedido;
}

void enviar(QObject *contexto, const HttpRequest &pedido, Leitor ler)
{
    auto futuro = QtConcurrent::run([pedido, ler = std::move(ler)] {
        Resultado r;
        const Result<HttpResponse> resposta = HttpClient::send(pedido);
        if (!resposta.ok()) {
            r.erro = resposta.message();
        } else {
            r.status = resposta->status;
            r.corpo = resposta->body;
            r.erro = resposta->error;
        }
        return ler(r);
    });
    Utils::Async::quandoPronto(contexto, futuro, [](const std::function<void()> &depois) {
        if (depois)
            depois();
    });
}

QString textoDoStatus(int status)
{
    return QStringLiteral("HTTP %1").arg(status);
}

QString falhaDaAcao(const Resultado &resultado)
{
    if (resultado.status == 200)
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(resultado.corpo);
    if (doc.isObject()) {
        const QJsonValue erro = doc.object().value(QStringLiteral("erro"));
        // An empty text would leave the user a notice that says nothing.
        if (erro.isString() && !erro.toString().isEmpty())
            return erro.toString();
    }
    if (!resultado.erro.isEmpty())
        return resultado.erro;
    return textoDoStatus(resultado.status);
}

} // namespace ClienteDoOrvessa
