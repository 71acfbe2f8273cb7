#pragma once

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>

// A capital's accent may reach above the font's ascent ("Á", "Ê" in a small bold face): a
// label as tall as the font would cut it. The label gets that much room above its text; call
// it once its font and text are set.
inline void darEspacoAosAcentos(QLabel *rotulo)
{
    const QFontMetrics medida(rotulo->font());
    const int falta
        = std::max(0, -medida.tightBoundingRect(rotulo->text()).top() - medida.ascent());
    const QMargins m = rotulo->contentsMargins();
    rotulo->setContentsMargins(m.left(), falta, m.right(), m.bottom());
}
