#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include "base/report/Destaque.h"

namespace Destaque {

// A run of text with one format: what inline markdown becomes before it is drawn.
struct Corrida
{
    QString texto;
    QTextCharFormat formato;
};
using Atribuido = QList<Corrida>;

QString textoDe(const Atribuido &atribuido);

// Every occurrence of the term, folded for case and accents, gets a yellow background.
void marcar(Atribuido &atribuido, const std::optional<QString> &termo);
// The thread's number of each known address, as a badge right after it: after each link
// to it and after each place it stands as plain text.
void numerarLinks(Atribuido &atribuido, const QHash<QString, int> &dicas);

} // namespace Destaque
