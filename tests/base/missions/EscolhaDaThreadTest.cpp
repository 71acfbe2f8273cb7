#include "base/missions/EscolhaDaThread.h"

#include <gtest/gtest.h>

TEST(EscolhaDaThreadTest, TheSearchFoldsCaseAndAccentsBothWays)
{
    const QStringList nomes{
        QStringLiteral("Coração"), QStringLiteral("Loja Nova"), QStringLiteral("ACAO social")};
    EXPECT_EQ(EscolhaDaThread::projetos(nomes, QStringLiteral("CORAC")),
              QStringList{QStringLiteral("Coração")});
    EXPECT_EQ(EscolhaDaThread::projetos(nomes, QStringLiteral("  ação S\t")),
              QStringList{QStringLiteral("ACAO social")});
    EXPECT_EQ(EscolhaDaThread::projetos(nomes, QStringLiteral(" \t ")).size(), 3);
    EXPECT_TRUE(EscolhaDaThread::projetos(nomes, QStringLiteral("xyz")).isEmpty());
}

TEST(EscolhaDaThreadTest, AtMostEightProjectsInTheFileBrowsersOrder)
{
    QStringList nomes;
    for (int i = 12; i >= 1; --i)
        nomes << QStringLiteral("Obra %1").arg(i);
    nomes << QStringLiteral("casa") << QStringLiteral("Banco");
    EXPECT_EQ(
        EscolhaDaThread::projetos(nomes, QString()),
        (QStringList{"Banco", "casa", "Obra 1", "Obra 2", "Obra 3", "Obra 4", "Obra 5", "Obra 6"}));
    EXPECT_EQ(EscolhaDaThread::projetos(nomes, QStringLiteral("obra 1")),
              (QStringList{"Obra 1", "Obra 10", "Obra 11", "Obra 12"}));
}

TEST(EscolhaDaThreadTest, TheFirstTenThreadsInTheOrderGiven)
{
    QList<EscolhaDaThread::Thread> abertas;
    for (int i = 0; i < 15; ++i)
        abertas.append({QStringLiteral("t%1").arg(i), QStringLiteral("Thread %1").arg(i)});
    const auto mostradas = EscolhaDaThread::threads(abertas);
    ASSERT_EQ(mostradas.size(), 10);
    EXPECT_EQ(mostradas.first().chave, QStringLiteral("t0"));
    EXPECT_EQ(mostradas.last().chave, QStringLiteral("t9"));
}
