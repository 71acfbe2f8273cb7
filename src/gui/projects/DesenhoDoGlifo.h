#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

// A project's icon glyph drawn in the icon font, centred in its box; a glyph no installed
// font has is drawn as the folder symbol instead of a blank.
namespace DesenhoDoGlifo {

void desenhar(QPainter &p,
              const QRectF &caixa,
              const QString &glifo,
              qreal pixels,
              const QColor &cor,
              const QWidget *widget);

} // namespace DesenhoDoGlifo
