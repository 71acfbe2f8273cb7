#include "base/core/ProcuraNoTexto.h"

#include <algorithm>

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
    // Reading ASCII case away sets only a letter's case bit: a capital needle, and signs that
    // differ in that bit alone, are found nowhere they are not.
    EXPECT_TRUE(ProcuraNoTexto(QStringLiteral("ab")).emUtf8SemCaixaAscii("xAB"));
    EXPECT_FALSE(ProcuraNoTexto(QStringLiteral("AB")).emUtf8SemCaixaAscii("xAB"));
    EXPECT_FALSE(ProcuraNoTexto(QStringLiteral("{")).emUtf8SemCaixaAscii("[["));
    EXPECT_FALSE(ProcuraNoTexto(QStringLiteral("`")).emUtf8SemCaixaAscii("@@"));
    EXPECT_TRUE(ProcuraNoTexto(QStringLiteral("ç")).emUtf8SemCaixaAscii("a\xc3\xa7"));
    EXPECT_FALSE(ProcuraNoTexto(QStringLiteral("ç")).emUtf8SemCaixaAscii("a\xc3\x87"));
}

// Texts long enough to be read several places a step, the needle at every place of them, at
// the last place a step reads and past it, and needles of the text's characters that it does
// not hold: the answer is the plain one's wherever the needle lies, for the text's start too,
// in UTF-16 and, for a text of Latin-1 characters, in its Latin-1 copy.
TEST(ProcuraNoTextoTest, AnswersAsThePlainSearchAtEveryPlace)
{
    // Letters of every rarity and an accented one; the first also one whose bytes are two
    // letters, and so no Latin-1 copy.
    const QStringList alfabetos{QStringLiteral("ae fzã") + QChar(0x6661),
                                QStringLiteral("ae fzãç")};
    QStringList palheiros;
    for (const QString &letras : alfabetos) {
        for (int tamanho = 0; tamanho <= 40; tamanho += 3) {
            QString texto;
            for (int i = 0; i < tamanho; ++i)
                texto.append(letras.at((i * 5 + i / 3) % letras.size()));
            palheiros.append(texto);
        }
    }
    palheiros.append(QString(37, QLatin1Char('a')) + QStringLiteral("ab"));
    int emLatin1 = 0;
    for (const QString &palheiro : std::as_const(palheiros)) {
        QStringList agulhas{QStringLiteral("zz"),
                            QStringLiteral("aab"),
                            QStringLiteral("fa"),
                            QString(QChar(0x6661))};
        for (qsizetype de = 0; de < palheiro.size(); ++de) {
            for (qsizetype n = 1; n <= 9 && de + n <= palheiro.size(); n += 2) {
                const QString parte = palheiro.mid(de, n);
                agulhas.append(parte);
                // The same with its last character changed: most often found nowhere.
                agulhas.append(parte.left(n - 1) + QChar(parte.back().unicode() ^ 1));
            }
        }
        const bool latin1 = std::all_of(
            palheiro.cbegin(), palheiro.cend(), [](QChar c) { return c.unicode() <= 0xff; });
        const QByteArray copia = palheiro.toLatin1();
        // The same text with every other ASCII letter a capital, in UTF-8: searched with ASCII
        // case read away, it holds what the small-letter text holds.
        QString misto = palheiro;
        for (qsizetype i = 1; i < misto.size(); i += 2) {
            if (misto.at(i) >= QLatin1Char('a') && misto.at(i) <= QLatin1Char('z'))
                misto[i] = misto.at(i).toUpper();
        }
        const QByteArray utf8 = misto.toUtf8();
        for (const QString &agulha : std::as_const(agulhas)) {
            SCOPED_TRACE((palheiro + QStringLiteral(" / ") + agulha).toStdString());
            const ProcuraNoTexto procura(agulha);
            ASSERT_EQ(procura.em(palheiro), palheiro.contains(agulha));
            ASSERT_EQ(procura.noInicio(palheiro), palheiro.startsWith(agulha));
            ASSERT_EQ(procura.emUtf8SemCaixaAscii(utf8), palheiro.contains(agulha));
            if (latin1) {
                ASSERT_EQ(procura.em(QLatin1StringView(copia)), palheiro.contains(agulha));
                ASSERT_EQ(procura.noInicio(QLatin1StringView(copia)), palheiro.startsWith(agulha));
                ++emLatin1;
            }
        }
    }
    EXPECT_GT(emLatin1, 500);
}
