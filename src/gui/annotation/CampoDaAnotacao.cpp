#include "gui/annotation/CampoDaAnotacao.h"

#include <algorithm>
#include <cmath>

#include <QKeyEvent>
#include <QTextDocument>

CampoDaAnotacao::CampoDaAnotacao(QWidget *parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    setUndoRedoEnabled(true);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    connect(this, &QTextEdit::textChanged, this, &CampoDaAnotacao::ajustarAoTexto);
}

void CampoDaAnotacao::definirLarguraDoTexto(qreal larguraDoTexto)
{
    m_larguraDoTexto = larguraDoTexto;
    ajustarAoTexto();
}

void CampoDaAnotacao::ajustarAoTexto()
{
    QTextDocument *doc = document();
    const qreal margem = doc->documentMargin();
    const qreal maxima = m_larguraDoTexto + 2 * margem;
    doc->setTextWidth(maxima);
    const qreal largura = std::clamp(std::ceil(doc->idealWidth()), 60.0, std::max(60.0, maxima));
    doc->setTextWidth(largura);
    const int altura = static_cast<int>(std::ceil(doc->size().height()));
    resize(static_cast<int>(largura), std::max(altura, 0));
}

void CampoDaAnotacao::keyPressEvent(QKeyEvent *evento)
{
    const bool retorno = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (retorno && evento->modifiers().testFlag(Qt::ShiftModifier)) {
        insertPlainText(QStringLiteral("\n"));
        return;
    }
    if (retorno) {
        emit confirmado();
        return;
    }
    if (evento->key() == Qt::Key_Escape) {
        emit cancelado();
        return;
    }
    QTextEdit::keyPressEvent(evento);
}
