#include "gui/agents/CoresDoAgente.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QWidget>

#include "base/core/Contraste.h"

namespace CoresDoAgente {

// The states' colours are drawn as text and as symbols beside it: each reads as text on the
// application's grounds.
QColor laranja()
{
    return Contraste::legivel(QColor(0xF0, 0x8A, 0x00), QGuiApplication::palette());
}

QColor verde()
{
    return Contraste::legivel(QColor(0x2F, 0xA8, 0x4F), QGuiApplication::palette());
}

QColor vermelho()
{
    return Contraste::legivel(QColor(0xD7, 0x26, 0x1E), QGuiApplication::palette());
}

QColor acento(const QPalette &paleta)
{
    return paleta.color(QPalette::Highlight);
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

QLabel *rotulo(const QString &texto, const QFont &fonte, const QColor &cor, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    l->setFont(fonte);
    // Names, commands and messages come from outside: never read as markup.
    l->setTextFormat(Qt::PlainText);
    pintarTexto(l, cor);
    return l;
}

QFrame *divisor(QWidget *pai, Qt::Orientation orientacao)
{
    auto *d = new QFrame(pai);
    d->setFrameShape(orientacao == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    d->setFrameShadow(QFrame::Plain);
    if (orientacao == Qt::Horizontal)
        d->setFixedHeight(1);
    else
        d->setFixedWidth(1);
    pintarTexto(d, comOpacidade(pai->palette().color(QPalette::WindowText), 0.12));
    return d;
}

} // namespace CoresDoAgente
