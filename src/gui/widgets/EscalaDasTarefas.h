#pragma once

#include <cmath>

#include <QFont>
#include <QFontDatabase>

// Sizes of the tasks column's pieces: points at the window's scale.
namespace EscalaDasTarefas {

inline int px(qreal pontos)
{
    return int(std::lround(pontos));
}

inline QFont
fonte(qreal pontos, double escala = 1.0, QFont::Weight peso = QFont::Normal, bool fixa = false)
{
    QFont f = fixa ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    f.setPointSizeF(pontos * 0.75 * escala);
    f.setWeight(peso);
    return f;
}

} // namespace EscalaDasTarefas
