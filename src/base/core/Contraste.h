#pragma once

#include <QColor>
#include <QList>
#include <QPalette>

// How well a text reads on its ground: the contrast ratio of two colours by their relative
// luminance, from 1 (the same) to 21 (black on white), and colours moved just enough to reach a
// floor. A text needs 4.5; large text and a symbol that carries meaning 3.
namespace Contraste {

inline constexpr double kTexto = 4.5;
inline constexpr double kGrande = 3.0;

// The relative luminance of the colour's red, green and blue (its alpha left out).
double luminancia(const QColor &cor);
// The ratio of the lighter colour's luminance to the darker's, each plus 0.05.
double razao(const QColor &a, const QColor &b);
// What the eye sees of `frente` at its alpha laid over the opaque `fundo`.
QColor sobre(const QColor &frente, const QColor &fundo);

// The tones below aim a little above the floor, so a ground a shade off the one given (a
// column's own tint beside the window's) still reads at it.
// `cor` at `opacidade` of its alpha, or at more, as little more as lets it reach `piso` laid
// over `fundo`.
QColor comOpacidadeLegivel(QColor cor, qreal opacidade, const QColor &fundo, double piso = kTexto);
// `cor` itself when it reaches `piso` on `fundo`; else mixed with black or white, whichever
// stands farther from the ground, just enough to reach it. Its hue stays.
QColor legivel(const QColor &cor, const QColor &fundo, double piso = kTexto);

// The grounds the windows lay text on: the window, a field's page, a button, a search row's
// tint (the text colour at a tenth) and a selected row's tint (the highlight at a quarter).
QList<QColor> chaos(const QPalette &paleta);
// Of those, the one the palette's text reads worst on.
QColor chaoMaisDificil(const QPalette &paleta);
// The palette's text colour (of `papel`) at `opacidade`, or stronger as needed to read as text
// on every ground of the windows.
QColor
tom(const QPalette &paleta, qreal opacidade, QPalette::ColorRole papel = QPalette::WindowText);
// The same inside a key's plate, the text colour at `placa` laid over each of those grounds.
QColor tomNaPlaca(const QPalette &paleta, qreal opacidade, qreal placa);
// A colour of its own (a state's, a tag's, the highlight) made to read as text on every ground.
QColor legivel(const QColor &cor, const QPalette &paleta);
// A button's colour under a text of `texto`: a style draws the face up to a third lighter and
// a quarter less saturated than the colour it is given, and the text reads on that face too.
QColor faceDeBotao(const QColor &cor, const QColor &texto);
// The same on a chip filled with the colour at `alfa` over every ground.
QColor legivelSobreTinta(const QColor &cor, qreal alfa, const QPalette &paleta);

} // namespace Contraste
