#include <QElapsedTimer>

#include "inbox/capture/PainelDeTeste.h"
#include "inbox/settings/PreferenciasDoInbox.h"
#include "support/EsperasDoTeste.h"
#include "support/ServidorXDeTeste.h"

namespace {

const char *const kNoServidorX = "QUENVAR_CAPTURA_NO_X11";

// On a real X server another window taking the keyboard hides the panel keeping the draft.
// The test runs itself again on a scratch X server (the suite draws offscreen); that second
// run opens the windows and checks.
class PainelDaCapturaNoX11 : public PainelRealTest
{
protected:
    void conduzir()
    {
        if (const QString falta = m_servidor.iniciar(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();
        const ServidorXDeTeste::Rodada r
            = m_servidor.rodarDeNovo(QStringLiteral("PainelDaCapturaNoX11.*"), kNoServidorX);
        ASSERT_TRUE(r.terminou) << r.saida.toStdString();
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
        EXPECT_TRUE(r.saida.contains(u"[  PASSED  ] 1 test")) << r.saida.toStdString();
    }

    void executarNoX11()
    {
        CapturePanel::shared().show();
        ASSERT_TRUE(esperarNoX11([this] { return QApplication::activeWindow() == cartao(); },
                                 kPrazoDeTesteMs))
            << "the panel did not take the keyboard";
        entrarNoFormulario(CaptureMode::task);
        digitar(QStringLiteral("comprar pão"));
        ASSERT_EQ(estado().title, u"comprar pão");

        QWidget outra;
        outra.setWindowTitle(QStringLiteral("outra"));
        outra.resize(200, 100);
        outra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra, kPrazoDeTesteMs));
        outra.activateWindow();
        ASSERT_TRUE(
            esperarNoX11([] { return !CapturePanel::shared().isVisible(); }, kPrazoDeTesteMs))
            << "the panel stayed when another window took the keyboard";
        EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("draft.title")),
                  u"comprar pão");
        EXPECT_EQ(estado().mode, CaptureMode::task);
        EXPECT_EQ(linhas.count(u"painel de captura fechado"), 1);
    }

    ServidorXDeTeste m_servidor;
};

TEST_F(PainelDaCapturaNoX11, AnotherWindowTakingTheKeyboardHidesThePanelKeepingTheDraft)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && qEnvironmentVariableIsSet(kNoServidorX))
        executarNoX11();
    else
        conduzir();
}

} // namespace
