#pragma once

#include <optional>

#include <QtGlobal>

class QWidget;

// The application's one record of its main windows and their numbers. The screens that all
// main windows draw over one shared model (the reference material, the projects overview)
// remember the number of the window that opened them and show themselves only there; the key
// dispatch compares the same numbers. A number is given once and never reused, so a window
// closed and another opened never inherits a screen.
namespace JanelasPrincipais {

// Records a main window (again: its number unchanged) until it is destroyed.
qint64 registrar(QWidget *janela);
// The window's number; none for a window that is not a recorded main window.
std::optional<qint64> numero(const QWidget *janela);
// The key window's number: the active window when it is a main window, else the main window
// that was active last, else none.
std::optional<qint64> numeroDaJanelaChave();

} // namespace JanelasPrincipais
