#include "base/history/Texto.h"

#include <gtest/gtest.h>

TEST(TextoTest, PrimeirosCutsByCharactersWhateverTheirLength)
{
    const QString acento = QStringLiteral("e") + QString(20, QChar(0x0301)); // one character
    const QString bandeira = QStringLiteral("🇧🇷");                           // one character
    struct Case
    {
        QString text;
        qsizetype count;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("abc"), 5, QStringLiteral("abc")},
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc")},
        {acento.repeated(10), 3, acento.repeated(3)},
        {bandeira.repeated(50), 49, bandeira.repeated(49)},
        {QString(300, u'x') + acento, 301, QString(300, u'x') + acento},
        {QStringLiteral("abc"), 0, QString()},
        // A mark or a line feed right at the cut joins the character before it.
        {QStringLiteral("abce") + QChar(0x0301) + u'x', 4, QStringLiteral("abce") + QChar(0x0301)},
        {QStringLiteral("ab\r\ncd"), 3, QStringLiteral("ab\r\n")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Texto::primeiros(c.text, c.count), c.expected) << c.text.size() << " " << c.count;
        EXPECT_EQ(Texto::caracteres(Texto::primeiros(c.text, c.count)),
                  qMin(c.count, Texto::caracteres(c.text)));
    }
}
