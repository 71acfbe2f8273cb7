#include "gui/tasks/ImpressaoDoChecklist.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include "base/config/Log.h"
#include "base/core/Bipe.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/TestHome.h"

namespace {

using ImpressaoDoChecklist::kUnidadesPorPonto;

class ImpressaoDoChecklistTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
    }
    void TearDown() override
    {
        Bipe::definir({});
        ImpressaoDoChecklist::setDialogoParaTeste({});
    }

    static Tarefa itemImpresso(const QString &titulo, std::optional<qint64> nivel = std::nullopt)
    {
        Tarefa t;
        t.id = Tarefa::novoId();
        t.titulo = titulo;
        t.nivel = nivel;
        t.criadaEm = QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
        return t;
    }
    static Tarefa secaoImpressa(const QString &titulo)
    {
        Tarefa t = itemImpresso(titulo);
        t.tipo = Tarefa::Tipo::cabecalho;
        return t;
    }
    // The blocks after the title and the date line.
    static QList<QTextBlock> linhasImpressas(const QTextDocument &doc)
    {
        QList<QTextBlock> out;
        for (QTextBlock b = doc.begin().next().next(); b.isValid(); b = b.next())
            out.append(b);
        return out;
    }
    static qreal pontos(qreal unidades) { return unidades / kUnidadesPorPonto; }
    // The style of the block's first piece of text.
    static QTextCharFormat formatoDe(const QTextBlock &b)
    {
        return b.begin().fragment().charFormat();
    }
    // Where the first line starts, in points.
    static qreal recuoDaPrimeira(const QTextBlock &b)
    {
        return pontos(b.blockFormat().leftMargin() + b.blockFormat().textIndent());
    }
    QString logDaImpressao() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    int bipes = 0;
};

} // namespace

TEST_F(ImpressaoDoChecklistTest, TitleDateHeadersAndTasksTakeTheirStyles)
{
    Tarefa feita = itemImpresso(QStringLiteral("Feita"));
    feita.concluidaEm = feita.criadaEm;
    feita.notas = QStringLiteral("  \n leve a nota \n");
    Tarefa branca = itemImpresso(QStringLiteral("Sem nota"));
    branca.notas = QStringLiteral(" \n\t");
    const auto doc = ImpressaoDoChecklist::texto(QStringLiteral("Casa"),
                                                 {itemImpresso(QStringLiteral("Primeira")),
                                                  secaoImpressa(QStringLiteral("Cozinha")),
                                                  feita,
                                                  branca,
                                                  secaoImpressa(QStringLiteral("Sala"))},
                                                 QDate(2025, 3, 5));
    const QTextBlock titulo = doc->begin();
    EXPECT_EQ(titulo.text(), QStringLiteral("Casa"));
    EXPECT_EQ(formatoDe(titulo).font().pixelSize(), 18 * kUnidadesPorPonto);
    EXPECT_EQ(formatoDe(titulo).font().weight(), QFont::Bold);
    EXPECT_TRUE(titulo.next().text().startsWith(QStringLiteral("Impresso em ")));
    EXPECT_TRUE(titulo.next().text().contains(QStringLiteral("25")));
    EXPECT_EQ(pontos(titulo.next().blockFormat().bottomMargin()), 14);

    const QList<QTextBlock> linhas = linhasImpressas(*doc);
    QStringList textos;
    for (const QTextBlock &b : linhas)
        textos.append(b.text());
    // Blank notes print no line; a done task keeps an empty box.
    EXPECT_EQ(textos,
              (QStringList{QStringLiteral("☐ \u2009Primeira"),
                           QStringLiteral("Cozinha"),
                           QStringLiteral("☐ \u2009Feita"),
                           QStringLiteral("leve a nota"),
                           QStringLiteral("☐ \u2009Sem nota"),
                           QStringLiteral("Sala")}));
    // The first row has no space above, later headers 12 pt, tasks none.
    EXPECT_EQ(linhas[0].blockFormat().topMargin(), 0);
    EXPECT_EQ(pontos(linhas[1].blockFormat().topMargin()), 12);
    EXPECT_EQ(formatoDe(linhas[1]).font().weight(), QFont::DemiBold);
    EXPECT_EQ(linhas[2].blockFormat().topMargin(), 0);
    EXPECT_EQ(pontos(linhas[5].blockFormat().topMargin()), 12);
    // The notes stand under the title, after the box, in grey.
    EXPECT_EQ(linhas[3].blockFormat().leftMargin(), linhas[2].blockFormat().leftMargin());
    EXPECT_EQ(linhas[3].blockFormat().textIndent(), 0);
    EXPECT_EQ(formatoDe(linhas[3]).foreground().color(), QColor::fromRgbF(0.4f, 0.4f, 0.4f));
    EXPECT_EQ(formatoDe(linhas[3]).font().pixelSize(), 9 * kUnidadesPorPonto);
    EXPECT_GT(pontos(linhas[2].blockFormat().leftMargin()), 3);
}

TEST_F(ImpressaoDoChecklistTest, LevelsIndentEighteenPointsUpToThree)
{
    const struct
    {
        std::optional<qint64> nivel;
        qreal recuo;
    } casos[] = {{std::nullopt, 0}, {-2, 0}, {0, 0}, {1, 18}, {3, 54}, {5, 54}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nivel.value_or(-99));
        const auto doc = ImpressaoDoChecklist::texto(QStringLiteral("P"),
                                                     {itemImpresso(QStringLiteral("t"), c.nivel)});
        const QTextBlock linha = linhasImpressas(*doc).value(0);
        EXPECT_NEAR(recuoDaPrimeira(linha), c.recuo, 1e-9);
        // Every line after the first starts after the box, whatever the level.
        EXPECT_NEAR(pontos(linha.blockFormat().leftMargin()),
                    c.recuo + 3
                        + pontos(QFontMetricsF(linha.begin().fragment().charFormat().font())
                                     .horizontalAdvance(QStringLiteral("☐ "))),
                    1e-6);
    }
}

TEST_F(ImpressaoDoChecklistTest, AListOfHeadersOnlyBeepsAndPrintsNothing)
{
    int dialogos = 0;
    ImpressaoDoChecklist::setDialogoParaTeste([&dialogos](QPrinter &) {
        ++dialogos;
        return false;
    });
    CaixaDeTarefas::Mapa mapa;
    mapa.insert(QStringLiteral("Só seções"), {secaoImpressa(QStringLiteral("A"))});
    ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    ImpressaoDoChecklist::imprimir(QStringLiteral("Só seções"), nullptr);
    ImpressaoDoChecklist::imprimir(QStringLiteral("Nenhum"), nullptr);
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(dialogos, 0);
    const QString log = logDaImpressao();
    EXPECT_TRUE(log.contains(QStringLiteral("impressão: Só seções não tem itens para imprimir")));
    EXPECT_TRUE(log.contains(QStringLiteral("impressão: Nenhum não tem itens para imprimir")));
}

TEST_F(ImpressaoDoChecklistTest, TwoHeadersAndThreeTasksGiveOneA4Page)
{
    CaixaDeTarefas::Mapa mapa;
    mapa.insert(QStringLiteral("Casa"),
                {secaoImpressa(QStringLiteral("Cozinha")),
                 itemImpresso(QStringLiteral("Lavar"), 1),
                 itemImpresso(QStringLiteral("Secar")),
                 secaoImpressa(QStringLiteral("Sala")),
                 itemImpresso(QStringLiteral("Varrer"))});
    ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    const QString pdf = home.file(QStringLiteral("casa.pdf"));
    ImpressaoDoChecklist::setDialogoParaTeste([&pdf](QPrinter &printer) {
        const QPageLayout pagina = printer.pageLayout();
        EXPECT_EQ(pagina.pageSize().id(), QPageSize::A4);
        EXPECT_EQ(pagina.orientation(), QPageLayout::Portrait);
        EXPECT_EQ(pagina.margins(QPageLayout::Point), QMarginsF(46, 46, 46, 46));
        EXPECT_EQ(printer.docName(), QStringLiteral("Casa"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    ImpressaoDoChecklist::imprimir(QStringLiteral("Casa"), nullptr);
    EXPECT_EQ(bipes, 0);
    EXPECT_TRUE(logDaImpressao().contains(QStringLiteral("impressão: Casa — itens: 3, A4")));
    const QByteArray bytes = home.read(QStringLiteral("casa.pdf"));
    ASSERT_TRUE(bytes.startsWith("%PDF"));
    const QString texto = QString::fromLatin1(bytes);
    EXPECT_EQ(texto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 1);
    // A4 in points.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("/MediaBox\\s*\\[0 0 595"))));
}
