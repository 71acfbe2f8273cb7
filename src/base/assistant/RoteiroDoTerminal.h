#pragma once

#include <QString>

#include "base/core/Result.h"

// The launch scripts the first-run assistant opens in a terminal: a login shell that clears
// the window and runs one command line. Each is a new file, readable by its owner only, in the
// application's private runtime folder; all of them go when the application quits.
namespace RoteiroDoTerminal {

// The script's whole text.
QString conteudo(const QString &comando);
// Writes a new script for the command line; its path, or why it could not be written.
Result<QString> escrever(const QString &comando);
// Removes every script written so far.
void removerTodos();

} // namespace RoteiroDoTerminal
