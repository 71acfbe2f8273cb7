#pragma once

#include <functional>

#include <QList>
#include <QPair>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

// The dimmed backdrop under a panel laid over a main window: black at the given opacity over
// the whole window, the panel centred across it at a fixed distance below the top (a screen
// that places its panel otherwise says so in `posicionarPainel`). A press that reaches the
// backdrop (not the panel) says `clicouFora`.
class CamadaFlutuante : public QWidget
{
    Q_OBJECT

public:
    CamadaFlutuante(qreal opacidade, int topo, QWidget *parent);

    // Puts the keyboard into the field now and once more on the next turn, when a view shown
    // by this very update can take it.
    static void focarJaEDepois(QWidget *campo);

    // The pieces the palettes share: a row on the accent at 22 %, its state symbol in a
    // column 16 wide and 2 below the top, and the monospaced font of times and counts.
    static void destacar(QWidget *linha);
    static QWidget *colunaDoSimbolo(QWidget *simbolo, QWidget *linha);
    static QFont mono(const QWidget *w, qreal pontos);

    QWidget *painel() const { return m_painel; }

signals:
    void clicouFora();

protected:
    // The floating panel with its column of parts; the field row with its symbol and a
    // borderless field (more controls go into `linha`); the footer of key hints.
    QVBoxLayout *montarPainel(const QString &nome);
    // A card the screen built itself, with its own ground and shadow, as the panel, its parts in
    // a column; the layer (not the card) is a dialog to a screen reader, with that title.
    QVBoxLayout *usarCartao(QWidget *cartao, const QString &titulo);
    // The layer is a dialog to a screen reader, with that title; its panel the form in it.
    void nomear(const QString &titulo);
    QWidget *linhaDoCampo(const QString &simbolo, QLineEdit *campo, QHBoxLayout *&linha);
    QWidget *rodapeComDicas(const QList<QPair<QString, QString>> &dicas, QHBoxLayout *&linha);
    virtual void posicionarPainel();

    void paintEvent(QPaintEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    qreal m_opacidade;
    int m_topo;
    QWidget *m_painel = nullptr;
};
