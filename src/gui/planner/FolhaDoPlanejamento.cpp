#include "gui/planner/FolhaDoPlanejamento.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "gui/widgets/CardParts.h"

FolhaDoPlanejamento::FolhaDoPlanejamento(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

QLabel *FolhaDoPlanejamento::titulo(const QString &texto)
{
    auto *rotulo = CardParts::rotulo(texto, 14, palette().color(QPalette::WindowText), this);
    rotulo->setFont(CardParts::fonte(this, 14, QFont::DemiBold));
    return rotulo;
}

QPushButton *FolhaDoPlanejamento::botao(const QString &texto, const QString &nome, bool padrao)
{
    auto *b = new QPushButton(texto, this);
    b->setObjectName(nome);
    if (padrao)
        b->setDefault(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void FolhaDoPlanejamento::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        confirmar();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        fechar();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FolhaDoPlanejamento::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}
