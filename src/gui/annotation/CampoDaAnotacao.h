#pragma once

#include <QTextEdit>

// The text field that opens in place on the annotation canvas to type a text mark. Return or
// Enter keeps the text, Shift with them breaks the line, Escape drops it.
class CampoDaAnotacao final : public QTextEdit
{
    Q_OBJECT

public:
    explicit CampoDaAnotacao(QWidget *parent = nullptr);

    // The widest the field may grow: `larguraDoTexto` of text between two margins.
    void definirLarguraDoTexto(qreal larguraDoTexto);
    // Fits the field to its text, from 60 points wide up to the text width.
    void ajustarAoTexto();

signals:
    void confirmado();
    void cancelado();

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    qreal m_larguraDoTexto = 80;
};
