#include "base/core/Collation.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "base/core/Dobra.h"

namespace {

// Names whose order turns on runs of digits (leading zeros, a name that starts or ends with
// them, digits of another script), case, accents, punctuation and spaces the collator may
// ignore, and the empty name: every pair keyed as the comparison over the texts orders it.
TEST(CollationTest, KeyedNamesOrderAsTheirTextsDo)
{
    const QStringList nomes{QString(),
                            QStringLiteral("a"),
                            QStringLiteral("A"),
                            QStringLiteral("á"),
                            QStringLiteral("a2"),
                            QStringLiteral("a02"),
                            QStringLiteral("a10"),
                            QStringLiteral("a010"),
                            QStringLiteral("A2"),
                            QStringLiteral("á2"),
                            QStringLiteral("2"),
                            QStringLiteral("02"),
                            QStringLiteral("0"),
                            QStringLiteral("00"),
                            QStringLiteral("10a"),
                            QStringLiteral("a b"),
                            QStringLiteral("a-b"),
                            QStringLiteral("a.1"),
                            QStringLiteral(" a"),
                            QStringLiteral("-"),
                            QStringLiteral("1-"),
                            QStringLiteral("x1y2"),
                            QStringLiteral("x1y10"),
                            QStringLiteral("x01y2"),
                            QStringLiteral("Obra 12"),
                            QStringLiteral("obra 12"),
                            QStringLiteral("Obra  12"),
                            QStringLiteral("Obra 12b"),
                            QStringLiteral("Reforma da casa 3"),
                            QStringLiteral("Ação"),
                            QStringLiteral("acao"),
                            QStringLiteral("ação 7"),
                            QStringLiteral("\u0661\u0662"),
                            QStringLiteral("a\u0662"),
                            QStringLiteral("Zebra"),
                            QStringLiteral("zebra")};
    const QCollator comparador = Utils::Strings::comparadorNatural();
    std::vector<Utils::Strings::ChaveNatural> chaves;
    for (const QString &n : nomes)
        chaves.push_back(Utils::Strings::chaveNatural(Dobra::simples(n), comparador));
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        for (qsizetype j = 0; j < nomes.size(); ++j) {
            const QString &a = nomes.at(i);
            const QString &b = nomes.at(j);
            EXPECT_EQ(Utils::Strings::naturalLessChaves(
                          a, b, chaves[size_t(i)], chaves[size_t(j)], comparador),
                      Utils::Strings::naturalLessDobrados(
                          a, b, Dobra::simples(a), Dobra::simples(b), comparador))
                << a.toStdString() << " / " << b.toStdString();
        }
    }
    // And the order itself, as a person reads it.
    EXPECT_TRUE(
        Utils::Strings::naturalLessChaves(nomes[4], nomes[6], chaves[4], chaves[6], comparador));
    EXPECT_FALSE(
        Utils::Strings::naturalLessChaves(nomes[6], nomes[4], chaves[6], chaves[4], comparador));
}

// The order itself, the same through the comparison of names and through their keys: runs of
// digits by value, leading zeros and letter case only as the last word, accents after the plain
// letter, a name before the longer name it starts, the empty name first.
TEST(CollationTest, NamesAndTheirKeysOrderAsAPersonReadsThem)
{
    const struct
    {
        const char *a;
        const char *b;
        bool antes;
        bool depois;
    } casos[] = {
        {"a2", "a10", true, false},
        {"2", "10", true, false},
        {"x1y2", "x1y10", true, false},
        {"x01y2", "x1y10", true, false},
        {"a02", "a2", true, false},
        {"a010", "a10", true, false},
        {"0", "00", true, false},
        {"a", "A", false, false},
        {"Zebra", "zebra", false, false},
        {"a", "á", true, false},
        {"acao", "Ação", true, false},
        {"á2", "a10", true, false},
        {"a", "a2", true, false},
        {"obra", "obra 12", true, false},
        {"10a", "a", true, false},
        {"", "a", true, false},
        {"", "0", true, false},
        {"", "", false, false},
        {"Obra 12", "obra 12", false, false},
    };
    const QCollator comparador = Utils::Strings::comparadorNatural();
    for (const auto &c : casos) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        SCOPED_TRACE(a.toStdString() + " / " + b.toStdString());
        EXPECT_EQ(Utils::Strings::naturalLess(a, b), c.antes);
        EXPECT_EQ(Utils::Strings::naturalLess(b, a), c.depois);
        const auto x = Utils::Strings::chaveNatural(Dobra::simples(a), comparador);
        const auto y = Utils::Strings::chaveNatural(Dobra::simples(b), comparador);
        EXPECT_EQ(Utils::Strings::naturalLessChaves(a, b, x, y, comparador), c.antes);
        EXPECT_EQ(Utils::Strings::naturalLessChaves(b, a, y, x, comparador), c.depois);
    }
}

} // namespace
