#include "gui/tasks/TelaDeFlags.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "base/tasks/Flags.h"
#include "gui/tasks/SeloDeFlag.h"
#include "gui/widgets/CardParts.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/Tecla.h"
#include "support/TestHome.h"

using SimbolosDaJanela::Simbolo;

namespace {

class TelaDeFlagsTest : public HomeTest
{
protected:
    void criar(const QString &nome)
    {
        flags.abrir(std::nullopt);
        flags.setBusca(nome);
        flags.criar();
    }
    static QColor corDoTexto(const QLabel *label)
    {
        return label->palette().color(QPalette::WindowText);
    }

    Flags flags{home.file(".quenvar/flags.json")};
};

} // namespace

TEST_F(TelaDeFlagsTest, TheEmptyLinesThePlaceholderAndTheFirstHintFollowTheState)
{
    flags.abrir(std::nullopt);
    TelaDeFlags tela(flags);
    EXPECT_EQ(tela.textoSemLinhas(),
              QStringLiteral("Nenhuma flag ainda. Digite um nome e Enter para criar."));
    EXPECT_EQ(tela.dicas().value(0), qMakePair(QStringLiteral("⏎"), QStringLiteral("cria")));
    EXPECT_EQ(tela.dicas().size(), 6);
    EXPECT_EQ(tela.campo()->placeholderText(), QStringLiteral("Buscar ou criar flag…"));

    criar("a");
    flags.abrir(AlvoDaFlag::thread("t1"));
    EXPECT_EQ(tela.linhas().size(), 1);
    EXPECT_TRUE(tela.textoSemLinhas().isEmpty());
    EXPECT_EQ(tela.dicas().value(0), qMakePair(QStringLiteral("⏎"), QStringLiteral("põe/tira")));
    EXPECT_EQ(tela.campo()->placeholderText(), QStringLiteral("Flag para a thread…"));

    // What was typed is quoted exactly, spaces included.
    QTest::keyClicks(tela.campo(), " zz ");
    EXPECT_EQ(flags.busca(), " zz ");
    EXPECT_EQ(tela.textoSemLinhas(), QStringLiteral("Enter cria a flag “ zz ”."));
    // The sentence names its key; a sign typed into the name stays as typed.
    flags.setBusca(QStringLiteral("⌘⏎ %@"));
    EXPECT_EQ(tela.textoSemLinhas(), QStringLiteral("Enter cria a flag “⌘⏎ %@”."));

    flags.abrir(AlvoDaFlag::no("n1"));
    EXPECT_EQ(tela.campo()->text(), QString());
    EXPECT_EQ(tela.campo()->placeholderText(), QStringLiteral("Flag para o nó…"));
    flags.comecarRenome();
    EXPECT_EQ(tela.campo()->placeholderText(), QStringLiteral("Nome novo da flag"));
}

TEST_F(TelaDeFlagsTest, StateMarksShowOnlyWithATarget)
{
    criar("a");
    criar("b");
    flags.alternar(flags.dados().flags[1], AlvoDaFlag::thread("t1"));
    flags.abrir(std::nullopt);
    TelaDeFlags tela(flags);
    ASSERT_EQ(tela.linhas().size(), 2);
    for (QWidget *linha : tela.linhas())
        EXPECT_EQ(linha->findChild<Simbolo *>("marca")->opacidade(), 0);

    flags.abrir(AlvoDaFlag::thread("t1"));
    ASSERT_EQ(tela.linhas().size(), 2);
    const auto *tirada = tela.linhas()[0]->findChild<Simbolo *>("marca");
    const auto *posta = tela.linhas()[1]->findChild<Simbolo *>("marca");
    EXPECT_EQ(tirada->opacidade(), 1);
    EXPECT_EQ(tirada->nome(), "circle");
    EXPECT_EQ(posta->nome(), "checkmark.circle.fill");
    EXPECT_EQ(posta->cor(), flags.dados().flags[1].color());
}

TEST_F(TelaDeFlagsTest, KeysDriveTheModel)
{
    flags.abrir(AlvoDaFlag::thread("t1"));
    TelaDeFlags tela(flags);
    QTest::keyClicks(tela.campo(), "nova");
    QTest::keyClick(tela.campo(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(flags.dados().flags.size(), 1);
    EXPECT_EQ(flags.daThread("t1").size(), 1);

    QTest::keyClick(tela.campo(), Qt::Key_Tab);
    EXPECT_EQ(flags.dados().flags[0].cor, "laranja");
    QTest::keyClick(tela.campo(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(flags.dados().flags[0].cor, "vermelho");

    QTest::keyClick(tela.campo(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(flags.daThread("t1").isEmpty());

    QTest::keyClick(tela.campo(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(flags.renomeando());
    QTest::keyClicks(tela.campo(), "xy");
    QTest::keyClick(tela.campo(), Qt::Key_Escape);
    EXPECT_FALSE(flags.renomeando());
    EXPECT_EQ(flags.busca(), QString());
    EXPECT_TRUE(flags.aberta());

    // Command with another letter is left to the field; plain letters are typed.
    tela.campo()->setText("abc");
    QTest::keyClick(tela.campo(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(tela.campo()->selectedText(), "abc");
    tela.campo()->clear();
    flags.setBusca(QString());
    QTest::keyClick(tela.campo(), Qt::Key_N);
    EXPECT_EQ(flags.busca(), "n");
    flags.setBusca(QString());

    criar("outra");
    flags.abrir(AlvoDaFlag::thread("t1"));
    QTest::keyClick(tela.campo(), Qt::Key_N, Qt::MetaModifier);
    EXPECT_EQ(flags.destacada(), 1);
    QTest::keyClick(tela.campo(), Qt::Key_Up);
    EXPECT_EQ(flags.destacada(), 0);

    QTest::keyClick(tela.campo(), Qt::Key_Escape);
    EXPECT_FALSE(flags.aberta());
}

TEST_F(TelaDeFlagsTest, AFirstDeleteAsksOnTheRowAndInRed)
{
    criar("a");
    criar("b");
    flags.abrir(std::nullopt);
    TelaDeFlags tela(flags);
    QTest::keyClick(tela.campo(), Qt::Key_Backspace, Qt::ControlModifier);
    ASSERT_TRUE(flags.confirmandoApagar());
    ASSERT_EQ(tela.linhas().size(), 2);
    EXPECT_NE(tela.linhas()[0]->findChild<QLabel *>("apagar"), nullptr);
    EXPECT_EQ(tela.linhas()[1]->findChild<QLabel *>("apagar"), nullptr);
    EXPECT_FALSE(tela.aviso()->isHidden());
    EXPECT_EQ(corDoTexto(tela.aviso()), QColor(255, 59, 48));
    const QString aviso = tela.aviso()->text();

    QTest::keyClick(tela.campo(), Qt::Key_Down);
    EXPECT_EQ(tela.linhas()[0]->findChild<QLabel *>("apagar"), nullptr);
    EXPECT_EQ(tela.aviso()->text(), aviso);
    EXPECT_NE(corDoTexto(tela.aviso()), QColor(255, 59, 48));
}

TEST_F(TelaDeFlagsTest, ClicksCloseOnTheBackdropAndToggleOnARow)
{
    criar("a");
    criar("b");
    flags.fechar();
    QWidget janela;
    janela.resize(800, 700);
    TelaDeFlags tela(flags, &janela);
    janela.show();
    EXPECT_FALSE(tela.isVisible());

    flags.abrir(AlvoDaFlag::thread("t1"));
    ASSERT_TRUE(tela.isVisible());
    EXPECT_EQ(tela.geometry(), janela.rect());
    EXPECT_EQ(tela.cartao()->geometry().top(), 90);
    EXPECT_EQ(tela.cartao()->width(), 520);

    // Inside the card but on no row: nothing happens.
    QTest::mouseClick(tela.cartao(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(flags.aberta());

    QTest::mouseClick(tela.linhas().value(1), Qt::LeftButton);
    EXPECT_EQ(flags.destacada(), 1);
    EXPECT_EQ(flags.daThread("t1"), (QList<Flag>{flags.dados().flags[1]}));
    QTest::mouseClick(tela.linhas().value(1), Qt::LeftButton);
    EXPECT_TRUE(flags.daThread("t1").isEmpty());

    QTest::mouseClick(&tela, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(flags.aberta());
    EXPECT_FALSE(tela.isVisible());
}

TEST_F(TelaDeFlagsTest, BadgesGrowWithTheNameAndAnEmptyRowTakesNoRoom)
{
    QWidget janela;
    SelosDeFlag selos({}, 11, &janela);
    janela.show();
    EXPECT_FALSE(selos.isVisible());

    const Flag longa{"flg-1", "um nome de flag bem comprido", "turquesa"};
    const Flag curta{"flg-2", "x", "azul"};
    selos.setFlags({longa, curta});
    EXPECT_TRUE(selos.isVisible());
    ASSERT_EQ(selos.selos().size(), 2);
    SeloDeFlag *selo = selos.selos()[0];
    const QFont fonte = CardParts::fonte(selo, 11, QFont::DemiBold);
    EXPECT_GE(selo->sizeHint().width(), QFontMetrics(fonte).horizontalAdvance(longa.nome) + 12);
    EXPECT_GT(selo->sizeHint().width(), selos.selos()[1]->sizeHint().width());
    EXPECT_EQ(selo->toolTip(),
              "Flag “um nome de flag bem comprido”, marcada por você · f põe e tira");
    EXPECT_EQ(longa.color(), QColor(142, 142, 147));

    selos.setFlags({});
    EXPECT_FALSE(selos.isVisible());

    // A colour outside the palette is named as stored.
    flags.abrir(std::nullopt);
    flags.setBusca("z");
    flags.criar();
    home.write(
        ".quenvar/flags.json",
        R"({"flags": [{"id": "flg-9", "nome": "z", "cor": "turquesa"}], "threads": {}, "nos": {}})");
    flags.abrir(std::nullopt);
    TelaDeFlags tela(flags);
    ASSERT_EQ(tela.linhas().size(), 1);
    EXPECT_EQ(tela.linhas()[0]->findChild<QLabel *>("nomeDaCor")->text(), "turquesa");
}

TEST_F(TelaDeFlagsTest, TheWindowsKeyTableTakesItsKeysAndLeavesTheRest)
{
    using M = Tecla::Modificadores;
    const M command{.command = true};
    const M controle{.control = true};
    criar("um");
    criar("dois");
    flags.abrir(std::nullopt);
    TelaDeFlags tela(flags);
    const auto tratar = [this](const Tecla &t) { return TelaDeFlags::tratar(flags, t); };

    // N alone is the field's; Ctrl+N creates what was typed.
    EXPECT_FALSE(tratar(Tecla::letraSimples("n")));
    EXPECT_FALSE(tratar(Tecla::de(0, "a", command)));
    flags.setBusca("tres");
    EXPECT_TRUE(tratar(Tecla::de(45, "n", command)));
    ASSERT_EQ(flags.dados().flags.size(), 3);

    flags.setDestacada(0);
    EXPECT_TRUE(tratar(Tecla::de(45, "n", controle)));
    EXPECT_EQ(flags.destacada(), 1);
    EXPECT_TRUE(tratar(Tecla::de(35, "p", controle)));
    EXPECT_EQ(flags.destacada(), 0);
    EXPECT_TRUE(tratar(Tecla::de(Tecla::baixo)));
    EXPECT_EQ(flags.destacada(), 1);

    // Tab and Shift+Tab step the colour of the highlighted flag.
    const QString cor = flags.flagDestacada()->cor;
    EXPECT_TRUE(tratar(Tecla::de(Tecla::tab)));
    EXPECT_NE(flags.flagDestacada()->cor, cor);
    EXPECT_TRUE(tratar(Tecla::de(Tecla::tab, {}, M{.shift = true})));
    EXPECT_EQ(flags.flagDestacada()->cor, cor);

    // Ctrl+Backspace asks first, then deletes.
    EXPECT_TRUE(tratar(Tecla::de(Tecla::apagar, {}, command)));
    EXPECT_EQ(flags.dados().flags.size(), 3);
    EXPECT_TRUE(flags.confirmandoApagar());
    EXPECT_TRUE(tratar(Tecla::de(Tecla::apagar, {}, command)));
    EXPECT_EQ(flags.dados().flags.size(), 2);

    // Esc while renaming ends the rename; a second Esc closes.
    EXPECT_TRUE(tratar(Tecla::de(15, "r", command)));
    ASSERT_TRUE(flags.renomeando());
    EXPECT_TRUE(tratar(Tecla::de(Tecla::esc)));
    EXPECT_FALSE(flags.renomeando());
    EXPECT_TRUE(flags.aberta());
    EXPECT_TRUE(tratar(Tecla::de(Tecla::esc)));
    EXPECT_FALSE(flags.aberta());
}
