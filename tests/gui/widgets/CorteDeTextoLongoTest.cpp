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

// The cut of a long text is the metrics' own cut of the whole text, for every mode and width:
// plain descriptions, texts whose characters are too narrow for the pieces kept, texts that fit,
// and texts another script, a mark that turns the line, a line break or a character from
// another face put out of the short way, anywhere in them.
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
    };
    QFont pequeno;
    pequeno.setPointSizeF(11.5);
    QFont medio;
    medio.setPointSizeF(14);
    medio.setWeight(QFont::Medium);
    // Characters of a pixel or two: the pieces kept may fit where the whole text does not.
    QFont minimo;
    minimo.setPixelSize(3);
    for (const QFont &fonte : {pequeno, medio, minimo}) {
        const QFontMetrics metricas(fonte);
        for (const Qt::TextElideMode modo : {Qt::ElideRight, Qt::ElideMiddle, Qt::ElideLeft}) {
            for (const int largura : {0, 8, 120, 452, 1400, 6000}) {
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
// script or a character the face lacks do not, wherever they are, and each answer is the same
// when asked again.
TEST(CorteDeTextoLongoTest, ItTellsALineOfTheFirstFace)
{
    QFont fonte;
    fonte.setPointSizeF(11.5);
    struct Caso
    {
        QString texto;
        bool umaLinha;
    };
    const Caso casos[] = {
        {QStringLiteral("Reforma cozinha 12 · ação — “dados” ~/projetos"), true},
        {QStringLiteral("primeira linha\nsegunda"), false},
        {QStringLiteral("coluna\tcoluna"), false},
        {QStringLiteral("Привет мир"), false},
        {QStringLiteral("ação مرحبا"), false},
        {QStringLiteral("fim\u2028"), false},
        {QStringLiteral("controle \u0085"), false},
    };
    for (int vez = 0; vez < 2; ++vez) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.texto.toStdString());
            EXPECT_EQ(CorteDeTextoLongo::umaLinhaNaPrimeiraFace(c.texto, fonte), c.umaLinha);
        }
    }
}

} // namespace
