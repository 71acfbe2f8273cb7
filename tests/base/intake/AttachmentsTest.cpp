#include "base/intake/Attachments.h"

#include <gtest/gtest.h>

TEST(AttachmentsTest, PromptBlockListsThePathsWithoutAFinalLineFeed)
{
    EXPECT_EQ(Attachments::promptBlock({}), QString());
    EXPECT_EQ(Attachments::promptBlock({QUrl::fromLocalFile(QStringLiteral("/tmp/nota.pdf")),
                                        QUrl::fromLocalFile(QStringLiteral("/tmp/a b/ç.png"))}),
              QStringLiteral("\n\nArquivos anexados (leia-os antes de responder):\n"
                             "- /tmp/nota.pdf\n- /tmp/a b/ç.png"));
}
