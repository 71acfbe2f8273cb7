
#include "inbox/window/JanelaDeTeste.h"
#include "support/EsperasDoTeste.h"
#include "support/ServidorXDeTeste.h"

namespace {

const char *const kInboxNoServidorX = "QUENVAR_INBOX_NO_X11";

// On a real X server another window taking the keyboard cancels a dictation and hides the
// inbox window, unless the migration form or the image viewer is up. The test runs itself again
// on a scratch X server (the suite draws offscreen); that second run opens the windows and
// checks.
class JanelaDoInboxNoX11 : public JanelaRealTest
{
protected:
    void conduzir()
    {
        if (const QString falta = m_servidor.iniciar(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        const ServidorXDeTeste::Rodada r
            = m_servidor.rodarDeNovo(QStringLiteral("JanelaDoInboxNoX11.*"), kInboxNoServidorX);
        ASSERT_TRUE(r.terminou) << r.saida.toStdString();
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(u"[  PASSED  ] 1 test")) << r.saida.toStdString();
    }

    bool mostrar()
    {
        InboxWindow::shared().show();
        return esperarNoX11([] { return QApplication::activeWindow() == janela(); },
                            kPrazoDeTesteMs)
               && esperarNoX11([] { return !modelo().loading; }, kPrazoDeTesteMs);
    }

    void outraJanelaTomaOTeclado(QWidget &outra)
    {
        outra.show();
        outra.raise();
        outra.activateWindow();
        ASSERT_TRUE(
            esperarNoX11([&] { return QApplication::activeWindow() == &outra; }, kPrazoDeTesteMs))
            << "the other window did not take the keyboard";
    }

    void executarNoX11()
    {
        listar({registro(1, "image", R"(,"file_name":"foto.png")"),
                registro(2, "text", R"(,"text":"b")")});
        servico.responder("GET /api/items/1/file", {{200, png(40, 30)}});
        QWidget outra;
        outra.setWindowTitle(QStringLiteral("outra"));
        outra.resize(200, 100);

        // Nothing up: a dictation under way is cancelled and the window hides.
        ASSERT_TRUE(mostrar()) << "the inbox window did not take the keyboard";
        ditado().start(*modelo().selected());
        ASSERT_TRUE(ditado().itemId);
        outraJanelaTomaOTeclado(outra);
        EXPECT_TRUE(esperarNoX11([] { return !janela()->isVisible(); }, kPrazoDeTesteMs))
            << "the window stayed when another took the keyboard";
        EXPECT_FALSE(ditado().itemId);

        // The migration form up: the window stays, the dictation goes all the same.
        ASSERT_TRUE(mostrar()) << "the inbox window did not come back";
        modelo().migrating = modelo().selected();
        modelo().avisar();
        outraJanelaTomaOTeclado(outra);
        EXPECT_TRUE(janela()->isVisible());
        modelo().migrating.reset();
        modelo().avisar();

        // The viewer up: the window stays behind it; turning elsewhere closes both.
        ASSERT_TRUE(mostrar());
        modelo().selection = 0;
        modelo().spacePressed();
        ASSERT_TRUE(esperarNoX11(
            [] {
                return VisualizadorDeImagem::shared().panelVisible()
                       && QApplication::activeWindow() == VisualizadorDeImagem::shared().panel();
            },
            kPrazoDeTesteMs))
            << "the viewer did not take the keyboard";
        EXPECT_TRUE(janela()->isVisible());
        // Escape gives the keyboard back to the inbox window, which stays.
        QTest::keyClick(VisualizadorDeImagem::shared().panel(), Qt::Key_Escape);
        EXPECT_TRUE(
            esperarNoX11([] { return QApplication::activeWindow() == janela(); }, kPrazoDeTesteMs))
            << "the inbox window did not get the keyboard back";
        EXPECT_TRUE(janela()->isVisible());

        modelo().spacePressed();
        ASSERT_TRUE(esperarNoX11(
            [] {
                return VisualizadorDeImagem::shared().panelVisible()
                       && QApplication::activeWindow() == VisualizadorDeImagem::shared().panel();
            },
            kPrazoDeTesteMs));
        outraJanelaTomaOTeclado(outra);
        EXPECT_TRUE(esperarNoX11(
            [] { return !VisualizadorDeImagem::shared().panelVisible() && !janela()->isVisible(); },
            kPrazoDeTesteMs));
    }

    ServidorXDeTeste m_servidor;
};

TEST_F(JanelaDoInboxNoX11, AnotherWindowTakingTheKeyboardHidesTheWindowUnlessTheFormOrViewerIsUp)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && qEnvironmentVariableIsSet(kInboxNoServidorX))
        executarNoX11();
    else
        conduzir();
}

} // namespace
