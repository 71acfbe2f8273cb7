#pragma once

#include <functional>

#include <QString>

struct Contato;

// What a main-window model asks of the desktop: a contact's channel and an editor in a
// terminal.
class PortaDaPlataforma
{
public:
    virtual ~PortaDaPlataforma() = default;

    // Opens the contact's channel (`Contato::abrir`); false when there is none to reach.
    virtual bool aoAbrirContato(const Contato &contato) = 0;
    // Opens the record's text in Vim and returns the notice; `gravar` gets the edited text
    // with the block appended.
    virtual QString abrirNoVim(const QString &chave,
                               const QString &texto,
                               const QString &bloco,
                               std::function<void(const QString &)> gravar)
        = 0;
};
