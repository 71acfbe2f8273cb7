#include "base/core/ProcuraNoTexto.h"

#include <gtest/gtest.h>

// The jumping search answers what the plain one does, including where a byte of the rare
// character lies in the wrong half of a unit.
TEST(ProcuraNoTextoTest, AnswersAsThePlainSearch)
{
    struct Caso
    {
        QString palheiro;
        QString agulha;
    };
    const QList<Caso> casos{
        {QStringLiteral("reforma da cozinha"), QStringLiteral("cozinha")},
        {QStringLiteral("reforma da cozinha"), QStringLiteral("cozinhas")},
        {QStringLiteral("reforma da cozinha"), QStringLiteral("reforma")},
        {QStringLiteral("reforma da cozinha"), QStringLiteral("a")},
        {QStringLiteral("reforma da cozinha"), QString()},
        {QString(), QStringLiteral("a")},
        {QStringLiteral("ab"), QStringLiteral("abc")},
        {QStringLiteral("ab"), QStringLiteral("ab")},
        // U+6661's high byte is 'f': a memchr hit there is in the wrong half.
        {QString(QChar(0x6661)) + QStringLiteral("x"), QStringLiteral("f")},
        {QString(QChar(0x6661)) + QStringLiteral("fx"), QStringLiteral("fx")},
        {QStringLiteral("ação 12"), QStringLiteral("ão 1")},
        {QStringLiteral("ação 12"), QStringLiteral("ao 1")},
        {QStringLiteral("aaaaaaaaab"), QStringLiteral("aab")},
        {QStringLiteral("xyz"), QStringLiteral("z")},
        {QStringLiteral("xyz"), QStringLiteral("Z")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.palheiro + QStringLiteral(" / ") + c.agulha).toStdString());
        EXPECT_EQ(ProcuraNoTexto(c.agulha).em(c.palheiro), c.palheiro.contains(c.agulha));
    }
}
