#include "gui/widgets/ListaSobDemanda.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QScrollArea>

#include "support/AteQue.h"

namespace {

constexpr int kEspacamento = 7;

int altura(int i)
{
    return 20 + (i % 5) * 7;
}

int larguraMinima(int i)
{
    return 50 + i % 3;
}

// An empty list in a scroll area of its own.
ListaSobDemanda *lista(QWidget *janela)
{
    auto *area = new QScrollArea(janela);
    area->setWidgetResizable(true);
    auto *conteudo = new QWidget;
    auto *pilha = new QVBoxLayout(conteudo);
    auto *l = new ListaSobDemanda(area, kEspacamento, conteudo);
    pilha->addWidget(l);
    pilha->addStretch(1);
    area->setWidget(conteudo);
    janela->layout()->addWidget(area);
    return l;
}

// Rows whose sizes are known, their widgets labels of those sizes.
ListaSobDemanda::Linhas linhasDaLista(ListaSobDemanda *l, int quantas)
{
    return {quantas,
            [](int i, int) { return altura(i); },
            [](int i) { return larguraMinima(i); },
            [l](int i) -> QWidget * {
                auto *w = new QLabel(l);
                w->setFixedHeight(altura(i));
                w->setMinimumWidth(larguraMinima(i));
                return w;
            },
            [](int i) { return QString::number(i); }};
}

// A row as tall as its function says at each width.
class LinhaQueSegueALargura final : public QWidget
{
public:
    LinhaQueSegueALargura(std::function<int(int)> altura, QWidget *pai)
        : QWidget(pai)
        , m_altura(std::move(altura))
    {
        QSizePolicy politica(QSizePolicy::Preferred, QSizePolicy::Preferred);
        politica.setHeightForWidth(true);
        setSizePolicy(politica);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override { return m_altura(largura); }
    QSize sizeHint() const override { return QSize(minimumWidth(), m_altura(minimumWidth())); }

private:
    std::function<int(int)> m_altura;
};

ListaSobDemanda *lista(QWidget *janela, int quantas)
{
    ListaSobDemanda *l = lista(janela);
    l->definir(linhasDaLista(l, quantas));
    return l;
}

} // namespace

TEST(ListaSobDemandaTest, ListsMeasuringSideBySideAllFinishAndOneGoneLeavesTheOthersMeasuring)
{
    constexpr int kLinhas = 3000;
    QWidget janela;
    new QHBoxLayout(&janela);
    std::vector<ListaSobDemanda *> listas;
    for (int i = 0; i < 3; ++i)
        listas.push_back(lista(&janela, kLinhas));
    janela.resize(900, 500);
    janela.show();
    ASSERT_TRUE(
        std::all_of(listas.begin(), listas.end(), [](ListaSobDemanda *l) { return l->medindo(); }));

    // Taken away while it waits in line to measure.
    delete listas[1]->parentWidget()->parentWidget()->parentWidget();
    listas.erase(listas.begin() + 1);

    ASSERT_TRUE(ateQue([&] {
        return std::none_of(
            listas.begin(), listas.end(), [](ListaSobDemanda *l) { return l->medindo(); });
    }));
    int total = 0;
    int larga = 0;
    for (int i = 0; i < kLinhas; ++i) {
        total += altura(i) + (i ? kEspacamento : 0);
        larga = std::max(larga, larguraMinima(i));
    }
    for (ListaSobDemanda *l : listas) {
        EXPECT_EQ(l->heightForWidth(l->width()), total);
        EXPECT_EQ(l->minimumSizeHint().width(), larga);
    }
}

// A window held from drawing until a frame to come: its lists measure nothing on the turns
// before that frame, and all their rows once it is drawn.
TEST(ListaSobDemandaTest, AListWhoseWindowDrawsNothingYetMeasuresOnlyOnceItDraws)
{
    constexpr int kLinhas = 3000;
    QWidget janela;
    new QHBoxLayout(&janela);
    ListaSobDemanda *l = lista(&janela);
    int medidas = 0;
    ListaSobDemanda::Linhas contando = linhasDaLista(l, kLinhas);
    contando.altura = [&](int i, int) {
        ++medidas;
        return altura(i);
    };
    l->definir(contando);
    janela.resize(300, 500);
    janela.setUpdatesEnabled(false);
    janela.show();
    const int antes = medidas;
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(medidas, antes);
    EXPECT_TRUE(l->medindo());

    janela.setUpdatesEnabled(true);
    ASSERT_TRUE(ateQue([&] { return !l->medindo(); }));
    int total = 0;
    for (int i = 0; i < kLinhas; ++i)
        total += altura(i) + (i ? kEspacamento : 0);
    EXPECT_EQ(l->heightForWidth(l->width()), total);
}

TEST(ListaSobDemandaTest, AnOpenAsksNoKeyOfRowsOutOfViewAndRowsOfTheSameKeyKeepTheirMeasures)
{
    constexpr int kLinhas = 3000;
    constexpr int kMudada = 2000;
    QWidget janela;
    new QHBoxLayout(&janela);
    ListaSobDemanda *l = lista(&janela);
    QHash<int, int> alturas;
    int chaves = 0;
    QString sufixo;
    ListaSobDemanda::Linhas contando = linhasDaLista(l, kLinhas);
    contando.altura = [&](int i, int) {
        ++alturas[i];
        return altura(i);
    };
    contando.chave = [&](int i) {
        ++chaves;
        return QString::number(i) + (i == kMudada ? sufixo : QString());
    };
    l->definir(contando);
    janela.resize(300, 500);
    janela.show();
    // Before any measuring turn: the keys of the rows built, not of the thousands below.
    EXPECT_GT(chaves, 0);
    EXPECT_LT(chaves, 100);

    l->medirTudo();
    alturas.clear();
    sufixo = QStringLiteral("x");
    l->definir(contando);
    l->medirTudo();
    // Only the row whose key changed is measured again.
    EXPECT_GT(alturas.value(kMudada), 0);
    alturas.remove(kMudada);
    EXPECT_TRUE(alturas.isEmpty()) << alturas.size() << " rows measured again";
}

// Rows of keys measured in any rows before, not only the last ones, keep what they measured,
// a built row the least width of its widget, and heights go by the width they were taken at.
TEST(ListaSobDemandaTest, RowsShownBeforeKeepTheirMeasuresAtTheWidthTheyWereTakenAt)
{
    constexpr int kLinhas = 400;
    // Built in the first rows' view, never measured without its widget: wider than the others,
    // not than the window.
    constexpr int kLarga = 2;
    constexpr int kLargura = 200;
    QWidget janela;
    new QHBoxLayout(&janela);
    ListaSobDemanda *l = lista(&janela);
    int medidas = 0;
    // Heights that follow the width, so a height kept at another width would show.
    const auto alturaEm = [](int i, int largura) { return altura(i) + largura / 100; };
    const auto larguraDe = [&](int i) { return i == kLarga ? kLargura : larguraMinima(i); };
    // Rows `de` to `ate` of the same keys, at the list's indices from 0.
    const auto linhas = [&](int de, int ate) {
        ListaSobDemanda::Linhas r;
        r.quantas = ate - de;
        r.altura = [=, &medidas](int i, int largura) {
            ++medidas;
            return alturaEm(de + i, largura);
        };
        r.larguraMinima = [=, &medidas](int i) {
            ++medidas;
            return larguraDe(de + i);
        };
        r.widget = [=](int i) -> QWidget * {
            auto *w = new LinhaQueSegueALargura(
                [=](int largura) { return alturaEm(de + i, largura); }, l);
            w->setMinimumWidth(larguraDe(de + i));
            return w;
        };
        r.chave = [=](int i) { return QString::number(de + i); };
        return r;
    };
    const auto alturaDasLinhas = [&](int de, int ate) {
        int total = 0;
        for (int i = de; i < ate; ++i)
            total += alturaEm(i, l->width()) + (i > de ? kEspacamento : 0);
        return total;
    };
    // The list's width follows the window's alone, few rows or many.
    janela.findChild<QScrollArea *>()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    l->definir(linhas(0, kLinhas));
    janela.resize(300, 500);
    janela.show();
    ASSERT_TRUE(ateQue([&] { return !l->medindo(); }));
    ASSERT_EQ(l->minimumSizeHint().width(), kLargura);

    const struct
    {
        const char *passo;
        int de, ate;
        // The list's width first, the rows there measured at it, or 0 to keep it.
        int largura;
        // Rows measured anew.
        bool medeNovas;
    } passos[] = {
        {"a few of the rows", 300, 310, 0, false},
        {"all the rows again, the wide one out of view", 0, kLinhas, 0, false},
        {"a wider list", 0, kLinhas, 500, false},
        {"a few rows at the wider width", 100, 110, 0, false},
        {"the narrow width again: its heights are kept too", 0, kLinhas, 300, false},
        {"rows of none of these keys", kLinhas, kLinhas + 50, 0, true},
        {"all the first rows once more", 0, kLinhas, 0, false},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.passo);
        if (p.largura) {
            const int antes = l->width();
            janela.resize(p.largura, 500);
            ASSERT_TRUE(ateQue([&] { return l->width() != antes && !l->medindo(); }));
        }
        medidas = 0;
        l->definir(linhas(p.de, p.ate));
        // Before any measuring turn the rows kept are where they end.
        if (!p.medeNovas) {
            EXPECT_EQ(l->heightForWidth(l->width()), alturaDasLinhas(p.de, p.ate));
        }
        l->medirTudo();
        EXPECT_EQ(medidas > 0, p.medeNovas) << medidas << " measured";
        EXPECT_EQ(l->heightForWidth(l->width()), alturaDasLinhas(p.de, p.ate));
        int larga = 0;
        for (int i = p.de; i < p.ate; ++i)
            larga = std::max(larga, larguraDe(i));
        EXPECT_EQ(l->minimumSizeHint().width(), larga);
    }
}

// Rows all as tall at any width take their slots without a height asked, and a row far down
// scrolled to is in view at once.
TEST(ListaSobDemandaTest, RowsAllAsTallTakeTheirSlotsWithNoHeightAsked)
{
    constexpr int kLinhas = 5000;
    constexpr int kAltura = 32;
    QWidget janela;
    new QHBoxLayout(&janela);
    ListaSobDemanda *l = lista(&janela);
    ListaSobDemanda::Linhas linhas = linhasDaLista(l, kLinhas);
    linhas.altura = nullptr;
    linhas.alturaFixa = kAltura;
    linhas.widget = [l](int) -> QWidget * {
        auto *w = new QLabel(l);
        w->setFixedHeight(kAltura);
        return w;
    };
    l->definir(linhas);
    janela.resize(300, 500);
    janela.show();
    const int total = kLinhas * kAltura + (kLinhas - 1) * kEspacamento;
    for (const int largura : {0, 120, 300, 2000})
        EXPECT_EQ(l->heightForWidth(largura), total) << largura;
    constexpr int kLonge = 4321;
    l->rolarAte(kLonge);
    EXPECT_EQ(l->lugar(kLonge), QRect(0, kLonge * (kAltura + kEspacamento), l->width(), kAltura));
    QWidget *w = l->construir(kLonge);
    EXPECT_EQ(w->geometry(), l->lugar(kLonge));
    auto *area = qobject_cast<QScrollArea *>(janela.layout()->itemAt(0)->widget());
    const QRect vista(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    EXPECT_TRUE(area->viewport()->rect().contains(vista));
    EXPECT_TRUE(ateQue([&] { return !l->medindo(); }));
    EXPECT_EQ(l->heightForWidth(l->width()), total);
}

// A row built into view is laid out at the list's width only: not first at the size it was made
// with or at the one it would take alone. A widget that may grow is placed without its size hint;
// one that may not is still held to it, as a box layout holds it.
TEST(ListaSobDemandaTest, RowsBuiltIntoViewAreAskedOnlyAboutTheListsWidth)
{
    constexpr int kLinhas = 200;
    constexpr int kAltura = 40;
    constexpr int kAlturaDaDica = 30;
    class Linha final : public QWidget
    {
    public:
        Linha(std::vector<int> &larguras, int &dicas, QWidget *pai)
            : QWidget(pai)
            , m_larguras(larguras)
            , m_dicas(dicas)
        {}
        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int largura) const override
        {
            m_larguras.push_back(largura);
            return kAltura;
        }
        QSize sizeHint() const override
        {
            ++m_dicas;
            return {50, kAlturaDaDica};
        }

    private:
        std::vector<int> &m_larguras;
        int &m_dicas;
    };
    const struct
    {
        const char *caso;
        QSizePolicy::Policy vertical;
        int alturaColocada;
        bool leADica;
    } casos[] = {
        {"free to grow", QSizePolicy::Preferred, kAltura, false},
        {"no taller than its hint", QSizePolicy::Maximum, kAlturaDaDica, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QWidget janela;
        new QHBoxLayout(&janela);
        ListaSobDemanda *l = lista(&janela);
        janela.findChild<QScrollArea *>()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ListaSobDemanda::Linhas linhas = linhasDaLista(l, kLinhas);
        linhas.altura = [](int, int) { return kAltura; };
        // Measured and laid out first with no widgets, as a board's columns open.
        linhas.widget = nullptr;
        l->definir(linhas);
        janela.resize(300, 500);
        janela.show();
        ASSERT_TRUE(ateQue([&] { return l->width() > 0 && !l->medindo(); }));
        std::vector<int> larguras;
        int dicas = 0;
        std::vector<QWidget *> construidas;
        linhas.widget = [&](int) -> QWidget * {
            auto *w = new Linha(larguras, dicas, l);
            QSizePolicy politica(QSizePolicy::Preferred, c.vertical);
            politica.setHeightForWidth(true);
            w->setSizePolicy(politica);
            construidas.push_back(w);
            return w;
        };
        l->definir(linhas);
        ASSERT_GT(construidas.size(), 1u);
        ASSERT_FALSE(larguras.empty());
        for (const int pedida : larguras)
            EXPECT_EQ(pedida, l->width());
        for (QWidget *w : construidas)
            EXPECT_EQ(w->height(), c.alturaColocada);
        EXPECT_EQ(dicas > 0, c.leADica) << dicas;
    }
}
