#include "gui/widgets/Paletas.h"

#include "base/core/Contraste.h"

namespace Paletas {

QPalette escura()
{
    const QColor janela(0x2d, 0x2d, 0x30);
    const QColor texto(0xee, 0xee, 0xee);
    const QColor base(0x1e, 0x1e, 0x21);
    const QColor botao(0x3a, 0x3a, 0x3e);
    const QColor apagado(0x8a, 0x8a, 0x8e);
    QPalette p(texto,
               botao,
               QColor(0x4a, 0x4a, 0x4f),
               QColor(0x1a, 0x1a, 0x1c),
               QColor(0x2a, 0x2a, 0x2d),
               texto,
               QColor(0xff, 0x6b, 0x6b),
               base,
               janela);
    p.setColor(QPalette::Midlight, QColor(0x42, 0x42, 0x46));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x29));
    p.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3e));
    p.setColor(QPalette::ToolTipText, texto);
    p.setColor(QPalette::PlaceholderText, QColor(0xb4, 0xb4, 0xb4));
    p.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xd0));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x7f, 0xa8, 0xff));
    p.setColor(QPalette::LinkVisited, QColor(0xc0, 0x9c, 0xff));
    for (const QPalette::ColorRole papel :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText})
        p.setColor(QPalette::Disabled, papel, apagado);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x4a, 0x4a, 0x4f));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, apagado);
    p.setColor(QPalette::Disabled, QPalette::Button, janela);
    return legivel(p);
}

QPalette legivel(QPalette p)
{
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive}) {
        p.setCurrentColorGroup(grupo);
        const QColor realcado = p.color(grupo, QPalette::HighlightedText);
        QColor realce = Contraste::legivel(p.color(grupo, QPalette::Highlight), realcado);
        // The highlight is also an accent text on the window, where its text allows that (in a
        // dark palette no colour reads both under white and on the window: the accent texts
        // take a lighter one of their own).
        const QColor naJanela = Contraste::legivel(realce, p.color(grupo, QPalette::Window));
        if (Contraste::razao(naJanela, realcado) >= Contraste::kTexto)
            realce = naJanela;
        p.setColor(grupo, QPalette::Highlight, realce);
        p.setColor(grupo, QPalette::Link, Contraste::legivel(p.color(grupo, QPalette::Link), p));
        p.setColor(grupo,
                   QPalette::LinkVisited,
                   Contraste::legivel(p.color(grupo, QPalette::LinkVisited), p));
        QColor marca = p.color(grupo, QPalette::PlaceholderText);
        const qreal opacidade = marca.alphaF();
        marca.setAlphaF(1.0f);
        p.setColor(grupo,
                   QPalette::PlaceholderText,
                   Contraste::comOpacidadeLegivel(marca, opacidade, Contraste::chaoMaisDificil(p)));
    }
    p.setCurrentColorGroup(QPalette::Active);
    return p;
}

bool ehEscura(const QPalette &paleta)
{
    return paleta.color(QPalette::Window).lightness() < 128;
}

} // namespace Paletas
