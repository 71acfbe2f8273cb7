#pragma once

#include <functional>

#include <QDateTime>
#include <QFuture>
#include <QUrl>

#include "base/net/HttpClient.h"

// What the inbox's service clients share: the address a bearer token may go to, the one
// exchange on a pool worker, and the clock that dates what they send.
namespace TransporteDoInbox {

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
