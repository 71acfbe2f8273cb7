#include "gui/tasks/PecasDaEdicao.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "base/core/Contraste.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/SimbolosDaJanela.h"

namespace PecasDaEdicao {

Painel::Painel(qreal raio, qreal fundo, qreal borda, QWidget *parent)
    : QWidget(parent)
    , m_raio(raio)
    , m_fundo(fundo)
    , m_borda(borda)
{}

void Painel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primario = CardParts::tom(this, CardParts::Tom::primario);
    p.setBrush(m_fundo < 0 ? palette().color(QPalette::Window)
                           : CardParts::comOpacidade(primario, m_fundo));
    p.setPen(QPen(CardParts::comOpacidade(primario, m_borda), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_raio, m_raio);
}

void Painel::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
}

Fluxo::Fluxo(int espaco, int larguraPreferida, QWidget *parent)
    : QWidget(parent)
    , m_espaco(espaco)
    , m_larguraPreferida(larguraPreferida)
{
    QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
    politica.setHeightForWidth(true);
    setSizePolicy(politica);
}

void Fluxo::acrescentar(QWidget *w)
{
    w->setParent(this);
    m_itens.append(w);
    updateGeometry();
}

QSize Fluxo::sizeHint() const
{
    return {m_larguraPreferida, dispor(m_larguraPreferida, false)};
}

namespace {

// The least width a piece lets a row give it: one that may shrink cuts its own text.
int menorLargura(const QWidget *w)
{
    if (!(w->sizePolicy().horizontalPolicy() & QSizePolicy::ShrinkFlag))
        return w->sizeHint().width();
    return std::min(w->sizeHint().width(),
                    std::max(w->minimumSizeHint().width(), w->minimumWidth()));
}

} // namespace

QSize Fluxo::minimumSizeHint() const
{
    int largura = 0;
    for (const QWidget *w : m_itens)
        largura = std::max(largura, menorLargura(w));
    return {largura, dispor(largura, false)};
}

void Fluxo::resizeEvent(QResizeEvent *)
{
    dispor(width(), true);
}

int Fluxo::dispor(int largura, bool mover) const
{
    int x = 0;
    int y = 0;
    int alturaDaFila = 0;
    for (QWidget *w : m_itens) {
        QSize s = w->sizeHint();
        // A piece wider than the row takes the row, down to its least width.
        s.setWidth(std::min(s.width(), std::max(largura, menorLargura(w))));
        if (x > 0 && x + s.width() > largura) {
            x = 0;
            y += alturaDaFila + m_espaco;
            alturaDaFila = 0;
        }
        if (mover)
            w->setGeometry(x, y, s.width(), s.height());
        x += s.width() + m_espaco;
        alturaDaFila = std::max(alturaDaFila, s.height());
    }
    return y + alturaDaFila;
}

QPushButton *botaoPequeno(const QString &texto, const QString &simbolo, QWidget *parent)
{
    auto *b = new QPushButton(texto, parent);
    b->setFont(CardParts::fonte(parent, 11));
    b->setAutoDefault(false);
    if (!simbolo.isEmpty()) {
        const QPixmap figura
            = SimbolosDaJanela::figura(simbolo,
                                       CardParts::tom(parent, CardParts::Tom::primario),
                                       12,
                                       parent->devicePixelRatioF());
        if (!figura.isNull())
            b->setIcon(QIcon(figura));
    }
    return b;
}

QColor laranja()
{
    return Contraste::legivel(QColor(0xff, 0x95, 0x00), QGuiApplication::palette());
}

} // namespace PecasDaEdicao
