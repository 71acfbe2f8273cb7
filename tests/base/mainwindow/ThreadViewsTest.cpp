#include <gtest/gtest.h>

#include "base/mainwindow/ModelFixture.h"

using Threads::demanda;
using Threads::thread;

TEST(ThreadViewsTest, SummaryAndStateOfAThread)
{
    TestHome home;
    const ThreadDeDemandas vazia = thread(QStringLiteral("v-0001"));
    EXPECT_EQ(vazia.situacao(), EstadoDemanda::aprovado);
    EXPECT_EQ(vazia.resumo(), QStringLiteral("0 demandas"));
    EXPECT_EQ(vazia.ultima(), std::nullopt);

    const ThreadDeDemandas ativa
        = thread(QStringLiteral("a-0001"),
                 QStringLiteral("Site"),
                 {demanda(QStringLiteral("r1"), QStringLiteral("a"), EstadoDemanda::emRevisao),
                  demanda(QStringLiteral("r2"), QStringLiteral("b"), EstadoDemanda::aguardando),
                  demanda(QStringLiteral("r3"), QStringLiteral("c"), EstadoDemanda::aguardando)});
    EXPECT_EQ(ativa.resumo(), QStringLiteral("3 demandas · 1 aguardando você · 2 em execução"));
    EXPECT_EQ(ativa.situacao(), EstadoDemanda::emRevisao);

    // An archived root leaves its reply active; depths follow the tree.
    Demanda raiz = demanda(QStringLiteral("r1"));
    raiz.arquivada = true;
    Demanda resposta = demanda(QStringLiteral("r1.1"));
    resposta.filhos = {demanda(QStringLiteral("r1.1.1"))};
    raiz.filhos = {resposta};
    const ThreadDeDemandas arvore = thread(
        QStringLiteral("t-0001"), QStringLiteral("Site"), {raiz, demanda(QStringLiteral("r2"))});
    QList<int> niveis;
    for (const Demanda::NoNivel &no : arvore.emOrdem())
        niveis.append(no.nivel);
    EXPECT_EQ(niveis, (QList<int>{0, 1, 2, 0}));
    EXPECT_EQ(arvore.ativas().size(), 3);
}
