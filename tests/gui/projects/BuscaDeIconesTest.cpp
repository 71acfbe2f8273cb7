#include "gui/projects/BuscaDeIcones.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "base/projects/ListaDeProjetos.h"
#include "support/TestHome.h"

namespace {

class BuscaDeIconesTest : public HomeTest
{
protected:
    BuscaDeIconesTest()
    {
        ListaDeProjetos::redefinirParaTeste();
        // 450 glyphs named "item N", and one "casa" glyph.
        QByteArray linhas = "f015\tfa\thome\n";
        for (int i = 0; i < 450; ++i)
            linhas += QByteArray::number(0xE000 + i, 16) + "\tmd\titem " + QByteArray::number(i)
                      + "\n";
        home.write(QStringLiteral("glifos.tsv"), linhas);
        Glifos::redefinirParaTeste(home.file(QStringLiteral("glifos.tsv")),
                                   [](char32_t) { return true; });
        busca = std::make_unique<BuscaDeIcones>(
            BuscaDeIcones::Escolhido{[this] { return escolhido; },
                                     [this](const QString &t) {
                                         escolhido = t;
                                         eventos.append(QStringLiteral("escreveu ") + t);
                                     }},
            [this] { eventos.append(QStringLiteral("fechou")); });
        busca->show();
        QApplication::processEvents();
    }
    ~BuscaDeIconesTest() override { Glifos::redefinirParaTeste(); }

    void digitar(const QString &texto)
    {
        busca->campo()->clear();
        QTest::keyClicks(busca->campo(), texto);
        QApplication::processEvents();
    }
    QString status() const { return busca->findChild<QLabel *>(QStringLiteral("status"))->text(); }

    QString escolhido = QStringLiteral("x");
    QStringList eventos;
    std::unique_ptr<BuscaDeIcones> busca;
};

} // namespace

TEST_F(BuscaDeIconesTest, BlankSearchShowsTheShowcaseWithTheCatalogueSize)
{
    EXPECT_EQ(busca->resultados(), Glifos::vitrine());
    EXPECT_EQ(status(), QStringLiteral("451 ícones — digite para procurar"));
    EXPECT_EQ(busca->width(), 340);
    // The grid draws its cells: the picture differs from an empty grid's.
    auto *grade = busca->findChild<QScrollArea *>(QStringLiteral("grade"));
    const QImage cheia = grade->viewport()->grab().toImage();
    digitar(QStringLiteral("zzz"));
    EXPECT_TRUE(busca->resultados().isEmpty());
    EXPECT_EQ(status(), QStringLiteral("nada com esse nome"));
    EXPECT_NE(grade->viewport()->grab().toImage(), cheia);
    QTest::keyClick(busca->campo(), Qt::Key_Return);
    EXPECT_TRUE(eventos.isEmpty());
}

TEST_F(BuscaDeIconesTest, ManyMatchesStopAtFourHundredAndReturnTakesTheFirst)
{
    digitar(QStringLiteral("item"));
    ASSERT_EQ(busca->resultados().size(), 400);
    EXPECT_EQ(status(), QStringLiteral("400 encontrados"));
    EXPECT_TRUE(busca->findChild<QToolButton *>(QStringLiteral("limpar"))->isVisible());
    const QString primeiro = busca->resultados().first().caractere;
    QTest::keyClick(busca->campo(), Qt::Key_Return);
    EXPECT_EQ(eventos,
              (QStringList{QStringLiteral("escreveu ") + primeiro, QStringLiteral("fechou")}));

    // Portuguese words reach the English names.
    digitar(QStringLiteral("Casa"));
    ASSERT_EQ(busca->resultados().size(), 1);
    EXPECT_EQ(busca->resultados().first().nome, QStringLiteral("home"));
}

TEST_F(BuscaDeIconesTest, LettingTheNameChooseWritesTheEmptyTextThenCloses)
{
    busca->findChild<QPushButton *>(QStringLiteral("porMim"))->click();
    EXPECT_EQ(escolhido, QString());
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("escreveu "), QStringLiteral("fechou")}));
}

TEST_F(BuscaDeIconesTest, TheGlyphUnderThePointerNamesItselfInTheFooter)
{
    const Glifos::Glifo a = busca->resultados().at(0);
    const Glifos::Glifo b = busca->resultados().at(1);
    busca->entrou(a);
    EXPECT_EQ(status(), QStringLiteral("home · fa"));
    busca->entrou(b);
    // A late leave of the first cell keeps the second.
    busca->saiu(a);
    EXPECT_EQ(status(), BuscaDeIcones::descricao(b));
    busca->saiu(b);
    EXPECT_EQ(status(), QStringLiteral("451 ícones — digite para procurar"));
    EXPECT_EQ(BuscaDeIcones::descricao({QStringLiteral("☕"), {}, {}}), QStringLiteral("☕"));
}
