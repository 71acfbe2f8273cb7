#pragma once

#include <functional>

#include <QList>
#include <QWidget>

class QPushButton;

// Small pieces the task editor's form, field editors and pickers share.
namespace PecasDaEdicao {

// A rounded panel: `fundo` is the primary colour's opacity for the ground (below 0: the
// window colour), `borda` the opacity of its 1 px outline. It swallows clicks so that they
// never reach what lies under it.
class Painel final : public QWidget
{
public:
    Painel(qreal raio, qreal fundo, qreal borda, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;

private:
    qreal m_raio;
    qreal m_fundo;
    qreal m_borda;
};

// Widgets laid out in rows that wrap at the width they get.
class Fluxo final : public QWidget
{
public:
    Fluxo(int espaco, int larguraPreferida, QWidget *parent);
    void acrescentar(QWidget *w);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override { return dispor(largura, false); }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    int dispor(int largura, bool mover) const;

    int m_espaco;
    int m_larguraPreferida;
    QList<QWidget *> m_itens;
};

// A small bordered button with an optional symbol, text 11 pt; never a default button.
QPushButton *botaoPequeno(const QString &texto, const QString &simbolo, QWidget *parent);
// The orange of the form's warnings.
QColor laranja();

} // namespace PecasDaEdicao
