#pragma once

#include <QList>
#include <QString>

// Loose matching: case and accents folded away, with the way back to the original positions.
namespace Dobra {

struct Texto
{
    QString dobrado;
    // For each UTF-16 unit of `dobrado`, the index in the original text where its character starts.
    QList<qsizetype> origem;
    // One past the end of the original character each unit came from.
    QList<qsizetype> fim;
};

Texto dobrar(const QString &texto);
// Only the folded text.
QString simples(const QString &texto);

struct Achado
{
    qsizetype inicio = -1;
    qsizetype tamanho = 0;
};

// Every occurrence of `termo` in `texto`, in the original positions, matched loosely and
// without overlapping. An empty term finds nothing.
QList<Achado> ocorrencias(const QString &texto, const QString &termo);

} // namespace Dobra
