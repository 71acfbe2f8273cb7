#include "gui/tasks/MigrarTarefa.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "gui/mainwindow/AdotanteDeTeste.h"
#include "support/TestHome.h"

class MigrarTarefaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        popover = std::make_unique<MigrarTarefa>(modelo, QStringLiteral("tar-1"), [this] {
            ++leituras;
            return projetos;
        });
        popover->setAgendar([this](int ms, std::function<void()> f) {
            esperas.append(ms);
            adiados.append(std::move(f));
        });
        popover->show();
    }
    void picker()
    {
        QTest::keyClick(popover.get(), Qt::Key_P);
        for (const auto &f : std::exchange(adiados, {}))
            f();
    }

    AdotanteDeTeste modelo;
    QStringList projetos{QStringLiteral("São Paulo"),
                         QStringLiteral("Web"),
                         QStringLiteral("webapp"),
                         QStringLiteral("Outro")};
    int leituras = 0;
    std::unique_ptr<MigrarTarefa> popover;
    QList<int> esperas;
    QList<std::function<void()>> adiados;
};

TEST_F(MigrarTarefaTest, OnlyLowerCaseKeysChooseAnOption)
{
    QTest::keyClick(popover.get(), 'N', Qt::ShiftModifier);
    QTest::keyClick(popover.get(), 'P', Qt::ShiftModifier);
    QTest::keyClick(popover.get(), Qt::Key_Return);
    EXPECT_TRUE(modelo.chamadas.isEmpty());
    EXPECT_FALSE(popover->escolhendoProjeto());
    EXPECT_EQ(leituras, 0) << "no projects read before the picker opens";

    QTest::keyClick(popover.get(), Qt::Key_N);
    EXPECT_EQ(modelo.chamadas, QStringList{QStringLiteral("migrarParaThreadNova(tar-1)")});
}

TEST_F(MigrarTarefaTest, ThePickerFiltersAndFollowsTheArrows)
{
    picker();
    ASSERT_TRUE(popover->escolhendoProjeto());
    EXPECT_EQ(leituras, 1);
    EXPECT_TRUE(esperas.contains(80)) << "the search field gets the keyboard a moment later";
    QLineEdit *campo = popover->campoDeBusca();
    EXPECT_EQ(popover->listaDeProjetos()->count(), 4);

    // n and p are typed like any other letter here.
    QTest::keyClicks(campo, QStringLiteral(" web "));
    EXPECT_EQ(popover->opcoes(), (QStringList{QStringLiteral("Web"), QStringLiteral("webapp")}));
    QTest::keyClick(campo, Qt::Key_Down);
    EXPECT_EQ(popover->destacado(), 1);
    QTest::keyClick(campo, Qt::Key_Down);
    EXPECT_EQ(popover->destacado(), 1) << "Down on the last row stays there";
    QTest::keyClick(campo, Qt::Key_Backspace);
    EXPECT_EQ(popover->destacado(), 0) << "typing goes back to the first row";
    QTest::keyClick(campo, Qt::Key_Up);
    EXPECT_EQ(popover->destacado(), 0);

    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("SAO"));
    EXPECT_EQ(popover->opcoes(), QStringList{QStringLiteral("São Paulo")});
    EXPECT_TRUE(modelo.chamadas.isEmpty());
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(modelo.chamadas, QStringList{QStringLiteral("migrarParaProjeto(tar-1, São Paulo)")});
}

TEST_F(MigrarTarefaTest, AFailedMoveKeepsThePickerAndEscapeClosesIt)
{
    modelo.moverFalha = true;
    picker();
    QLineEdit *campo = popover->campoDeBusca();
    QTest::keyClicks(campo, QStringLiteral("xyz"));
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(modelo.chamadas.isEmpty()) << "nothing to move to";
    campo->selectAll();
    QTest::keyClick(campo, Qt::Key_Backspace);
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(modelo.chamadas, QStringList{QStringLiteral("migrarParaProjeto(tar-1, São Paulo)")});
    EXPECT_TRUE(popover->escolhendoProjeto());
    EXPECT_EQ(modelo.migrando(), QStringLiteral("tar-1"));

    modelo.chamadas.clear();
    QTest::keyClick(campo, Qt::Key_Escape);
    EXPECT_EQ(modelo.chamadas, QStringList{QStringLiteral("setMigrando(nil)")});
}

TEST_F(MigrarTarefaTest, ATitleWithMarkupShowsAsWritten)
{
    modelo.tituloDaTarefa = QStringLiteral("<b>x</b>");
    MigrarTarefa outro(modelo, QStringLiteral("tar-1"), [] { return QStringList(); });
    outro.show();
    auto *titulo = outro.findChild<QLabel *>(QStringLiteral("tituloDaTarefa"));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->text(), QStringLiteral("<b>x</b>"));
    EXPECT_TRUE(mostraComoEscrito(titulo));
}
