#include <QElapsedTimer>
#include <QProcess>

#include "inbox/capture/PainelDeTeste.h"
#include "inbox/settings/PreferenciasDoInbox.h"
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
        QProcess filho;
        QProcessEnvironment env = m_servidor.ambiente();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QString::fromLatin1(kNoServidorX), QStringLiteral("1"));
        // The suite's shard of this run would leave the child with no test to run.
        for (const char *shard :
             {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
            env.remove(QString::fromLatin1(shard));
        filho.setProcessEnvironment(env);
        filho.setProcessChannelMode(QProcess::MergedChannels);
        filho.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=PainelDaCapturaNoX11.*"),
                     QStringLiteral("--gtest_brief=1")});
        ASSERT_TRUE(filho.waitForStarted(10000));
        const bool acabou = filho.waitForFinished(120000);
        const QString saida = QString::fromUtf8(filho.readAll());
        ASSERT_TRUE(acabou) << saida.toStdString();
        EXPECT_EQ(filho.exitCode(), 0) << saida.toStdString();
        EXPECT_TRUE(saida.contains(u"[  PASSED  ] 1 test")) << saida.toStdString();
    }

    void executarNoX11()
    {
        CapturePanel::shared().show();
        ASSERT_TRUE(esperarNoX11([this] { return QApplication::activeWindow() == cartao(); }))
            << "the panel did not take the keyboard";
        entrarNoFormulario(CaptureMode::task);
        digitar(QStringLiteral("comprar pão"));
        ASSERT_EQ(estado().title, u"comprar pão");

        QWidget outra;
        outra.setWindowTitle(QStringLiteral("outra"));
        outra.resize(200, 100);
        outra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));
        outra.activateWindow();
        ASSERT_TRUE(esperarNoX11([] { return !CapturePanel::shared().isVisible(); }))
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
