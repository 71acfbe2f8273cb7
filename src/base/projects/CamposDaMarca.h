#pragma once

#include <QStringList>

#include "base/projects/MarcaDoProjeto.h"

// What a project's forms edit of its .quenvar.json, for the new-project form (ProjetoNovo) and
// the project editor (EdicaoDeProjeto::Dados) alike.
namespace CamposDaMarca {

// Copies those fields into `marca`, the repository trimmed. A custom view is its tags; other
// kinds keep theirs on their tasks, so their mark holds none.
template <typename Campos>
void aplicar(MarcaDoProjeto &marca, const Campos &campos)
{
    marca.objetivo = campos.objetivo;
    marca.descricao = campos.descricao;
    marca.repositorio = campos.repositorio.trimmed();
    marca.revisao = campos.revisao;
    marca.favorito = campos.favorito;
    marca.comIA = campos.comIA;
    marca.tipo = campos.tipo;
    marca.etiquetas
        = campos.tipo == MarcaDoProjeto::Tipo::customView ? campos.etiquetas : QStringList{};
}

} // namespace CamposDaMarca
