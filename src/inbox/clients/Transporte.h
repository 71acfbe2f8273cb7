#pragma once

#include <functional>

#include <QDateTime>
#include <QFuture>
#include <QUrl>

#include "base/net/HttpClient.h"

// What the inbox's service clients share: the rule for where a bearer token may go, the one
// exchange on a pool worker, and the clock that dates what they send.
namespace TransporteDoInbox {

// A bearer token travels only over https, or over plain http to this machine.
bool podeLevarToken(const QUrl &url);

// The address made of the base and the route by plain concatenation, when it is a valid
// http(s) address that may carry a token; an empty URL otherwise.
QUrl enderecoParaToken(const QString &texto);

// Sends the request on a worker of the global pool; a transport that cannot start answers
// status 0 with its reason, like a refused connection.
QFuture<HttpResponse> enviar(HttpRequest pedido);

// The moment of sending; tests replace the clock (an empty function gives the real one back).
QDateTime agora();
void definirRelogioParaTeste(std::function<QDateTime()> relogio);

} // namespace TransporteDoInbox
