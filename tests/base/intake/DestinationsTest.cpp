#include "base/intake/Destinations.h"

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "support/TestHome.h"

TEST(DestinationsTest, NormalizarProjetoFoldsVariantsOfTheFallbackOnly)
{
    struct Case
    {
        const char *name;
        const char *fallback;
        const char *expected;
    };
    const Case cases[] = {
        {"varnel", "Varnel", "Varnel"},
        {"VARNEL", "Varnel", "Varnel"},
        {"Varnel-2", "Varnel", "Varnel"},
        {"varnel-api-x", "Varnel", "Varnel"},
        {"Varnelx", "Varnel", "Varnelx"},
        {"site", "Varnel", "site"},
        {"Ação", "ação", "ação"},
        {"varnel", "", "varnel"},
        {"", "Varnel", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Destinations::normalizarProjeto(QString::fromUtf8(c.name),
                                                  QString::fromUtf8(c.fallback)),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(HomeTest, ResolveFallbackPicksTheDestinationTheDefaultNameStandsFor)
{
    const QList<Destination> both{{QStringLiteral("varnel-1"), QStringLiteral("a"), std::nullopt},
                                  {QStringLiteral("Varnel"), QStringLiteral("b"), std::nullopt}};
    EXPECT_EQ(Destinations::resolveFallback(QString(), both), QStringLiteral("Sem projeto"));
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("Varnel"), both),
              QStringLiteral("Varnel"));
    // Two candidates and no live session with a channel: the first one.
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("var"), both),
              QStringLiteral("varnel-1"));
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("var"), both.mid(1)),
              QStringLiteral("Varnel"));
    EXPECT_EQ(Destinations::resolveFallback(QStringLiteral("outro"), both),
              QStringLiteral("outro"));
}
