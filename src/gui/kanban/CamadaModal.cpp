#include "gui/kanban/CamadaModal.h"

#include <algorithm>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include "gui/widgets/PapelAcessivel.h"

CamadaModal::CamadaModal(qreal escuro, int largura, int raio, QWidget *parent)
    : QWidget(parent)
    , m_escuro(escuro)
    , m_raio(raio)
    , m_cartao(new QFrame(this))
{
    m_cartao->setObjectName(QStringLiteral("cartaoModal"));
    // Modal over the board: a dialog, named by its title.
    PapelAcessivel::definir(this, QAccessible::Dialog);
    m_cartao->setFixedWidth(largura);
    QColor borda = palette().color(QPalette::WindowText);
    borda.setAlphaF(0.12);
    m_cartao->setStyleSheet(QStringLiteral("#cartaoModal { background: palette(window);"
                                           " border: 1px solid %1; border-radius: %2px; }")
                                .arg(borda.name(QColor::HexArgb), QString::number(raio)));
    m_cartao->installEventFilter(this);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    raise();
}

void CamadaModal::centrar()
{
    m_cartao->adjustSize();
    // A card of wrapped texts is as tall as they are at its fixed width: its size hint lays
    // them out wider, in fewer lines, and the layout would squeeze them below their text.
    int altura = m_cartao->height();
    if (const QLayout *pilha = m_cartao->layout(); pilha && pilha->hasHeightForWidth())
        altura = pilha->totalHeightForWidth(m_cartao->width());
    // Never past the window's edges: a card that scrolls its contents is shown whole.
    constexpr int kMargem = 12;
    if (height() > 2 * kMargem)
        altura = std::min(altura, height() - 2 * kMargem);
    m_cartao->resize(m_cartao->width(), altura);
    QRect caixa(QPoint(), m_cartao->size());
    caixa.moveCenter(rect().center());
    m_cartao->move(caixa.topLeft());
}

bool CamadaModal::event(QEvent *event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show
        || event->type() == QEvent::LayoutRequest)
        centrar();
    return QWidget::event(event);
}

bool CamadaModal::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == parent() && evento->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    else if (objeto == m_cartao && evento->type() == QEvent::LayoutRequest)
        centrar();
    return false;
}

void CamadaModal::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_cartao->geometry().contains(event->position().toPoint()))
        emit clicouFora();
}

void CamadaModal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, qRound(255 * m_escuro)));
    Q_UNUSED(m_raio);
}
