#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

// What the application does with an agent's acknowledgement and report once the local API
// has queued them on the main thread. The caller passes its main window's reload.
namespace RetornoDoAgente {

void confirmar(const QString &demanda,
               const std::optional<QString> &thread,
               const std::optional<QString> &projeto,
               const std::function<void()> &recarregar = {});

void relatar(const QString &projeto,
             const QString &resumo,
             bool ok,
             const std::optional<QString> &demanda,
             const std::optional<QString> &thread,
             const QStringList &links,
             const std::function<void()> &recarregar = {});

// A report's markdown made fit for a one-line notice.
QString corpoDoAviso(const QString &resumo);

} // namespace RetornoDoAgente
