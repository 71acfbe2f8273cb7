#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class QElapsedTimer;
class QScrollArea;

// A column of rows inside a scroll area whose widgets are built only when they come into
// view, so a long list opens and scrolls at the cost of the rows on screen. The rows are laid
// out as a vertical box layout lays out its widgets: each in a slot of its height for the
// list's width, the list as wide as its widest row asks. A row not yet built is measured by
// its owner without a widget, a few at each turn of the event loop after the list is shown
// (the lists of the process share one slice of each turn); until then it takes the mean height
// of the rows measured, and the rows in view keep still while the ones above them settle. What a
// row measured is kept by its key while the list lives, so rows shown again, after a search that
// hid them say, are not measured again.
class ListaSobDemanda final : public QWidget
{
    Q_OBJECT

public:
    struct Linhas
    {
        int quantas = 0;
        // Row `indice`'s height at `largura` and its least width, measured without its widget.
        // These answer questions about rows, asked lazily while scrolling: a call that answers, not
        // a notice.
        std::function<int(int indice, int largura)> altura;
        std::function<int(int indice)> larguraMinima;
        // Row `indice`'s widget, built now or kept by the owner from before, a child of the list.
        std::function<QWidget *(int indice)> widget;
        // What row `indice`'s sizes follow from: a row of a key measured before, in these rows or
        // in ones before them, keeps its measures.
        std::function<QString(int indice)> chave;
        // Every row's height at any width, where the rows are all as tall and their widgets are
        // too: nothing is measured for their heights, and `altura` is not asked. 0 where each row
        // has a height of its own.
        int alturaFixa = 0;
    };

    ListaSobDemanda(QScrollArea *area, int espacamento, QWidget *parent);

    // A widget's height and least width as a box layout reads them, hidden or shown.
    static int alturaNoLayout(const QWidget *w, int largura);
    static int larguraMinimaNoLayout(const QWidget *w);

    // New rows: the widgets of the rows in view are asked for again, the others are hidden
    // until they come into view.
    void definir(Linhas linhas);
    int quantas() const { return m_linhas.quantas; }
    // Row `indice`'s widget, built and placed if it was not.
    QWidget *construir(int indice);
    // Scrolls the area until row `indice` is in view, once the layouts waiting are done.
    void rolarAte(int indice);
    // Row `indice`'s place in the list.
    QRect lugar(int indice);
    // Measures now every row not measured yet.
    void medirTudo();
    bool medindo() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Linha
    {
        int altura = 0;
        int topo = 0;
        int larguraMinima = 0;
        bool medida = false;
        bool largura = false;
        QString chave;
        QPointer<QWidget> widget;
    };

    // What a key's row measured, kept across the rows defined.
    struct Medida
    {
        int larguraMinima = -1;
        // Its heights at the last widths it was measured at, the latest first; a width of -1
        // holds none. A layout asks about a few widths, the list's own among them.
        std::array<std::pair<int, int>, 3> alturas{{{-1, 0}, {-1, 0}, {-1, 0}}};
        // The rows defined that last had the key.
        quint64 definicao = 0;
    };

    // The turns of the event loop that measure the lists' rows.
    class Volta;

    void medir(int largura) const;
    // Row `indice` takes its key, if it has none yet.
    void chavear(size_t indice) const;
    // Row `indice`'s measures are kept by its key.
    void guardar(size_t indice) const;
    // Keys of rows long gone are let go once they far outnumber the rows.
    void esquecerAsAntigas();
    void somar() const;
    int larguraMinimaDasLinhas() const;
    void pedirMedicao();
    // Measures rows until `relogio` reaches the turn's slice.
    void medirUmPouco(const QElapsedTimer &relogio);
    void recolocar();
    QRect vista() const;
    void acompanhar();

    QPointer<QScrollArea> m_area;
    const int m_espacamento;
    Linhas m_linhas;
    mutable std::vector<Linha> m_l;
    // The rows whose widgets were built, in the order they were.
    std::vector<size_t> m_construidas;
    mutable int m_larguraMedida = -1;
    // Every row before it is measured, at m_larguraMedida.
    mutable size_t m_porMedir = 0;
    // The heights measured at the other widths the layouts asked about (0 where not measured).
    mutable std::map<int, std::vector<int>> m_outrasLarguras;
    mutable QHash<QString, Medida> m_memoria;
    quint64 m_definicoes = 0;
    int m_maisLinhas = 0;
    mutable int m_total = 0;
    mutable int m_larguraMinima = 0;
    bool m_acompanhando = false;
};
