#include "gui/compose/TextInputPanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "gui/compose/TextInputView.h"

TextInputPanel::TextInputPanel(TextInputModel &model, QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                  | Qt::NoDropShadowWindowHint)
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
    const QRectF caixa = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath forma;
    forma.addRoundedRect(caixa, 16, 16);
    QColor fundo = palette().color(QPalette::Window);
    fundo.setAlphaF(0.94f);
    p.fillPath(forma, fundo);
    QColor borda(Qt::white);
    borda.setAlphaF(0.12f);
    p.setPen(QPen(borda, 1));
    p.drawPath(forma);
}
