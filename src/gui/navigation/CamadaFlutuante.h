#pragma once

#include <functional>

#include <QWidget>

// The dimmed backdrop under a panel laid over a main window: black at the given opacity over
// the whole window, the panel centred across it at a fixed distance below the top. A press
// that reaches the backdrop (not the panel) calls `aoClicarFora`.
class CamadaFlutuante : public QWidget
{
    Q_OBJECT

public:
    CamadaFlutuante(qreal opacidade, int topo, std::function<void()> aoClicarFora, QWidget *parent);

    // Puts the keyboard into the field now and once more on the next turn, when a view shown
    // by this very update can take it.
    static void focarJaEDepois(QWidget *campo);

protected:
    void setPainel(QWidget *painel) { m_painel = painel; }
    void posicionarPainel();

    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    qreal m_opacidade;
    int m_topo;
    std::function<void()> m_aoClicarFora;
    QWidget *m_painel = nullptr;
};
