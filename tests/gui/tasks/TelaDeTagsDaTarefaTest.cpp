#include "gui/tasks/TelaDeTagsDaTarefa.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "base/core/Bipe.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/TagsDaTarefa.h"
#include "base/tasks/Tarefa.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "support/TestHome.h"

using SimbolosDaJanela::Simbolo;

namespace {

class TelaDeTagsDaTarefaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Bipe::definir([this] { ++bipes; });
    }
    void TearDown() override { Bipe::definir({}); }

    // The task "t1" of the list "Varnel", with these tags, and a registry of tags.
    void
    abrir(const QStringList &registradas, const std::optional<QStringList> &daTarefa, bool noPainel)
    {
        home.write(".quenvar/etiquetas.json",
                   QJsonDocument(QJsonArray::fromStringList(registradas)).toJson());
        Tarefa tarefa;
        tarefa.id = "t1";
        tarefa.titulo = "Comprar pão";
        tarefa.criadaEm = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
        tarefa.tags = daTarefa;
        CaixaDeTarefas::gravar({{"Varnel", {tarefa}}});
        tags.abrir(tarefa, "Varnel", noPainel);
    }
    std::optional<QStringList> guardadas() const
    {
        return CaixaDeTarefas::lido()->value("Varnel").value(0).tags;
    }

    TagsDaTarefa tags;
    int bipes = 0;
};

} // namespace

TEST_F(TelaDeTagsDaTarefaTest, RowsShowTheCreateRowAndTheTicksFirst)
{
    abrir({"café", "casa", "trabalho"}, QStringList{"trabalho"}, true);
    TelaDeTagsDaTarefa tela(tags, true);
    EXPECT_EQ(tela.titulo()->text(), "Comprar pão");
    EXPECT_EQ(tela.textosDasLinhas(), (QStringList{"#trabalho", "#café", "#casa"}));
    const auto *ticada = tela.linhas()[0]->findChild<Simbolo *>("caixa");
    EXPECT_EQ(ticada->nome(), "checkmark.square.fill");
    EXPECT_EQ(tela.linhas()[1]->findChild<Simbolo *>("caixa")->nome(), "square");
    EXPECT_TRUE(tela.linhas()[0]->property("emFoco").toBool());

    QTest::keyClicks(tela.campo(), "cafe");
    EXPECT_EQ(tela.textosDasLinhas(), (QStringList{"criar #cafe", "#café"}));
    tela.campo()->clear();
    QTest::keyClicks(tela.campo(), "fazer compras");
    EXPECT_EQ(tela.textosDasLinhas(), (QStringList{"criar #fazer-compras"}));
}

TEST_F(TelaDeTagsDaTarefaTest, InAPanelTheFieldTakesThePickersKeys)
{
    abrir({"casa", "trabalho"}, QStringList{"casa"}, true);
    TelaDeTagsDaTarefa tela(tags, true);

    QTest::keyClick(tela.campo(), Qt::Key_Down);
    EXPECT_EQ(tags.emFoco(), 1);
    EXPECT_TRUE(tela.linhas()[1]->property("emFoco").toBool());
    QTest::keyClick(tela.campo(), Qt::Key_P, Qt::MetaModifier);
    EXPECT_EQ(tags.emFoco(), 0);
    QTest::keyClick(tela.campo(), Qt::Key_Up);
    EXPECT_EQ(tags.emFoco(), 0);

    // Removing the last tag stores none at all.
    QTest::keyClick(tela.campo(), Qt::Key_Return);
    EXPECT_EQ(guardadas(), std::nullopt);
    EXPECT_EQ(tags.marcadas(), QStringList());

    QTest::keyClicks(tela.campo(), "nova tag");
    QTest::keyClick(tela.campo(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(guardadas(), QStringList{"nova-tag"});
    EXPECT_EQ(tela.campo()->text(), QString());
    EXPECT_EQ(tela.textosDasLinhas().value(0), "#nova-tag");

    QTest::keyClick(tela.campo(), Qt::Key_Escape);
    EXPECT_FALSE(tags.aberta());
    EXPECT_EQ(bipes, 0);
}

TEST_F(TelaDeTagsDaTarefaTest, OverAWindowTheLayerTakesTheKeysTheFieldLeaves)
{
    QWidget janela;
    janela.resize(900, 700);
    CamadaDeTagsDaTarefa camada(tags, &janela);
    janela.show();
    EXPECT_FALSE(camada.isVisible());

    abrir({"casa"}, std::nullopt, true);
    EXPECT_FALSE(camada.isVisible());
    abrir({"casa"}, std::nullopt, false);
    ASSERT_TRUE(camada.isVisible());
    EXPECT_EQ(camada.geometry(), janela.rect());
    TelaDeTagsDaTarefa *tela = camada.tela();
    EXPECT_EQ(tela->cartao()->width(), 440);

    QTest::keyClicks(tela->campo(), "cas");
    QTest::keyClick(tela->campo(), Qt::Key_Backspace);
    EXPECT_EQ(tags.busca(), "ca");
    // Row 0 would create "ca"; the tag is row 1.
    QTest::keyClick(tela->campo(), Qt::Key_Down);
    QTest::keyClick(tela->campo(), Qt::Key_Return);
    EXPECT_EQ(guardadas(), QStringList{"casa"});

    // Keys typed while no text field has the keyboard edit the search and ask for the focus.
    const int pedidos = tags.pedirFoco();
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_TRUE(camada.teclaDaJanela(&letra, false));
    EXPECT_EQ(tags.busca(), "cax");
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(camada.teclaDaJanela(&apaga, false));
    EXPECT_EQ(tags.busca(), QString());
    EXPECT_EQ(tags.pedirFoco(), pedidos + 5);
    QKeyEvent comando(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier, "x");
    EXPECT_FALSE(camada.teclaDaJanela(&comando, false));
    EXPECT_FALSE(camada.teclaDaJanela(&letra, true));

    QTest::mouseClick(tela->cartao(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(tags.aberta());
    QTest::mouseClick(tela, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(tags.aberta());
    EXPECT_FALSE(camada.isVisible());
}

TEST_F(TelaDeTagsDaTarefaTest, OverAWindowEscapeClosesAndLetsGoOfTheField)
{
    QWidget janela;
    CamadaDeTagsDaTarefa camada(tags, &janela);
    janela.show();
    abrir({"casa"}, std::nullopt, false);
    TelaDeTagsDaTarefa *tela = camada.tela();
    tela->campo()->setFocus();
    QTest::keyClick(tela->campo(), Qt::Key_Escape);
    EXPECT_FALSE(tags.aberta());
    EXPECT_FALSE(tela->campo()->hasFocus());
}
