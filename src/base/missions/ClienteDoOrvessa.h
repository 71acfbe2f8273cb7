#pragma once

#include <functional>

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include "base/net/HttpClient.h"

class QObject;

// The requests the missions panel sends to the research agent's messaging service, and their
// delivery. Each request runs on the thread pool; its outcome reaches `contexto`'s thread
// through its event loop, and nothing arrives once `contexto` is gone. No retries.
namespace ClienteDoOrvessa {

constexpr int kLeituraMs = 5000;    // list reads, the chat's history and clearing
constexpr int kAcaoMs = 10000;      // the answer and the actions
constexpr int kPerguntaMs = 200000; // a question to the agent

// How long each kind of call may wait for the service before it counts as failed.
struct Prazos
{
    int leituraMs = kLeituraMs;
    int acaoMs = kAcaoMs;
    int perguntaMs = kPerguntaMs;
};

// The outcome of one exchange: status 0 when no HTTP answer came, and then the transport's
// text in `erro`.
struct Resultado
{
    int status = 0;
    QByteArray corpo;
    QString erro;
};

// The base with the route appended as a path ("api/pendencias" gives /api/pendencias).
QUrl endereco(const QUrl &base, const QString &rota);

// GET, no body.
HttpRequest leitura(const QUrl &endereco, int timeoutMs = kLeituraMs);
// POST with "Content-Type: application/json" and the body written as one compact object.
HttpRequest envio(const QUrl &endereco, const QJsonObject &corpo, int timeoutMs = kAcaoMs);

// Sends off the main thread. `ler` runs there too, on the outcome (so a body can be decoded
// there), and returns what is then run on `contexto`'s thread.
using Leitor = std::function<std::function<void()>(const Resultado &)>;
void enviar(QObject *contexto, const HttpRequest &pedido, Leitor ler);

// "HTTP " and the status.
QString textoDoStatus(int status);
// An action's failure text: the reply's "erro" text when its body is an object holding one,
// else the transport's text, else "HTTP " and the status. Empty for 200.
QString falhaDaAcao(const Resultado &resultado);

} // namespace ClienteDoOrvessa
