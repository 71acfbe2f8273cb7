#include "gui/assistant/PrimeiraAberturaWindowController.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/assistant/EstadoDoClaude.h"
#include "base/intake/HotKeyCombo.h"
#include "fakes/PecasFalsasDoAssistente.h"
#include "gui/assistant/VistaDoAssistente.h"
#include "gui/widgets/NomesDasTeclas.h"
#include "gui/widgets/PoliticaDeAtivacao.h"
#include "gui/widgets/SimbolosDaJanela.h"
#include "gui/widgets/TecladoDeTeste.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

using namespace std::chrono_literals;
using Assistente = AssistenteDaPrimeiraAbertura;

namespace {

class PrimeiraAberturaWindowControllerTest : public HomeTest
{
protected:
    PrimeiraAberturaWindowControllerTest() { PoliticaDeAtivacao::reiniciar(); }
    ~PrimeiraAberturaWindowControllerTest() override { PoliticaDeAtivacao::reiniciar(); }

    // The agent installed and signed in, the window on its last step.
    void ateOFim()
    {
        home.makeExecutable(QStringLiteral(".local/bin/claude"), "#!/bin/sh\necho 1.0\n");
        home.write(QStringLiteral(".claude.json"), R"({"oauthAccount":{}})");
        controlador.show();
        QTest::keyClick(controlador.vista(), Qt::Key_Return);
        QTest::keyClick(controlador.vista(), Qt::Key_Return);
        ASSERT_EQ(controlador.modelo()->passo(), Assistente::Passo::fim);
    }
    template <typename T>
    T *filho(const char *nome) const
    {
        return controlador.vista()->findChild<T *>(QLatin1String(nome));
    }
    bool visivel(const char *nome) const
    {
        const QWidget *w = filho<QWidget>(nome);
        return w && w->isVisibleTo(controlador.janela());
    }

    PecasFalsasDoAssistente falsas;
    PrimeiraAberturaWindowController controlador{[this] { return falsas.pecas(); }};
};

} // namespace

TEST_F(PrimeiraAberturaWindowControllerTest, OneWindowAtATimeAndItsCloseRunsTheHookOnceLater)
{
    int terminou = 0;
    controlador.aoTerminar = [&terminou] { ++terminou; };
    controlador.show();
    QWidget *janela = controlador.janela();
    ASSERT_NE(janela, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Bem-vindo ao Tarvix"));
    EXPECT_EQ(controlador.vista()->size(), QSize(720, 500));
    EXPECT_TRUE(janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(PoliticaDeAtivacao::aberta(janela));

    // Again while open: the same window on the same step.
    controlador.modelo()->continuarDaConta();
    controlador.show();
    EXPECT_EQ(controlador.janela(), janela);
    EXPECT_EQ(controlador.modelo()->passo(), Assistente::Passo::claude);

    janela->close();
    EXPECT_EQ(controlador.janela(), nullptr);
    EXPECT_EQ(terminou, 0) << "the hook waits for the next turn of the loop";
    EXPECT_TRUE(ateQue([&] { return terminou == 1; }));
    EXPECT_EQ(PoliticaDeAtivacao::quantasAbertas(), 0);
    EXPECT_FALSE(UserDefaults::boolean(Assistente::kConcluida).value_or(false));

    // A new opening starts afresh, and its closing runs no hook.
    controlador.show();
    EXPECT_EQ(controlador.modelo()->passo(), Assistente::Passo::conta);
    controlador.janela()->close();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(terminou, 1);
}

TEST_F(PrimeiraAberturaWindowControllerTest, CtrlWClosesTheAssistantAndTheKeyboardGoesBack)
{
    TecladoDeTeste::JanelaDeAntes antes;
    int terminou = 0;
    controlador.aoTerminar = [&terminou] { ++terminou; };
    controlador.show();
    QWidget *janela = controlador.janela();
    ASSERT_TRUE(TecladoDeTeste::ativar(janela));
    // Once active it stops floating, which hides and shows it again: that is no closing.
    ASSERT_TRUE(ateQue([&] { return !janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }));
    // The offscreen platform does not activate a window made again; a desktop does.
    QApplication::setActiveWindow(janela);
    ASSERT_TRUE(ateQue([&] { return QApplication::activeWindow() == janela; }));

    TecladoDeTeste::apertar(Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(ateQue([&] { return controlador.janela() == nullptr; }));
    EXPECT_TRUE(ateQue([&] { return terminou == 1; }));
    EXPECT_TRUE(antes.voltou());
    EXPECT_FALSE(UserDefaults::boolean(Assistente::kConcluida).value_or(false));
}

TEST_F(PrimeiraAberturaWindowControllerTest, TheWindowStopsFloatingOnceItIsActive)
{
    controlador.show();
    QWidget *janela = controlador.janela();
    QApplication::setActiveWindow(janela);
    ASSERT_TRUE(ateQue([&] { return !janela->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }));
    EXPECT_TRUE(janela->isVisible());
}

TEST_F(PrimeiraAberturaWindowControllerTest, TheColumnAndTheCardsFollowTheChoice)
{
    controlador.show();
    VistaDoAssistente *vista = controlador.vista();
    EXPECT_EQ(vista->textosDaColuna(),
              (QStringList{QStringLiteral("Local"),
                           QStringLiteral("Nada sai deste computador."),
                           QStringLiteral("Dá para ligar a sincronia depois, em Ajustes › Conta, "
                                          "sem perder nada.")}));
    EXPECT_EQ(vista->segmentosAcesos(), 1);
    EXPECT_TRUE(vista->botaoPrincipal()->isEnabled());
    const QImage antes = vista->grab().toImage();

    QWidget *comConta = filho<QWidget>("cartaoComConta");
    QTest::mouseClick(comConta, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(vista->textosDaColuna().value(0), QStringLiteral("Com conta"));
    EXPECT_EQ(vista->textosDaColuna().size(), 4);
    EXPECT_FALSE(vista->botaoPrincipal()->isEnabled());
    const QImage comContaSelecionada = vista->grab().toImage();
    EXPECT_NE(comContaSelecionada, antes);

    QTest::mouseClick(filho<QWidget>("cartaoLocal"), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(vista->textosDaColuna().size(), 3);
    EXPECT_NE(vista->grab().toImage(), comContaSelecionada);
}

TEST_F(PrimeiraAberturaWindowControllerTest, TheTwoChoicesAreRadioButtonsCheckedAsChosen)
{
    controlador.show();
    QWidget *janela = controlador.vista()->window();
    QAccessibleInterface *ij = QAccessible::queryAccessibleInterface(janela);
    EXPECT_EQ(ij->role(), QAccessible::Window);
    EXPECT_EQ(ij->text(QAccessible::Name), janela->windowTitle());
    QAccessibleInterface *local
        = QAccessible::queryAccessibleInterface(filho<QWidget>("cartaoLocal"));
    QAccessibleInterface *comConta
        = QAccessible::queryAccessibleInterface(filho<QWidget>("cartaoComConta"));
    for (QAccessibleInterface *i : {local, comConta}) {
        EXPECT_EQ(i->role(), QAccessible::RadioButton);
        EXPECT_TRUE(i->state().checkable);
        EXPECT_FALSE(i->text(QAccessible::Description).isEmpty());
    }
    EXPECT_EQ(local->text(QAccessible::Name), QStringLiteral("Local"));
    EXPECT_TRUE(local->state().checked);
    EXPECT_FALSE(comConta->state().checked);

    // A screen reader's press chooses as a click does.
    comConta->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(comConta->state().checked);
    EXPECT_FALSE(local->state().checked);
}

TEST_F(PrimeiraAberturaWindowControllerTest, TheConnectedFaceChecksOnlyWhatHolds)
{
    falsas.conta->setSessao(ContaFalsa::sessaoDeTeste(std::nullopt));
    controlador.show();
    VistaDoAssistente *vista = controlador.vista();
    const auto simbolos = [vista] {
        QStringList nomes;
        for (const QLabel *l : vista->findChildren<QLabel *>()) {
            if (l->isVisibleTo(vista)
                && (l->text() == QStringLiteral("Chave de criptografia criada")
                    || l->text() == QStringLiteral("Sincronia ligada")))
                nomes << l->parentWidget()->findChild<SimbolosDaJanela::Simbolo *>()->nome();
        }
        return nomes;
    };
    EXPECT_EQ(simbolos(), (QStringList{QStringLiteral("circle"), QStringLiteral("circle")}));
    // No name: the e-mail is the label, with no second line; the avatar is its first letter.
    const QList<QLabel *> rotulos = vista->findChildren<QLabel *>();
    const auto mostra = [&](const QString &texto) {
        return std::any_of(rotulos.cbegin(), rotulos.cend(), [&](const QLabel *l) {
            return l->isVisibleTo(vista) && l->text() == texto;
        });
    };
    EXPECT_TRUE(mostra(QStringLiteral("ana@exemplo.org")));
    EXPECT_TRUE(mostra(QStringLiteral("A")));
    int emails = 0;
    for (const QLabel *l : rotulos)
        emails += l->isVisibleTo(vista) && l->text() == QStringLiteral("ana@exemplo.org");
    EXPECT_EQ(emails, 1);

    falsas.conta->chave = true;
    falsas.conta->ligada = true;
    emit falsas.conta->mudou();
    EXPECT_EQ(simbolos(), (QStringList{QStringLiteral("checkmark"), QStringLiteral("checkmark")}));
    EXPECT_TRUE(vista->botaoPrincipal()->isEnabled());
}

TEST_F(PrimeiraAberturaWindowControllerTest,
       TheAgentStepShowsThePathUntilTheVersionAndEnablesItself)
{
    controlador.show();
    QTest::keyClick(controlador.vista(), Qt::Key_Return);
    ASSERT_EQ(controlador.modelo()->passo(), Assistente::Passo::claude);
    EXPECT_TRUE(visivel("comandoDeInstalacao"));
    EXPECT_FALSE(controlador.vista()->botaoPrincipal()->isEnabled());

    const QString caminho = home.makeExecutable(QStringLiteral(".local/bin/claude"),
                                                "#!/bin/sh\necho '4.5.6 (Claude Code)'\n");
    home.write(QStringLiteral(".claude.json"),
               R"({"oauthAccount":{"emailAddress":"eu@exemplo.org"}})");
    falsas.relogio->avancar(2s);
    EXPECT_FALSE(visivel("comandoDeInstalacao"));
    auto *instalado = filho<QLabel>("detalheDoInstalado");
    EXPECT_EQ(instalado->text(), caminho);
    EXPECT_EQ(filho<QLabel>("detalheDoConectado")->text(), QStringLiteral("eu@exemplo.org"));
    EXPECT_TRUE(controlador.vista()->botaoPrincipal()->isEnabled());
    EXPECT_TRUE(ateQue([&] { return instalado->text() == QStringLiteral("Versão 4.5.6"); }));
}

// The command the step asks to paste into a terminal is shown whole, on as many lines as it
// needs, and can be selected; the disabled "Continue" does not look like the enabled one.
TEST_F(PrimeiraAberturaWindowControllerTest, TheInstallCommandIsShownWholeAndContinueShowsItIsOff)
{
    controlador.show();
    QTest::keyClick(controlador.vista(), Qt::Key_Return);
    ASSERT_EQ(controlador.modelo()->passo(), Assistente::Passo::claude);
    QApplication::processEvents();
    auto *comando = filho<QTextEdit>("comandoDeInstalacao");
    ASSERT_TRUE(comando);
    ASSERT_TRUE(comando->isVisibleTo(controlador.janela()));
    EXPECT_EQ(comando->toPlainText(), EstadoDoClaude::comandoDeInstalacao());
    EXPECT_TRUE(comando->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    // Every laid-out line lies inside the box, none past its right edge.
    const QRect vista = comando->viewport()->rect();
    EXPECT_LE(comando->document()->size().height(), vista.height() + 1);
    EXPECT_LE(comando->document()->idealWidth(), vista.width() + 1);
    EXPECT_LE(comando->geometry().right(), comando->parentWidget()->rect().right());
    QTextCursor fim(comando->document());
    fim.movePosition(QTextCursor::End);
    EXPECT_TRUE(vista.contains(comando->cursorRect(fim).center()));
    auto *copiar = comando->parentWidget()->findChild<QPushButton *>();
    ASSERT_TRUE(copiar);
    EXPECT_TRUE(copiar->isVisibleTo(controlador.janela()));

    QPushButton *continuar = controlador.vista()->botaoPrincipal();
    ASSERT_FALSE(continuar->isEnabled());
    const auto centro = [](QPushButton *b) {
        const QImage imagem = b->grab().toImage();
        return imagem.pixelColor(imagem.width() / 2, imagem.height() / 6 + 4);
    };
    const QColor desligado = centro(continuar);
    continuar->setEnabled(true);
    const QColor ligado = centro(continuar);
    continuar->setEnabled(false);
    const int diferenca = std::abs(ligado.red() - desligado.red())
                          + std::abs(ligado.green() - desligado.green())
                          + std::abs(ligado.blue() - desligado.blue());
    EXPECT_GT(diferenca, 90) << ligado.name().toStdString() << " " << desligado.name().toStdString();
}

TEST_F(PrimeiraAberturaWindowControllerTest, ReturnInTheNameFieldCreatesAndTheFinalCardShowsTheKeys)
{
    ateOFim();
    QLineEdit *nome = controlador.vista()->campoDoNome();
    EXPECT_FALSE(filho<QPushButton>("criar")->isEnabled());
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_TRUE(falsas.criados.empty());

    QTest::keyClicks(nome, QStringLiteral("Site da Loja"));
    EXPECT_TRUE(visivel("previa"));
    EXPECT_EQ(filho<QLabel>("previa")->text(), QStringLiteral("~/projects/site-da-loja"));
    nome->selectAll();
    QTest::keyClick(nome, Qt::Key_Backspace);
    EXPECT_FALSE(visivel("previa"));
    EXPECT_FALSE(filho<QPushButton>("criar")->isEnabled());

    QTest::keyClicks(nome, QStringLiteral("Site "));
    QTest::keyClick(nome, Qt::Key_Return);
    ASSERT_EQ(falsas.criados.size(), 1U);
    EXPECT_EQ(falsas.criados[0].titulo, QStringLiteral("Site"));
    EXPECT_EQ(controlador.projetoCriado(), QStringLiteral("Site"));
    EXPECT_TRUE(visivel("cartaoDoProjeto"));
    EXPECT_TRUE(visivel("tituloDosAtalhos"));
    EXPECT_FALSE(visivel("voltarDoFinal"));
    EXPECT_TRUE(filho<QLabel>("textoDoDitado")->text().contains(QStringLiteral("Site,")));
    const auto naTela = [](const char *spec) {
        return NomesDasTeclas::naTela(HotKeyCombo::comoApertar(QLatin1String(spec)),
                                      NomesDasTeclas::Teclado::atalhoGlobal);
    };
    EXPECT_EQ(filho<QLabel>("teclaDoDitado")->text(), naTela("cmd+f11"));
    EXPECT_EQ(filho<QLabel>("teclaDoTexto")->text(), naTela("cmd+f12"));
    EXPECT_FALSE(filho<QLabel>("teclaDoDitado")->text().startsWith(QLatin1String("fn ")));
    EXPECT_TRUE(filho<QLabel>("teclaDoDitado")->text().contains(QLatin1String("F11")));
}

TEST_F(PrimeiraAberturaWindowControllerTest, StartingWithoutAProjectAndBackKeepsWhatWasTyped)
{
    ateOFim();
    QTest::keyClicks(controlador.vista()->campoDoNome(), QStringLiteral("Horta"));
    QTest::mouseClick(filho<QPushButton>("semProjeto"), Qt::LeftButton);
    EXPECT_FALSE(visivel("cartaoDoProjeto"));
    EXPECT_FALSE(visivel("tituloDosAtalhos"));
    EXPECT_EQ(filho<QLabel>("textoDoDitado")->text(),
              QStringLiteral("fala um pedido; Enter envia"));
    EXPECT_EQ(controlador.vista()->textosDaColuna().value(0), QStringLiteral("Onde encontrar"));
    EXPECT_TRUE(visivel("voltarDoFinal"));

    QTest::mouseClick(filho<QPushButton>("voltarDoFinal"), Qt::LeftButton);
    EXPECT_EQ(controlador.vista()->campoDoNome()->text(), QStringLiteral("Horta"));
    EXPECT_TRUE(controlador.vista()->campoDoNome()->isVisibleTo(controlador.janela()));
    EXPECT_EQ(controlador.vista()->textosDaColuna().value(0), QStringLiteral("Como funciona"));
    EXPECT_TRUE(falsas.criados.empty());

    // Finishing closes the window.
    QTest::mouseClick(filho<QPushButton>("semProjeto"), Qt::LeftButton);
    QTest::keyClick(controlador.vista(), Qt::Key_Return);
    EXPECT_EQ(controlador.janela(), nullptr);
    EXPECT_TRUE(UserDefaults::boolean(Assistente::kConcluida).value_or(false));
}
