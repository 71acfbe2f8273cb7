#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "base/contacts/CaixaDeContatos.h"
#include "base/core/DestaqueDoSeletor.h"
#include "base/journal/Agenda.h"

// What the link field's two pickers offer for a search text. Both are read anew at every
// call: the project registry and the contacts file hold the truth.
namespace SeletorDoLink {

struct Dia
{
    QString rotulo;
    Agenda agenda;
};

// "Diário · Hoje" and "Diário · Amanhã", translated the first time they are asked for.
const QList<Dia> &diasDoDiario();

// The day labels that match, then the project names that begin with the search, then those
// that hold it elsewhere, each group in the file browser's order.
QStringList opcoes(const QString &busca);

} // namespace SeletorDoLink

namespace SeletorDeContato {

// The project's contacts first, then every other contact by name; a search keeps those whose
// name or a nickname holds it.
QList<Contato> opcoes(const QString &busca, const std::optional<QString> &projeto);

} // namespace SeletorDeContato
