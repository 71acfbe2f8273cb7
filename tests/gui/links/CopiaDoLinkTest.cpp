#include "gui/links/CopiaDoLink.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "support/TestHome.h"

TEST_F(HomeTest, CopyingALinkLeavesOnlyItsTextOnTheClipboard)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
    const QString link = QStringLiteral("quenvar://thread/abcd-1f2e");
    EXPECT_EQ(Links::copiar(link), QStringLiteral("Link copiado: quenvar://thread/abcd-1f2e"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), link);
}
