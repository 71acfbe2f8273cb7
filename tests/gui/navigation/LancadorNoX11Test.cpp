#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

#include "base/intake/HotKeyManager.h"
#include "gui/navigation/Lancador.h"
#include "gui/navigation/VistaDoLancador.h"
#include "platform/WindowRaiser.h"
#include "support/ServidorXDeTeste.h"
#include "support/TestHome.h"

namespace {

const char *const kJanelaDeFora = "QUENVAR_JANELA_DE_FORA";

// The real thing on an X server with a window manager: the hot key opens the panel over
// another program's window with the caret in its field, Esc gives that window the focus
// back, and the hot key while visible closes it. The test runs itself again on the X server
// (the rest of the suite draws offscreen); that second run does the pressing and checking.
class LancadorNoX11 : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (QProcess *p : {&m_janela, &m_gerente}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(3000);
            }
        }
        m_servidor.parar();
    }

    QString xdotool(const QStringList &argumentos)
    {
        QString saida;
        return m_servidor.xdotool(argumentos, &saida) == 0 ? saida : QString();
    }

    // One property of a window as xprop prints it ("NAME(TYPE) = value"); empty when unset.
    static QString propriedade(const QString &janela, const char *nome)
    {
        QProcess xprop;
        xprop.start(QStandardPaths::findExecutable(QStringLiteral("xprop")),
                    {QStringLiteral("-id"), janela, QString::fromLatin1(nome)});
        xprop.waitForFinished(kPrazoDeTesteMs);
        const QString saida = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
        return saida.contains(u'=') ? saida : QString();
    }
    static bool visivelNoX11(const QString &janela)
    {
        QProcess info;
        info.start(QStandardPaths::findExecutable(QStringLiteral("xwininfo")),
                   {QStringLiteral("-id"), janela});
        info.waitForFinished(kPrazoDeTesteMs);
        return QString::fromUtf8(info.readAllStandardOutput()).contains(u"IsViewable");
    }

    void conduzir();
    void executarNoX11();

    ServidorXDeTeste m_servidor;
    QProcess m_gerente;
    QProcess m_janela;
};

void LancadorNoX11::conduzir()
{
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    const QString xmessage = QStandardPaths::findExecutable(QStringLiteral("xmessage"));
    if (openbox.isEmpty() || xmessage.isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty())
        GTEST_SKIP() << "openbox, xmessage, xprop or xwininfo is not installed";
    if (const QString falta = m_servidor.iniciar(QStringLiteral("1280x800x24")); !falta.isEmpty())
        GTEST_SKIP() << falta.toStdString();

    // The window manager reads its settings from the system's folders.
    m_gerente.setProcessEnvironment(comPastasDoSistema(m_servidor.ambiente()));
    m_gerente.start(openbox, {});
    ASSERT_TRUE(m_gerente.waitForStarted(kPrazoDeTesteMs));
    m_janela.setProcessEnvironment(m_servidor.ambiente());
    m_janela.setProcessChannelMode(QProcess::MergedChannels);
    m_janela.start(xmessage,
                   {QStringLiteral("-name"), QStringLiteral("deFora"), QStringLiteral("de fora")});
    ASSERT_TRUE(m_janela.waitForStarted(kPrazoDeTesteMs));
    QString janela;
    QString saidaDaJanela;
    const QDeadlineTimer prazo(kPrazoDeTesteMs);
    // The window manager comes up beside the window: activate until it says so.
    while (!prazo.hasExpired()) {
        if (janela.isEmpty())
            janela = xdotool({QStringLiteral("search"),
                              QStringLiteral("--classname"),
                              QStringLiteral("deFora")})
                         .section(u'\n', 0, 0);
        if (!janela.isEmpty()) {
            xdotool({QStringLiteral("windowactivate"), janela});
            if (xdotool({QStringLiteral("getactivewindow")}) == janela)
                break;
        }
        // An xmessage that ended before its window was found is started again; what it printed
        // goes with the failure.
        if (m_janela.waitForFinished(100) && janela.isEmpty()) {
            saidaDaJanela += QString::fromUtf8(m_janela.readAll());
            m_janela.start(xmessage,
                           {QStringLiteral("-name"), QStringLiteral("deFora"),
                            QStringLiteral("de fora")});
            m_janela.waitForStarted(kPrazoDeTesteMs);
        }
    }
    ASSERT_FALSE(janela.isEmpty()) << "no xmessage window: " << saidaDaJanela.toStdString();
    ASSERT_EQ(xdotool({QStringLiteral("getactivewindow")}), janela);

    QProcessEnvironment env = m_servidor.ambiente();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kJanelaDeFora), janela);
    const ServidorXDeTeste::Rodada r
        = ServidorXDeTeste::rodarNumFilho(env, QStringLiteral("LancadorNoX11.*"));
    ASSERT_TRUE(r.terminou) << r.saida.toStdString();
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
}

void LancadorNoX11::executarNoX11()
{
    const quint64 deFora = qEnvironmentVariable(kJanelaDeFora).toULongLong();
    ASSERT_NE(deFora, 0u);
    ASSERT_EQ(Platform::WindowRaiser::activeWindow(), deFora);

    Lancador lancador;
    HotKeyManager atalhos(GlobalShortcuts::x11(QString()));
    ASSERT_TRUE(
        atalhos.registerHotKey(QStringLiteral("ctrl+shift+f9"), [&] { lancador.alternar(); }));
    const auto ativaAgora = [] { return Platform::WindowRaiser::activeWindow(); };

    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+F9")});
    ASSERT_TRUE(esperarNoX11([&] { return lancador.visivel(); }));
    EXPECT_EQ(lancador.anterior(), deFora);
    ASSERT_TRUE(esperarNoX11([&] {
        return QApplication::focusWidget() == lancador.vista()->campo()
               && ativaAgora() == quint64(lancador.painel()->winId());
    })) << "the panel did not take the keyboard";

    // On every desktop, as the window manager keeps it, and still shown on another desktop.
    const QString painel = QString::number(lancador.painel()->winId());
    EXPECT_TRUE(esperarNoX11([&] {
        return propriedade(painel, "_NET_WM_DESKTOP").endsWith(u"= 4294967295");
    })) << propriedade(painel, "_NET_WM_DESKTOP").toStdString();
    xdotool({QStringLiteral("set_desktop"), QStringLiteral("1")});
    EXPECT_TRUE(esperarNoX11([&] { return xdotool({QStringLiteral("get_desktop")}) == u"1"; }));
    EXPECT_TRUE(esperarNoX11([&] { return visivelNoX11(painel); }));
    xdotool({QStringLiteral("set_desktop"), QStringLiteral("0")});
    ASSERT_TRUE(esperarNoX11([&] { return xdotool({QStringLiteral("get_desktop")}) == u"0"; }));
    ASSERT_TRUE(esperarNoX11([&] {
        return lancador.visivel() && QApplication::focusWidget() == lancador.vista()->campo()
               && ativaAgora() == quint64(lancador.painel()->winId());
    })) << "the panel lost the keyboard to the desktop switch";

    // Typed keys reach the field; Esc closes and the other window is active again.
    xdotool({QStringLiteral("type"), QStringLiteral("ab")});
    EXPECT_TRUE(esperarNoX11([&] { return lancador.vista()->campo()->text() == u"ab"; }));
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    ASSERT_TRUE(esperarNoX11([&] { return !lancador.visivel(); }));
    EXPECT_TRUE(esperarNoX11([&] { return ativaAgora() == deFora; }));

    // Pressed again at once (Qt still holds the panel as the window that just lost the
    // keyboard) it opens empty and takes the keys; pressed while visible it closes.
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+F9")});
    ASSERT_TRUE(esperarNoX11([&] { return lancador.visivel(); }));
    EXPECT_TRUE(lancador.vista()->campo()->text().isEmpty());
    ASSERT_TRUE(esperarNoX11([&] {
        return QApplication::focusWidget() == lancador.vista()->campo()
               && ativaAgora() == quint64(lancador.painel()->winId());
    })) << "the panel shown again did not take the keyboard";
    xdotool({QStringLiteral("type"), QStringLiteral("cd")});
    EXPECT_TRUE(esperarNoX11([&] { return lancador.vista()->campo()->text() == u"cd"; }));
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+shift+F9")});
    ASSERT_TRUE(esperarNoX11([&] { return !lancador.visivel(); }));
    EXPECT_TRUE(esperarNoX11([&] { return ativaAgora() == deFora; }));
}

TEST_F(LancadorNoX11, TheHotKeyOpensThePanelOverAnotherWindowAndEscGivesItTheFocusBack)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")
        && qEnvironmentVariableIsSet(kJanelaDeFora))
        executarNoX11();
    else
        conduzir();
}

} // namespace
