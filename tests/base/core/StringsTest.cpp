#include "base/core/Strings.h"

#include <gtest/gtest.h>

namespace {

TEST(Strings, DecimalComPontoKeepsTheDigitsAskedAndMarksWholeNumbers)
{
    const struct
    {
        double valor;
        int digitos;
        const char *texto;
    } casos[] = {
        {48000, 12, "48000.0"},
        {0, 15, "0.0"},
        {2.5, 15, "2.5"},
        {1.0 / 3, 12, "0.333333333333"},
        {1.0 / 3, 15, "0.333333333333333"},
        // An exponent reads back as a double already.
        {1e20, 12, "1e+20"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(Utils::Strings::decimalComPonto(caso.valor, caso.digitos),
                  QString::fromLatin1(caso.texto));
    }
}

TEST(Strings, ValorHexOfAUtf16CharacterReadsAsciiDigitsOnly)
{
    const struct
    {
        char16_t c;
        int valor;
    } casos[] = {
        {u'0', 0},
        {u'9', 9},
        {u'a', 10},
        {u'F', 15},
        {u'g', -1},
        // Beyond ASCII nothing is a digit, not even what truncates to one.
        {u'\u0130', -1},
        {u'\uFF10', -1},
        {u'\u00E1', -1},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(int(caso.c));
        EXPECT_EQ(Utils::Strings::valorHex(QChar(caso.c)), caso.valor);
    }
}

} // namespace
