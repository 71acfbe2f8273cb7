#pragma once

#include <functional>

class QString;

// The application's warning box: a message, the detail under it and one button. It runs its
// own loop until the person closes it.
namespace AlertaModal {

void mostrar(const QString &mensagem, const QString &informativo);
// The same box without its own loop: it shows on the next turn of the event loop and the
// caller goes on; the box goes away when closed.
void mostrarSemEsperar(const QString &mensagem, const QString &informativo);
// The same with a button that does one thing beside the one that closes it; nothing is done
// unless the person chooses it.
void perguntarSemEsperar(const QString &mensagem,
                         const QString &informativo,
                         const QString &botao,
                         std::function<void()> aoAceitar);

} // namespace AlertaModal
