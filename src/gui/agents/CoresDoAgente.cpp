#include "gui/agents/CoresDoAgente.h"

#include <QFontDatabase>
#include <QWidget>

namespace CoresDoAgente {

QColor laranja()
{
    return QColor(0xF0, 0x8A, 0x00);
}

QColor verde()
{
    return QColor(0x2F, 0xA8, 0x4F);
}

QColor vermelho()
{
    return QColor(0xD7, 0x26, 0x1E);
}

QColor acento(const QPalette &paleta)
{
    return paleta.color(QPalette::Highlight);
}

QColor comOpacidade(const QColor &cor, double opacidade)
{
    QColor c = cor;
    c.setAlphaF(float(opacidade));
    return c;
}

QColor secundaria(const QPalette &paleta)
{
    return comOpacidade(paleta.color(QPalette::WindowText), 0.62);
}

QColor terciaria(const QPalette &paleta)
{
    return comOpacidade(paleta.color(QPalette::WindowText), 0.42);
}

QFont fonte(double pontos, QFont::Weight peso)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    f.setPointSizeF(pontos);
    f.setWeight(peso);
    return f;
}

QFont fonteFixa(double pontos, QFont::Weight peso)
{
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(pontos);
    f.setWeight(peso);
    return f;
}

void pintarTexto(QWidget *widget, const QColor &cor)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    p.setColor(QPalette::ButtonText, cor);
    widget->setPalette(p);
}

} // namespace CoresDoAgente
