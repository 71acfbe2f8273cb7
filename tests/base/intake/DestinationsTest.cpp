#include "base/intake/Destinations.h"

#include <gtest/gtest.h>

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
