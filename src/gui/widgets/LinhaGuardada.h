#pragma once

#include <QRect>
#include <QString>
#include <Qt>

class QPainter;

// One line of text drawn as QPainter::drawText draws it, from a layout kept across widgets by
// font, resolution and text. A list's rows come back with the same texts, and drawText lays its
// text out anew at each paint; a kept layout keeps its glyphs, so a row drawn again shapes
// nothing. Main thread only, like the widgets that draw.
namespace LinhaGuardada {

// Draws `texto` in `area` with the painter's font and pen as
// p.drawText(area, alinhamento, texto) draws it when `alinhamento` also forces `direcao`, or
// when `direcao` is the painter's own, and says so; draws nothing and answers false where the
// line is not only laid out (a character drawText replaces or breaks at, a decoration, a
// justified, right-to-left or invisible line), which drawText must draw.
bool desenhar(QPainter &p,
              const QRect &area,
              int alinhamento,
              Qt::LayoutDirection direcao,
              const QString &texto);

} // namespace LinhaGuardada
