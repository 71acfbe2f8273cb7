#include "gui/compose/TextInputPanel.h"

#include <QVBoxLayout>

#include "gui/compose/TextInputView.h"
#include "gui/widgets/FundoFlutuante.h"
#include "platform/Compositor.h"

namespace {

constexpr qreal kRaioDoPainel = 16;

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
    QColor borda(Qt::white);
    borda.setAlphaF(0.12f);
    FundoFlutuante::pintar(*this, kRaioDoPainel, m_opaco, borda);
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
    FundoFlutuante::recortar(*this, kRaioDoPainel, m_opaco);
}
