#include "base/projects/Glifos.h"

#include <gtest/gtest.h>

TEST(GlifosTest, TheStylesheetNamesEveryGlyphAndItsAliases)
{
    const QString folha = QStringLiteral(R"(/* a comment */
.fa-glass:before {
  content: "\f000";
}
.fa-remove:before,
.fa-close:before,
.fa-times:before {
  content: "\f00d";
}
.fa-spin {
  animation: fa-spin 2s infinite linear;
}
.fa-broken:before {
  content: "\d800";
}
.fa-shopping-cart:before { content: "\f07a"; }
)");
    const QList<std::pair<QString, char32_t>> esperados{
        {QStringLiteral("glass"), 0xF000},
        {QStringLiteral("remove"), 0xF00D},
        {QStringLiteral("close"), 0xF00D},
        {QStringLiteral("times"), 0xF00D},
        {QStringLiteral("shopping-cart"), 0xF07A},
    };
    EXPECT_EQ(Glifos::nomesDaFolha(folha), esperados);
    EXPECT_TRUE(Glifos::nomesDaFolha(QString()).isEmpty());
}

// The installed icon font's own stylesheet: a glyph's name draws as its character, and a
// character or an emoji as itself.
TEST(GlifosTest, AStoredIconDrawsAsItsGlyph)
{
    const QString carrinho = QString(QChar(0xF07A));
    const struct
    {
        QString icone;
        QString glifo;
    } casos[] = {
        {QStringLiteral("shopping-cart"), carrinho},
        {QStringLiteral("fa-shopping-cart"), carrinho},
        {QStringLiteral("fa fa-shopping-cart"), carrinho},
        {QStringLiteral(" Shopping Cart "), carrinho},
        {QStringLiteral("automobile"), QString(QChar(0xF1B9))},
        {QString(QChar(0xF0AE)), QString(QChar(0xF0AE))},
        {QStringLiteral("☕"), QStringLiteral("☕")},
        {QStringLiteral("👩‍💻"), QStringLiteral("👩‍💻")},
        {QStringLiteral("X"), QStringLiteral("X")},
        {QStringLiteral("no-such-glyph"), QString()},
        {QStringLiteral("ab"), QString()},
        {QString(), QString()},
        {QStringLiteral("   "), QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.icone.toStdString());
        EXPECT_EQ(Glifos::glifoDoIcone(c.icone), c.glifo);
    }
}
