#pragma once

#include <QString>
#include <QStringList>

#include "base/projects/MarcaDoProjeto.h"

// The values of a project to be created, as a form fills them in.
struct ProjetoNovo
{
    QString titulo;
    // One glyph of the icon font; empty: the icon follows the name.
    QString icone;
    QString objetivo;
    QString descricao;
    QString repositorio;
    // The review interval in days.
    int revisao = 7;
    MarcaDoProjeto::Tipo tipo = MarcaDoProjeto::Tipo::projeto;
    QStringList etiquetas;
    bool favorito = false;
    // The project takes part in automatic routing.
    bool comIA = true;

    // The icon the project gets: the chosen one, else the one suggested for the trimmed name.
    QString iconeEfetivo() const;

    bool operator==(const ProjetoNovo &) const = default;
};
