#include "base/report/Destaque.h"

#include <gtest/gtest.h>

TEST(Destaque, LinksEmOrdemComRepetidos)
{
    EXPECT_EQ(Destaque::links("a https://x.com/p. e (quenvar://t/1) e \"https://x.com/p\"; fim"),
              (QStringList{"https://x.com/p", "quenvar://t/1", "https://x.com/p"}));
    EXPECT_EQ(Destaque::links("[r](obsidian://open?v=a)`"), (QStringList{"obsidian://open?v=a"}));
    EXPECT_TRUE(Destaque::links("sem endereço: a:/b").isEmpty());
}
