#include "gui/compose/TextInputPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "gui/compose/TextInputView.h"
#include "platform/Compositor.h"

namespace {

constexpr qreal kRaioDoPainel = 16;

QPainterPath forma(const QRectF &caixa)
{
    QPainterPath path;
    path.addRoundedRect(caixa, kRaioDoPainel, kRaioDoPainel);
    return path;
}

} // namespace

TextInputPanel::TextInputPanel(TextInputModel &model, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::NoDropShadowWindowHint)
    , comComposicao(&Platform::Compositor::ativo)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setWindowTitle(QStringLiteral("Quenvar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The model decides the panel's height; the content never pushes it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_view = new TextInputView(model, this);
    m_view->aoColarArquivos = [this](const QList<QUrl> &arquivos) {
        if (onPasteAttachments)
            onPasteAttachments(arquivos);
    };
    m_view->aoExpandir = [this] {
        if (onExpandir)
            onExpandir();
    };
    layout->addWidget(m_view);
    resize(784, 96);
}

void TextInputPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fundo = palette().color(QPalette::Window);
    if (m_opaco)
        p.fillRect(rect(), fundo);
    else
        fundo.setAlphaF(0.94f);
    const QPainterPath contorno = forma(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    p.fillPath(contorno, fundo);
    QColor borda(Qt::white);
    borda.setAlphaF(0.12f);
    p.setPen(QPen(borda, 1));
    p.drawPath(contorno);
}

void TextInputPanel::showEvent(QShowEvent *event)
{
    m_opaco = comComposicao && !comComposicao();
    recortar();
    QWidget::showEvent(event);
}

void TextInputPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    recortar();
}

void TextInputPanel::recortar()
{
    if (m_opaco)
        setMask(QRegion(forma(QRectF(rect())).toFillPolygon().toPolygon()));
    else
        clearMask();
}
