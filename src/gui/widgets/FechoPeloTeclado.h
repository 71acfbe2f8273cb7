#pragma once

#include <functional>

class QShortcut;
class QWidget;

// What every top-level window of the application does with the keyboard around its closing.
namespace FechoPeloTeclado {

// Ctrl+W, the desktop's Close, closes `janela` while it has the keyboard: through `fechar`
// when given (a window that asks before closing), else through its close().
QShortcut *instalarCtrlW(QWidget *janela, std::function<void()> fechar = {});

// From now on each showing of `janela` remembers the widget of another window that had the
// keyboard, and each closing of `janela` while it had the keyboard gives it back there: that
// window is activated again and that widget takes the keyboard.
void devolverOFoco(QWidget *janela);

// Both of the above.
void instalar(QWidget *janela, std::function<void()> fechar = {});

} // namespace FechoPeloTeclado
