#pragma once

#include <QFrame>
#include <QWidget>

// The shared form of the board's modal cards: a dimming layer over the whole window whose
// click cancels, and a centred card of fixed width in the window colour with a thin edge.
class CamadaModal : public QWidget
{
    Q_OBJECT

public:
    CamadaModal(qreal escuro, int largura, int raio, QWidget *parent);

    QFrame *cartao() const { return m_cartao; }

signals:
    // A click on the dimmed area, outside the card.
    void clicouFora();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void centrar();

    qreal m_escuro;
    int m_raio;
    QFrame *m_cartao;
};
