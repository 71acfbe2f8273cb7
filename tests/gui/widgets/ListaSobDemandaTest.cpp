#include "gui/widgets/ListaSobDemanda.h"

#include <algorithm>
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
