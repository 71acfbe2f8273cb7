#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

// Rewriting a thread node in the user's own Vim, in a terminal: the text goes to a file in
// the data folder's "vim" folder, a small script runs Vim on it and then leaves an end
// marker, and a 1 s watch reads the text back once the marker is there. Main thread only.
namespace NoNoVim {

// Starts editing the node; `bloco` stays out of the editor and is appended again on
// saving; `gravar` gets the new text at most once. Answers a one-line message for the user.
QString abrir(const QString &chave,
              const QString &texto,
              const QString &bloco,
              std::function<void(const QString &)> gravar);

// A working Vim (its version run ends with status 0), or nothing.
std::optional<QString> vim();
QStringList candidatos();

// The file name stem of a node: "/" and ":" become "-".
QString radical(const QString &chave);
// The launch script: five lines, paths quoted for sh, no final line feed.
QString roteiro(const QString &chave, const QString &vim, const QString &md, const QString &fim);

// Whether a watch runs on the node's files.
bool vigiando(const QString &chave);

// Tests: other Vim places (empty: the usual ones), a monotonic clock in seconds (unset: the
// steady clock), one tick of every watch without waiting for the timers, and no watch left.
void definirCandidatosParaTeste(const QStringList &candidatos);
void definirRelogioParaTeste(std::function<double()> relogio);
void conferirParaTeste();
void encerrarTudoParaTeste();

} // namespace NoNoVim
