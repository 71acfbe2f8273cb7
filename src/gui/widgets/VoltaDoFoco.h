#pragma once

class QWidget;

// The keyboard's way back for a window that closes on the turn after its key: from now on each
// showing of `janela` remembers the widget of another window that had the keyboard, and each
// closing of `janela` while it had the keyboard gives it back there (that window is activated
// again and that widget takes the keyboard), whatever else showed in between.
namespace VoltaDoFoco {

void acompanhar(QWidget *janela);

} // namespace VoltaDoFoco
