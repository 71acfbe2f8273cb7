#include "gui/agents/AgentesWindowController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "gui/agents/CoresDoAgente.h"
#include "gui/agents/TelaDosAgentes.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

using Lugar = AgenteComFuncao::Lugar;

// Types the text key by key, accents included.
void digitar(QWidget *campo, const QString &texto)
{
    for (const QChar c : texto) {
        QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(campo, &aperta);
        QApplication::sendEvent(campo, &solta);
    }
}

class AgentesWindowControllerTest : public HomeTest
{
protected:
    AgentesWindowControllerTest()
    {
        PoliticaDeAtivacao::reiniciar();
        casa = home.file(QStringLiteral("Projetos/Casa"));
        QDir().mkpath(casa);
    }

    void registrar()
    {
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   R"([{"name": "Casa", "directory": ")" + casa.toUtf8() + R"("}])");
    }

    void agente(const QString &pasta, const QString &nome, const QString &descricao)
    {
        home.write(
            QDir(home.path()).relativeFilePath(pasta) + QStringLiteral("/.claude/agents/") + nome
                + QStringLiteral(".md"),
            ("---\nname: " + nome + "\ndescription: " + descricao + "\nmodel: gpt-x\n---\nFaça.\n")
                .toUtf8());
    }

    TelaDosAgentes *abrir(const std::optional<Lugar> &lugar)
    {
        c.show(lugar);
        esperar();
        auto *tela = c.window()->findChild<TelaDosAgentes *>();
        EXPECT_TRUE(tela);
        return tela;
    }

    void esperar()
    {
        EXPECT_TRUE(ateQue([&] { return c.modelo().recarregando() == 0; }));
        QCoreApplication::processEvents();
    }

    QString casa;
    AgentesWindowController c;
};

} // namespace

TEST_F(AgentesWindowControllerTest, ANewUserSeesTheEmptyGlobalsAndCanNameAnAgent)
{
    TelaDosAgentes *tela = abrir(std::nullopt);
    ASSERT_TRUE(tela);
    QWidget *janela = c.window();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Agentes"));
    EXPECT_EQ(janela->size(), QSize(900, 640));
    EXPECT_EQ(janela->minimumSize(), QSize(720, 480));
    EXPECT_EQ(
        tela->linhasDaLista(),
        (QStringList{QStringLiteral("GLOBAIS"), QStringLiteral("Nenhum agente global ainda.")}));
    EXPECT_EQ(QApplication::focusWidget(), tela->nome());
    EXPECT_FALSE(tela->botaoApagar()->isVisible());
    EXPECT_FALSE(tela->arquivo()->isVisible());
    EXPECT_FALSE(tela->botaoGuardar()->isEnabled());
    EXPECT_EQ(tela->explicacaoDoNome()->text(), QStringLiteral("É como se chama no texto, com @."));

    const QImage antes = tela->grab().toImage();
    digitar(tela->nome(), QStringLiteral("Análise de Dados"));
    EXPECT_EQ(tela->explicacaoDoNome()->text(), QStringLiteral("No texto, @analise-de-dados"));
    EXPECT_TRUE(tela->botaoGuardar()->isEnabled());
    EXPECT_TRUE(tela->botaoDescartar()->isVisible());
    EXPECT_NE(tela->grab().toImage(), antes);

    // Without a description the save fails and says why, in orange.
    QTest::mouseClick(tela->botaoGuardar(), Qt::LeftButton);
    EXPECT_EQ(tela->mensagem()->text(),
              QStringLiteral("Diga quando usar este agente: é o que faz ele ser chamado."));
    EXPECT_EQ(tela->mensagem()->palette().color(QPalette::WindowText), CoresDoAgente::laranja());
    // Closing with that invalid copy keeps the window open.
    janela->close();
    EXPECT_TRUE(janela->isVisible());

    digitar(tela->descricao(), QStringLiteral("Olha os números"));
    janela->close();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral(".claude/agents/analise-de-dados.md"))));
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);
}

TEST_F(AgentesWindowControllerTest,
       OpenedOnAProjectItsEmptyGroupComesFirstAndItsAgentsKeepTheirModel)
{
    registrar();
    agente(home.path(), QStringLiteral("revisor"), QStringLiteral("Revisa o diff"));
    agente(home.path(), QStringLiteral("zelador"), QStringLiteral("Arruma"));
    TelaDosAgentes *tela = abrir(Lugar::projeto(QStringLiteral("Casa"), casa));
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->linhasDaLista(),
              (QStringList{QStringLiteral("CASA"),
                           QStringLiteral("Só o agente do projeto, por enquanto."),
                           QStringLiteral("GLOBAIS 2"),
                           QStringLiteral("@revisor"),
                           QStringLiteral("@zelador")}));
    EXPECT_EQ(tela->lugar()->currentText(), QStringLiteral("Casa"));
    EXPECT_EQ(tela->explicacaoDoLugar()->text(),
              QStringLiteral("Só neste projeto. Fica na pasta dele, junto do código."));

    // Ctrl+Down goes to the global agent; a model written by hand stays selectable.
    QTest::keyClick(c.window(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(tela->nome()->text(), QStringLiteral("revisor"));
    EXPECT_EQ(tela->modelo()->currentText(), QStringLiteral("gpt-x"));
    EXPECT_EQ(tela->modelo()->count(), 5);
    EXPECT_TRUE(tela->arquivo()->isVisible());
    EXPECT_EQ(tela->arquivo()->text(), QStringLiteral("~/.claude/agents/revisor.md"));

    // Editing without a description: Ctrl+Down stays on it and shows why.
    tela->descricao()->clear();
    QTest::keyClick(c.window(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(tela->nome()->text(), QStringLiteral("revisor"));
    EXPECT_EQ(tela->mensagem()->text(),
              QStringLiteral("Diga quando usar este agente: é o que faz ele ser chamado."));
    tela->botaoDescartar()->click();
    EXPECT_EQ(tela->descricao()->toPlainText(), QStringLiteral("Revisa o diff"));
}

TEST(TelaDosAgentes, RowsShowTheMentionAndTheFirstLineThatHasText)
{
    EXPECT_EQ(TelaDosAgentes::mencao(QStringLiteral("Revisor de Código")),
              QStringLiteral("@revisor-de-codigo"));
    EXPECT_EQ(TelaDosAgentes::mencao(QStringLiteral("!?")), QStringLiteral("@"));
    EXPECT_EQ(TelaDosAgentes::primeiraLinha(QStringLiteral("\n\nSegunda\nTerceira")),
              QStringLiteral("Segunda"));
    EXPECT_EQ(TelaDosAgentes::primeiraLinha(QStringLiteral("\n\r\n")), QString());
}

TEST_F(AgentesWindowControllerTest, DeletingAsksOnceEscapeDisarmsAndTheSecondPressTrashes)
{
    agente(home.path(), QStringLiteral("revisor"), QStringLiteral("Revisa"));
    TelaDosAgentes *tela = abrir(std::nullopt);
    ASSERT_TRUE(tela);
    ASSERT_TRUE(tela->botaoApagar()->isVisible());
    tela->botaoApagar()->click();
    EXPECT_EQ(tela->botaoApagar()->text(), QStringLiteral("Apagar mesmo"));
    EXPECT_EQ(tela->mensagem()->text(),
              QStringLiteral("Apagar de novo manda o agente para o Lixo · esc desiste"));
    QTest::keyClick(c.window(), Qt::Key_Escape);
    EXPECT_TRUE(c.window()->isVisible());
    EXPECT_EQ(tela->botaoApagar()->text(), QStringLiteral("Apagar"));

    tela->botaoApagar()->click();
    tela->botaoApagar()->click();
    esperar();
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral(".claude/agents/revisor.md"))));
    EXPECT_EQ(
        tela->linhasDaLista(),
        (QStringList{QStringLiteral("GLOBAIS"), QStringLiteral("Nenhum agente global ainda.")}));

    // Ctrl+F focuses the search; Escape empties it, and then closes the window.
    QTest::keyClick(c.window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), tela->busca());
    QTest::keyClicks(tela->busca(), QStringLiteral("xyz"));
    EXPECT_TRUE(tela->linhasDaLista().isEmpty());
    QTest::keyClick(c.window(), Qt::Key_Escape);
    EXPECT_EQ(tela->busca()->text(), QString());
    EXPECT_TRUE(c.window()->isVisible());
    QTest::keyClick(c.window(), Qt::Key_Escape);
    EXPECT_FALSE(c.window()->isVisible());
}

TEST_F(AgentesWindowControllerTest, EscapeAndCtrlWCloseAndTheKeyboardGoesBack)
{
    TecladoDeTeste::JanelaDeAntes antes;
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        const Qt::Key tecla = mods ? Qt::Key_W : Qt::Key_Escape;
        EXPECT_TRUE(TecladoDeTeste::fechaEDevolve(
            antes,
            [&] {
                abrir(std::nullopt);
                return c.window();
            },
            tecla,
            mods));
    }
}

