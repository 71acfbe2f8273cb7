#pragma once

class QColor;
class QWidget;

// The ground of a list's highlighted row: the whole row in a rounded rect of 5 px.
namespace RealceDaLinha {

// Paints it on `linha` in `cor` (the highlight at its reduced opacity); call from paintEvent.
void pintar(QWidget *linha, const QColor &cor);

} // namespace RealceDaLinha
