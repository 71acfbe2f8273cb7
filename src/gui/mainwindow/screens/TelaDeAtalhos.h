#pragma once

#include <functional>

#include <QList>
#include <QWidget>

#include "base/mainwindow/VistaDaLista.h"

class QGridLayout;
class QScrollArea;

// The map of keyboard shortcuts laid over the whole window: a card 75 % of the window each
// way with one cell per section in a grid of columns 250 to 340 wide. A click on the backdrop
// closes it; the window's key dispatch closes it at the next key.
class TelaDeAtalhos final : public QWidget
{
    Q_OBJECT

public:
    // `fechar` closes the map in the window's model: a click on the backdrop asks it.
    TelaDeAtalhos(std::function<void()> fechar,
                  const QList<VistaDaLista::Secao> &mapa,
                  double escala,
                  QWidget *parent = nullptr);

    struct Grade
    {
        int colunas = 1;
        int largura = 250;
        bool operator==(const Grade &) const = default;
    };
    // As many columns of 250 to 340 as fit in `largura` (26 apart); one of 250 at least.
    static Grade grade(int largura);

    QWidget *cartao() const { return m_cartao; }
    QScrollArea *rolagem() const { return m_rolagem; }
    // The sections' cells, in map order.
    QList<QWidget *> secoes() const { return m_secoes; }
    Grade gradeAtual() const { return m_grade; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *secao(const VistaDaLista::Secao &secao, double escala, QWidget *pai);
    void arrumar();

    // The window's own closing, handed in so the map needs none of the window's model.
    std::function<void()> m_fechar;
    QWidget *m_cartao = nullptr;
    QScrollArea *m_rolagem = nullptr;
    QWidget *m_conteudo = nullptr;
    QGridLayout *m_gradeLayout = nullptr;
    QList<QWidget *> m_secoes;
    Grade m_grade{0, 0};
};
