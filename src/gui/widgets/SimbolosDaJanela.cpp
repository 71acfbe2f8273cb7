#include "gui/widgets/SimbolosDaJanela.h"

#include <cmath>

#include <QPainter>

#include "base/core/Contraste.h"

namespace SimbolosDaJanela {

QColor cor(VistaDaLista::Cor cor, const QPalette &paleta)
{
    using C = VistaDaLista::Cor;
    // Each is drawn as text or as a symbol beside one: each reads as text on every ground.
    const QColor texto = paleta.color(QPalette::Text);
    switch (cor) {
    case C::primaria:
        return texto;
    case C::secundaria:
        return Contraste::tom(paleta, 0.62, QPalette::Text);
    case C::terciaria:
        return Contraste::tom(paleta, 0.42, QPalette::Text);
    case C::destaque:
        return Contraste::legivel(paleta.color(QPalette::Highlight), paleta);
    case C::verde:
        return Contraste::legivel(QColor(52, 168, 83), paleta);
    case C::laranja:
        return Contraste::legivel(QColor(255, 149, 0), paleta);
    case C::vermelho:
        return Contraste::legivel(QColor(255, 59, 48), paleta);
    case C::petroleo:
        return Contraste::legivel(QColor(48, 176, 199), paleta);
    }
    return texto;
}

Simbolo::Simbolo(const QString &nome, qreal pontos, const QColor &cor, QWidget *parent)
    : QWidget(parent)
    , m_nome(nome)
    , m_pontos(pontos)
    , m_cor(cor)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Simbolo::setNome(const QString &nome)
{
    if (nome == m_nome)
        return;
    m_nome = nome;
    update();
}

void Simbolo::setCor(const QColor &cor)
{
    if (cor == m_cor)
        return;
    m_cor = cor;
    update();
}

void Simbolo::setOpacidade(qreal opacidade)
{
    if (qFuzzyCompare(1 + opacidade, 1 + m_opacidade))
        return;
    m_opacidade = opacidade;
    update();
}

QSize Simbolo::sizeHint() const
{
    const int lado = int(std::ceil(m_pontos * 1.25));
    return {lado, lado};
}

void Simbolo::paintEvent(QPaintEvent *)
{
    if (m_opacidade <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_opacidade);
    desenhar(p, QRectF(rect()), m_nome, m_cor);
}

} // namespace SimbolosDaJanela
