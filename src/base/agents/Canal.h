#pragma once

#include <optional>

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/agents/Sessions.h"

// Delivery into a running agent session through the channel helper that the agent command
// line starts as an MCP server. Each helper announces itself in the data folder's "canais"
// (<pid>.json and the Unix socket <pid>.sock) and checks the token of "canal.token".
namespace Canal {

struct Anuncio
{
    qint32 pid = 0;
    QString projeto;
    QString pasta;
    QString desde;
    bool vivo = false;

    bool operator==(const Anuncio &) const = default;
};

struct Entrega
{
    bool ok = false;
    qint64 ms = 0;
    QString detalhe;

    bool operator==(const Entrega &) const = default;
};

// The helper beside our executable, libexec/quenvar/canal.
QString ajudante();
// Tests point it elsewhere; an empty path restores the usual place.
void definirAjudanteParaTeste(const QString &caminho);
bool instalado();

// Writes canal-mcp.json and returns its path; nothing without the helper or on a failed write.
std::optional<QString> configMCP();
// The extra agent arguments that load the channel; empty when it is off or unavailable.
QStringList argumentos();

std::optional<QString> token();
QList<Anuncio> anuncios();
std::optional<QString> socket(qint32 daSessao);

// Posts one request over the session's socket (at most 5 s). Blocks: call off the main thread.
Entrega entregar(const QString &texto,
                 const QString &demanda,
                 const QString &thread,
                 const QString &socket);
// Blocks until the named live session has a channel socket or `limite` seconds pass.
void esperar(const QString &sessao, double limite);
// Whether a live channel is announced for the project, from a 10-second cache. Main thread.
bool temCanal(const QString &projeto);
QList<QJsonObject> estado();

// The 60-second health watch; a pass runs in the background. Main thread.
void vigiar();
// One pass of the watch on the caller's thread; its log lines, cache reset and notices are
// handed to the main thread.
void conferirAgora();
// Whether the channel of that process answers its health request with 200.
bool responde(qint32 pid);
// The process ids whose channel answered its last check.
QList<qint32> saudaveis();

std::optional<LiveSession> sessaoSemCanal(const QString &pasta);
QString reabrirComCanal(const QString &pasta, const QString &flags);
// In the background, answers the development-channels warning of a freshly started session.
void responderAvisoNaPartida(const QString &sessao);
// The same on the caller's thread.
void esperarAvisoNaPartida(const QString &sessao);

} // namespace Canal
