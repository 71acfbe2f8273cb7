#include "inbox/clients/Transporte.h"

#include <QMutex>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

QMutex g_mutexDoRelogioDoInbox;
std::function<QDateTime()> g_relogioDoInbox;

} // namespace

namespace TransporteDoInbox {

QUrl enderecoParaToken(const QString &texto)
{
    const QUrl url(texto, QUrl::StrictMode);
    return HttpClient::podeLevarToken(url) ? url : QUrl();
}

QFuture<HttpResponse> enviar(HttpRequest pedido)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), [pedido = std::move(pedido)] {
        Result<HttpResponse> resposta = HttpClient::send(pedido);
        if (!resposta)
            return HttpResponse{0, {}, resposta.error().message};
        return resposta.value();
    });
}

QDateTime agora()
{
    const QMutexLocker trava(&g_mutexDoRelogioDoInbox);
    return g_relogioDoInbox ? g_relogioDoInbox() : QDateTime::currentDateTimeUtc();
}

void definirRelogioParaTeste(std::function<QDateTime()> relogio)
{
    const QMutexLocker trava(&g_mutexDoRelogioDoInbox);
    g_relogioDoInbox = std::move(relogio);
}

} // namespace TransporteDoInbox
