#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "base/history/History.h"

class QObject;

// What the application does with an agent's acknowledgement and report once the local API
// has handed them to the main thread. The caller passes its main window's reload. Each
// answers whether its history line was written.
namespace RetornoDoAgente {

bool confirmar(const QString &demanda,
               const std::optional<QString> &thread,
               const std::optional<QString> &projeto,
               const std::function<void()> &recarregar = {});

bool relatar(const History::Relato &relato, const std::function<void()> &recarregar = {});

// The local API's acknowledgement hook. The server calls it on its own thread: the line is
// written there, and `recarregar` (the main window's reload) is queued on `principal`'s
// thread, dropped when that object is gone by then. `principal` outlives the server.
std::function<bool(const QString &demanda,
                   const std::optional<QString> &thread,
                   const std::optional<QString> &projeto)>
ganchoDeConfirmacao(QObject *principal, std::function<void()> recarregar);

// A report's markdown made fit for a one-line notice.
QString corpoDoAviso(const QString &resumo);

} // namespace RetornoDoAgente
