#pragma once

#include <QFont>
#include <QString>

class QFontMetrics;

// Long one-line texts (a description of a few thousand characters in a list row) cut to a width
// without shaping all of them. QFontMetrics::elidedText shapes the whole text before it keeps a
// few hundred pixels of it; a text of the Latin script and the signs every script shares, left to
// right and all in the font's first face, shapes each character by its neighbours alone, so its
// first and last pieces cut as they do inside the whole. The answer is always the metrics' own.
namespace CorteDeTextoLongo {

// Whether every character of `texto` is a plain letter, digit or sign of the Latin script or of
// those every script shares (no control, line break or paragraph break) that the first face of
// `fonte` has. Each character's answer is kept per font.
bool umaLinhaNaPrimeiraFace(const QString &texto, const QFont &fonte);
// The same, every character also left to right or neutral beside such: no mark or embedding
// turns the line.
bool umaLinhaDaEsquerdaNaPrimeiraFace(const QString &texto, const QFont &fonte);

// metricas.elidedText(texto, modo, largura), for metrics of `fonte`.
QString cortado(const QFontMetrics &metricas,
                const QFont &fonte,
                const QString &texto,
                Qt::TextElideMode modo,
                int largura);

} // namespace CorteDeTextoLongo
