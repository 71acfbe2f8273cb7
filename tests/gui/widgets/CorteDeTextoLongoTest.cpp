#include "gui/widgets/CorteDeTextoLongo.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

namespace {

QString repetido(const QString &pedaco, qsizetype tamanho)
{
    QString texto;
    while (texto.size() < tamanho)
        texto += pedaco;
    return texto.left(tamanho);
}

// The cut of a long text is the metrics' own cut of the whole text, for every mode, width and
// font: plain descriptions, texts whose characters are too narrow for the pieces first kept,
// texts that fit, and texts another script, a mark that turns the line, a line break or a
// character from another face put out of the short way, anywhere in them.
TEST(CorteDeTextoLongoTest, ItCutsAsTheMetricsCutTheWholeText)
{
    const QString descricao = repetido(
        QStringLiteral(
            "Acompanhar o orçamento da obra, falar com o fornecedor de Análise e revisar "
            "a planilha de custos da fase 12. "),
        2000);
    const QString meio = descricao.left(1000);
    const QStringList textos{
        descricao,
        descricao.left(700),
        descricao.left(420),
        repetido(QStringLiteral("il.|:' "), 1800),
        repetido(QStringLiteral("WMW "), 1500),
        QStringLiteral("Reforma cozinha 12"),
        meio + QStringLiteral("مرحبا بالعالم") + meio,
        QStringLiteral("مرحبا بالعالم ") + descricao,
        descricao + QStringLiteral(" \u202Eao contrário"),
        // A left-to-right mark the cut leaves out is kept after the ellipsis (or before it, for
        // a cut at the start), from the end, the middle or the start of the text.
        descricao + QChar(0x200e),
        meio + QChar(0x200e) + meio,
        QChar(0x200e) + descricao,
        meio + QStringLiteral("\nsegunda linha ") + meio,
        meio + QStringLiteral(" Festa 🎉 casamento ") + meio,
        meio + QStringLiteral(" 日本への旅行 ") + meio,
        meio + QStringLiteral(" ~/projetos/análise — “dados” · ffi fl ") + meio,
        descricao.left(1500) + QStringLiteral("\u00ADparte\u200Bjunta") + descricao.left(500),
        QString(),
        // Pieces sized by the average character fall short where the shown end is narrow, at
        // one end or both, and a cut of the middle keeps as many characters of a wide end as
        // of a narrow one.
        repetido(QStringLiteral("il.|"), 500) + descricao,
        repetido(QStringLiteral("WMW@"), 600) + repetido(QStringLiteral("il.:"), 900),
        repetido(QStringLiteral("il.:"), 900) + repetido(QStringLiteral("WMW@"), 600),
        // An ellipsis of the text's own beside the one the cut puts in.
        repetido(QStringLiteral("etc… e mais… "), 1900),
        repetido(QStringLiteral("…"), 1500),
        // Combining marks, a tab, another right-to-left script and signs from other faces.
        repetido(QStringLiteral("ac\u0327a\u0303o e\u0301 "), 1600),
        meio + QStringLiteral("\tcoluna ") + meio,
        descricao.left(900) + QStringLiteral(" שלום עולם ") + descricao.left(900),
        repetido(QStringLiteral("🎉 festa ✨ "), 1200),
        repetido(QStringLiteral("全角の文字 "), 1200),
    };
    QFont pequeno;
    pequeno.setPointSizeF(11.5);
    QFont medio;
    medio.setPointSizeF(14);
    medio.setWeight(QFont::Medium);
    // Characters of a pixel or two: the pieces kept may fit where the whole text does not.
    QFont minimo;
    minimo.setPixelSize(3);
    // Advances the average character does not tell: the same width for every letter, and
    // room added between letters and words.
    QFont fixa(QStringLiteral("monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    fixa.setPointSizeF(10);
    QFont espacada = pequeno;
    espacada.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    espacada.setWordSpacing(6);
    for (const QFont &fonte : {pequeno, medio, minimo, fixa, espacada}) {
        const QFontMetrics metricas(fonte);
        for (const Qt::TextElideMode modo : {Qt::ElideRight, Qt::ElideMiddle, Qt::ElideLeft}) {
            for (const int largura : {0, 8, 37, 120, 255, 452, 777, 1400, 6000}) {
                for (const QString &texto : textos) {
                    SCOPED_TRACE(testing::Message()
                                 << texto.left(24).toStdString() << "… (" << texto.size()
                                 << ") modo " << int(modo) << " largura " << largura << " "
                                 << fonte.toString().toStdString());
                    EXPECT_EQ(CorteDeTextoLongo::cortado(metricas, fonte, texto, modo, largura),
                              metricas.elidedText(texto, modo, largura));
                }
            }
        }
    }
}

// Plain letters, digits and signs the face has make one line of it; a line break, a tab, another
// script, half a surrogate pair or a character the face lacks do not, wherever they are. Of
// those lines, one with a mark or an embedding that turns it is not left to right. Each answer
// is the same when asked again, the characters then known.
TEST(CorteDeTextoLongoTest, ItTellsALineOfTheFirstFace)
{
    QFont fonte;
    fonte.setPointSizeF(11.5);
    struct Caso
    {
        QString texto;
        bool umaLinha;
        bool daEsquerda;
    };
    const Caso casos[] = {
        {QStringLiteral("Reforma cozinha 12 · ação — “dados” ~/projetos"), true, true},
        {QString(), true, true},
        {QStringLiteral("primeira linha\nsegunda"), false, false},
        {QStringLiteral("coluna\tcoluna"), false, false},
        {QStringLiteral("Привет мир"), false, false},
        {QStringLiteral("ação مرحبا"), false, false},
        {QStringLiteral("fim\u2028"), false, false},
        {QStringLiteral("controle \u0085"), false, false},
        {QStringLiteral("volta \u200F aqui"), true, false},
        {QStringLiteral("x\u202Ey"), true, false},
        {QStringLiteral("festa 🎉"), false, false},
        {QStringLiteral("meio ") + QChar(0xd83c) + QStringLiteral(" par"), false, false},
        {QStringLiteral("fim ") + QChar(0xdf89), false, false},
    };
    for (int vez = 0; vez < 2; ++vez) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.texto.toStdString());
            EXPECT_EQ(CorteDeTextoLongo::umaLinhaNaPrimeiraFace(c.texto, fonte), c.umaLinha);
            EXPECT_EQ(CorteDeTextoLongo::umaLinhaDaEsquerdaNaPrimeiraFace(c.texto, fonte),
                      c.daEsquerda);
        }
    }
}

} // namespace
