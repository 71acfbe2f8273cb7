#include "base/core/EmPedacos.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

// Every position is done once, in pieces that keep their numbers, whatever the count.
TEST(EmPedacosTest, DoesEachPositionOnce)
{
    struct Caso
    {
        qsizetype n;
        qsizetype tamanho;
        qsizetype pedacos;
    };
    for (const Caso &c : {Caso{0, 8, 1},
                          Caso{1, 8, 1},
                          Caso{8, 8, 1},
                          Caso{9, 8, 2},
                          Caso{1000, 7, 143},
                          Caso{5000, 256, 20}}) {
        SCOPED_TRACE(c.n);
        std::vector<std::atomic<int>> vezes(size_t(c.n));
        std::vector<std::atomic<int>> porPedaco(size_t(c.pedacos));
        const qsizetype feitos = Utils::Async::emPedacos(
            c.n, c.tamanho, [&](qsizetype de, qsizetype ate, qsizetype k) {
                ++porPedaco[size_t(k)];
                for (qsizetype i = de; i < ate; ++i)
                    ++vezes[size_t(i)];
            });
        EXPECT_EQ(feitos, c.pedacos);
        for (qsizetype i = 0; i < c.n; ++i)
            ASSERT_EQ(vezes[size_t(i)].load(), 1) << i;
        for (qsizetype k = 0; k < c.pedacos; ++k)
            ASSERT_EQ(porPedaco[size_t(k)].load(), 1) << k;
    }
}
