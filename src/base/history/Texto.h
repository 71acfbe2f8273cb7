#pragma once

#include <QString>

// Text helpers of the history store. "Characters" are what the user perceives
// (grapheme clusters), not UTF-16 units.
namespace Texto {

qsizetype caracteres(const QString &text);
// The first `count` characters of the text (all of it when it is shorter).
QString primeiros(const QString &text, qsizetype count);
// Case is kept; accents and full-width forms are folded ("Ação" -> "Acao").
QString dobrar(const QString &text);
// Trims blanks and tabs at both ends, leaving line breaks.
QString aparaEspacos(const QString &text);

} // namespace Texto
