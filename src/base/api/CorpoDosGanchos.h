#pragma once

#include <functional>
#include <optional>

#include <QString>

// The parts of the local API's hook bodies that need no window: what the application's
// hooks log and check before they hand the work to the request pipeline.
namespace CorpoDosGanchos {

// The log line of a text that arrived like a dictation.
QString linhaDoTexto(const QString &texto,
                     const QString &origem,
                     const QString &thread,
                     const std::optional<QString> &titulo);

// A saved recording transcribed again: only a regular file in the recordings folder goes
// on to `transcrever` (with its path); anything else is logged and dropped.
void retranscrever(const QString &nome,
                   const std::function<void(const QString &caminho)> &transcrever);

} // namespace CorpoDosGanchos
