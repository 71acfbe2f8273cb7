#pragma once

#include <QString>
#include <QStringList>

#include "base/projects/MarcaDoProjeto.h"

// What the project editor works on: its own copy of one project's settings, from the
// registry (name, folder, icon) and the project's .quenvar.json.
namespace EdicaoDeProjeto {

struct Dados
{
    QString nome;
    // Shown, never edited.
    QString pasta;
    // Empty: the glyph suggested for the name.
    QString icone;
    QString objetivo;
    QString descricao;
    // Days between reviews; 0 is no review.
    int revisao = 0;
    bool favorito = false;
    bool arquivado = false;
    bool comIA = true;
    MarcaDoProjeto::Tipo tipo = MarcaDoProjeto::Tipo::projeto;
    // The tags a custom view lists.
    QStringList etiquetas;
    // Calendar keywords, as one text separated by commas.
    QString palavrasDaAgenda;
    QString repositorio;

    bool operator==(const Dados &) const = default;
};

// The fields that take the keyboard, in the order Tab walks them.
enum class Campo { nome, icone, objetivo, descricao };

} // namespace EdicaoDeProjeto
