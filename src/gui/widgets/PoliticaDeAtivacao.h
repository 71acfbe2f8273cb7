#pragma once

class QWidget;

// Which of the application's main windows are open. The application lives in the tray; while
// one of these windows is open it acts as an ordinary application (`regular`), and when the
// last one closes it goes back to being an `acessorio`. Linux has no Dock to show or hide, so
// the policy is bookkeeping plus raising and activating the window being shown.
// Main thread only.
namespace PoliticaDeAtivacao {

enum class Politica { acessorio, regular };

// The window is being shown (also when it only comes forward).
void abriu(QWidget *janela);
// The window was closed or hidden; with none left open, back to the accessory policy.
void fechou(QWidget *janela);

Politica politica();
int quantasAbertas();
bool aberta(const QWidget *janela);

// Forgets every window and returns to the accessory policy (tests).
void reiniciar();

} // namespace PoliticaDeAtivacao
