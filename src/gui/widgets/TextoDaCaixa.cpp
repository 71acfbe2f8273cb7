#include "gui/widgets/TextoDaCaixa.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>

#include "gui/widgets/Disposicao.h"

TextoDaCaixa::TextoDaCaixa(const QString &texto, QCheckBox *caixa, QWidget *parent)
    : QLabel(texto, parent)
    , m_caixa(caixa)
{
    setWordWrap(true);
    setBuddy(caixa);
    caixa->setText(QString());
    caixa->setAccessibleName(texto);
}

QHBoxLayout *TextoDaCaixa::linha(QCheckBox *caixa, const QString &texto, QWidget *parent)
{
    auto *linha = Disposicao::emLinha(nullptr, {}, 6);
    linha->addWidget(caixa, 0, Qt::AlignTop);
    linha->addWidget(new TextoDaCaixa(texto, caixa, parent), 1);
    return linha;
}

void TextoDaCaixa::mousePressEvent(QMouseEvent *evento)
{
    evento->accept();
}

void TextoDaCaixa::mouseReleaseEvent(QMouseEvent *evento)
{
    evento->accept();
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint())
        && m_caixa->isEnabled())
        m_caixa->click();
}
