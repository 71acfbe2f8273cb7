#include "base/core/Dobra.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// The rule as it was first written, one character at a time through the whole normalisation:
// the folding's shortcuts must give exactly this, positions included.
Dobra::Texto dobraDeReferencia(const QString &texto)
{
    Dobra::Texto out;
    const QLocale locale;
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype inicio = i;
        const char32_t cp = QChar::isHighSurrogate(texto.at(i).unicode()) && i + 1 < texto.size()
                                    && QChar::isLowSurrogate(texto.at(i + 1).unicode())
                                ? QChar::surrogateToUcs4(texto.at(i), texto.at(i + 1))
                                : texto.at(i).unicode();
        i += QChar::requiresSurrogates(cp) ? 2 : 1;
        const QString decomposto
            = texto.mid(inicio, i - inicio).normalized(QString::NormalizationForm_KD);
        QString base;
        for (const QChar c : decomposto) {
            const QChar::Category cat = c.category();
            if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing
                || cat == QChar::Mark_SpacingCombining)
                continue;
            base.append(c);
        }
        base = locale.toLower(base);
        out.dobrado.append(base);
        for (qsizetype k = 0; k < base.size(); ++k) {
            out.origem.append(inicio);
            out.fim.append(i);
        }
    }
    return out;
}

QList<QString> casosDificeis()
{
    QList<QString> casos = {
        QString(),
        QStringLiteral("texto simples, sem nada: 123 [ok] ~!"),
        QStringLiteral("Ação, ORÇAMENTO e Revisão"),
        // Combining marks after a plain letter, and a lone one at the start.
        QStringLiteral("e\u0301 a\u0300\u0323 \u0301x"),
        QStringLiteral("Straße GROSS ẞ"),
        QStringLiteral("ﬁm ﬂor Ǆ ǅ ǆ Ĳ"),
        QStringLiteral("ＡＢＣ ｱｲｳ Ⅻ ① ² ½ ™"),
        QStringLiteral("İstanbul ıi ΣΟΦΙΑ σοφία ς"),
        QStringLiteral("Tiếng Việt Ệ ǖ"),
        QStringLiteral("漢字かなカナ 한국어"),
        QStringLiteral("👍🏽 👨‍👩‍👧 🇧🇷 ❤️ x"),
        QStringLiteral("ﺍﻟﻌﺮﺑﻴﺔ مَرْحَبًا שָׁלוֹם"),
        QStringLiteral("tab\tline\nCR\r nbsp\u00a0zw\u200bj"),
        // Lone surrogates stay as they are.
        QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00) + QStringLiteral("B")
            + QChar(0xD83D),
        QStringLiteral("Relatório de Vendas — ÁÉÍÓÚ àèìòù âêîôû ãõ ç Ñ ü ").repeated(40),
        // Folds longer than their character, many times over in one text.
        QStringLiteral("ﬁ").repeated(50) + QStringLiteral("Ǆx ﬂ"),
    };
    // A unit at each end of what folds to itself, at every place of a plain run: the runs are
    // scanned several units at a time.
    for (const QChar c : {QChar(u'@'), QChar(u'A'), QChar(u'Z'), QChar(u'['), QChar(0x7F),
                          QChar(0x80), QChar(u'é'), QChar(0xFFFF)}) {
        for (qsizetype em = 0; em < 20; ++em) {
            QString texto = QStringLiteral("abcdefghij0123456789");
            texto[em] = c;
            casos.append(texto);
        }
    }
    return casos;
}

} // namespace

TEST(DobraTest, TheShortcutsFoldExactlyAsTheWholeRuleWithThePositions)
{
    for (const QString &texto : casosDificeis()) {
        SCOPED_TRACE(texto.left(30).toStdString());
        const Dobra::Texto esperado = dobraDeReferencia(texto);
        const Dobra::Texto obtido = Dobra::dobrar(texto);
        EXPECT_EQ(obtido.dobrado, esperado.dobrado);
        EXPECT_EQ(obtido.origem, esperado.origem);
        EXPECT_EQ(obtido.fim, esperado.fim);
        EXPECT_EQ(Dobra::simples(texto), esperado.dobrado);
    }
}

TEST(DobraTest, ALocaleChangedMidwayFoldsByTheNewLocale)
{
    const QLocale antes;
    const QString texto = QStringLiteral("IRMÃ İIı Ação");
    EXPECT_EQ(Dobra::simples(texto), dobraDeReferencia(texto).dobrado);
    for (const QLocale &outro : {QLocale(QLocale::Turkish, QLocale::Turkey),
                                 QLocale(QLocale::Lithuanian),
                                 QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        QLocale::setDefault(outro);
        SCOPED_TRACE(outro.name().toStdString());
        EXPECT_EQ(Dobra::simples(texto), dobraDeReferencia(texto).dobrado);
    }
    QLocale::setDefault(antes);
}

TEST(DobraTest, OccurrencesAreFoundLooselyInTheOriginalPositions)
{
    const QString texto = QStringLiteral("O Orçamento e\u0301 👍 orcamento");
    const QList<Dobra::Achado> achados = Dobra::ocorrencias(texto, QStringLiteral("ORÇAMENTO"));
    ASSERT_EQ(achados.size(), 2);
    EXPECT_EQ(texto.mid(achados[0].inicio, achados[0].tamanho), QStringLiteral("Orçamento"));
    EXPECT_EQ(texto.mid(achados[1].inicio, achados[1].tamanho), QStringLiteral("orcamento"));
    const QList<Dobra::Achado> marca = Dobra::ocorrencias(texto, QStringLiteral("e 👍"));
    ASSERT_EQ(marca.size(), 1);
    EXPECT_EQ(texto.mid(marca[0].inicio, marca[0].tamanho), QStringLiteral("e\u0301 👍"));
    EXPECT_TRUE(Dobra::ocorrencias(texto, QString()).isEmpty());
}
