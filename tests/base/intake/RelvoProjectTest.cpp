#include "base/intake/RelvoProject.h"

#include <gtest/gtest.h>

TEST(RelvoProjectTest, DescriptionReadsUnderEitherKeyAndOneBadEntryEmptiesTheList)
{
    const auto list = RelvoProject::decodeList(R"([
        {"name":"A","directory":"/a","description":"da lista","about":"ignorado"},
        {"name":"B","directory":"/b","about":"do Relvo","icon":"x"},
        {"name":"C","directory":"/c","open":true,"lastActivity":0}])");
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].about, QStringLiteral("da lista"));
    EXPECT_EQ(list[1].about, QStringLiteral("do Relvo"));
    EXPECT_FALSE(list[2].about);
    EXPECT_EQ(list[2].lastActivity->toSecsSinceEpoch(), 978307200);

    for (const char *bad : {R"([{"name":"A","directory":"/a"},{"name":"B"}])",
                            R"([{"name":"A","directory":"/a","about":3}])",
                            R"([{"name":"A","directory":"/a","lastActivity":"2024-01-01"}])"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(RelvoProject::decodeList(bad).isEmpty());
    }
}
