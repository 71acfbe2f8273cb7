#include "gui/widgets/FonteFixa.h"

#include <QFontDatabase>

#include "gui/widgets/CardParts.h"

namespace FonteFixa {

QFont emPixels(const QWidget *widget, qreal pixels)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(CardParts::emPontos(widget, pixels));
    return f;
}

} // namespace FonteFixa
