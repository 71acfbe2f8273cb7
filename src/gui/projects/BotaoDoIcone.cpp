#include "gui/projects/BotaoDoIcone.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "base/config/Traducao.h"
#include "gui/projects/DesenhoDoGlifo.h"
#include "gui/widgets/AnelDoFoco.h"
#include "gui/widgets/CardParts.h"

namespace {

constexpr int kMargemDoAnel = 6;

} // namespace

BotaoDoIcone::BotaoDoIcone(Anel anel, QWidget *pai)
    : QAbstractButton(pai)
    , m_anel(anel)
{
    setObjectName(QStringLiteral("icone"));
    // It draws the glyph of its text: a screen reader reads what it is, not the glyph.
    setAccessibleName(traduzido(QStringLiteral("Ícone")));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (m_anel == Anel::proprio) {
        setProperty(AnelDoFoco::kDesenhaOProprio, true);
        setFixedSize(46 + 2 * kMargemDoAnel, 30 + 2 * kMargemDoAnel);
    } else {
        setFixedSize(46, 30);
    }
}

void BotaoDoIcone::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primaria = CardParts::tom(this, CardParts::Tom::primario);
    const bool proprio = m_anel == Anel::proprio;
    const QRectF r = (proprio ? QRectF(kMargemDoAnel, kMargemDoAnel, 46, 30) : QRectF(rect()))
                         .adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath caixa;
    caixa.addRoundedRect(r, 7, 7);
    p.fillPath(caixa, CardParts::comOpacidade(primaria, 0.06));
    p.setPen(QPen(CardParts::comOpacidade(primaria, 0.12), 1));
    p.drawPath(caixa);
    DesenhoDoGlifo::desenhar(p, proprio ? r : QRectF(rect()), text(), 22, primaria, this);
    if (proprio && hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(-3, -3, 3, 3), 8, 8);
    }
}

void BotaoDoIcone::keyPressEvent(QKeyEvent *e)
{
    if (m_anel == Anel::proprio
        && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        e->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void BotaoDoIcone::keyReleaseEvent(QKeyEvent *e)
{
    // The press chose it already.
    if (m_anel == Anel::proprio && e->key() == Qt::Key_Space) {
        e->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(e);
}

namespace BotoesDoProjeto {

QToolButton *avancado(const QFont &fonte, QWidget *pai)
{
    auto *botao = new QToolButton(pai);
    botao->setObjectName(QStringLiteral("avancado"));
    botao->setText(traduzido(QStringLiteral("Avançado")));
    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botao->setAutoRaise(true);
    botao->setCheckable(true);
    botao->setFont(fonte);
    return botao;
}

} // namespace BotoesDoProjeto
