#include "gui/compose/TextInputPanel.h"

#include <QVBoxLayout>

#include "gui/compose/TextInputView.h"
#include "gui/widgets/Disposicao.h"
#include "gui/widgets/PapelAcessivel.h"

namespace {

constexpr qreal kRaioDoPainel = 16;

} // namespace

TextInputPanel::TextInputPanel(TextInputModel &model, QWidget *parent)
    : PainelFlutuante(kRaioDoPainel, parent)
{
    setEmTodasAsAreas(false);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    setWindowTitle(QStringLiteral("Tarvix"));
    PapelAcessivel::definir(this, QAccessible::Window);
    auto *layout = Disposicao::emColuna(this, {});
    // The model decides the panel's height; the content never pushes it.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    m_view = new TextInputView(model, this);
    connect(m_view, &TextInputView::arquivosColados, this, &TextInputPanel::arquivosColados);
    connect(m_view, &TextInputView::pediuExpandir, this, &TextInputPanel::pediuExpandir);
    layout->addWidget(m_view);
    resize(784, 96);
}

QColor TextInputPanel::corDaBorda() const
{
    QColor borda(Qt::white);
    borda.setAlphaF(0.12f);
    return borda;
}
