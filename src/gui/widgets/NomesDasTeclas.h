#pragma once

#include <QString>

// Key combinations as a Linux keyboard names them. The interface's own texts name keys with
// the Mac's signs ("⌘K", "⇧⌘N", "⌘⏎", "⇥"); what the user reads says "Ctrl+K", "Shift+Ctrl+N",
// "Ctrl+Enter", "Tab" (and "Backspace" for ⌫). Esc and the arrows keep their signs, as the keys
// print them. Every text a window, menu, hint or footer shows passes through here.
namespace NomesDasTeclas {

// Whose keys a text speaks of: the windows follow Qt's mapping (⌘ Ctrl, ⌥ Alt, ⌃ Super); the
// global hot keys are grabbed with ⌘ as Super and ⌃ as Ctrl.
enum class Teclado { janela, atalhoGlobal };

QString naTela(const QString &texto, Teclado teclado = Teclado::janela);

// A global hot key of the configuration ("ctrl+shift+f8") as every place shows it: the tray,
// the palette, the footers, Settings and the alerts.
QString doAtalhoGlobal(const QString &spec);

} // namespace NomesDasTeclas
