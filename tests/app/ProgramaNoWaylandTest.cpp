#include <iostream>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtConcurrent>

#include "base/assistant/AssistenteDaPrimeiraAbertura.h"
#include "base/config/Log.h"
#include "base/net/HttpClient.h"
#include "platform/UserDefaults.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

// The program on a Wayland desktop as a new user finds one: a headless compositor, no session
// bus (so no shortcuts portal, no tray host, no notification server), the Qt platform of
// Wayland itself.
namespace {

class ProgramaNoWaylandTest : public HomeTest
{
protected:
    void TearDown() override
    {
        parar(m_programa);
        parar(m_compositor);
        HomeTest::TearDown();
    }

    static void parar(QProcess &processo)
    {
        if (processo.state() == QProcess::NotRunning)
            return;
        processo.terminate();
        if (!processo.waitForFinished(kPrazoDeTesteMs))
            processo.kill();
        processo.waitForFinished();
    }

    // Empty once the compositor listens, else why it does not.
    QString iniciarCompositor()
    {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty())
            return QStringLiteral("weston is not installed");
        m_compositor.setProcessEnvironment(ambiente());
        m_compositor.setProcessChannelMode(QProcess::MergedChannels);
        m_compositor.start(weston,
                           {QStringLiteral("--backend=headless-backend.so"),
                            QStringLiteral("--socket=") + kSocket,
                            QStringLiteral("--idle-time=0"),
                            QStringLiteral("--width=1600"),
                            QStringLiteral("--height=1000")});
        if (!m_compositor.waitForStarted(kPrazoDeTesteMs))
            return QStringLiteral("weston did not start");
        const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + u'/' + kSocket;
        ateQue(
            [&] { return QFile::exists(socket) || m_compositor.state() == QProcess::NotRunning; });
        if (!QFile::exists(socket))
            return QStringLiteral("weston's headless backend did not start: ")
                   + QString::fromLocal8Bit(m_compositor.readAll()).right(600);
        return {};
    }

    // The test's home and runtime folder; Wayland, and no session bus nor X display.
    QProcessEnvironment ambiente() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *nome : {"DISPLAY",
                                 "DBUS_SESSION_BUS_ADDRESS",
                                 "XDG_SESSION_TYPE",
                                 "XDG_CURRENT_DESKTOP",
                                 "QT_QPA_PLATFORMTHEME"})
            env.remove(QString::fromLatin1(nome));
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home.file(QStringLiteral("sem-barramento")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), home.file(QStringLiteral("dados-do-sistema")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"),
                   home.file(QStringLiteral("config-do-sistema")));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("pt_BR"));
        return env;
    }

    QString log() const
    {
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    // Starts the program and answers the port of its local API once it listens.
    int iniciar()
    {
        m_programa.setProcessEnvironment(ambiente());
        m_programa.setProcessChannelMode(QProcess::ForwardedChannels);
        m_programa.start(QStringLiteral(QUENVAR_BINARY), {});
        m_relogio.start();
        int porta = 0;
        const QRegularExpression linha(QStringLiteral("debug em http://127\\.0\\.0\\.1:(\\d+)"));
        const qsizetype antes = log().size();
        ateQue([&] {
            const QRegularExpressionMatch achado = linha.match(log().mid(antes));
            porta = achado.hasMatch() ? achado.captured(1).toInt() : 0;
            return porta > 0 || m_programa.state() == QProcess::NotRunning;
        });
        return porta;
    }

    HttpResponse
    pedir(int porta, const QByteArray &metodo, const QString &caminho, const QByteArray &corpo = {})
    {
        HttpRequest pedido;
        pedido.method = metodo;
        pedido.url = QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(caminho);
        pedido.body = corpo;
        pedido.timeoutMs = kPrazoDeTesteMs;
        if (!corpo.isEmpty())
            pedido.headers.append(
                qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        QFuture<Result<HttpResponse>> futuro
            = QtConcurrent::run([pedido] { return HttpClient::send(pedido); });
        ateQue([&] { return futuro.isFinished(); });
        if (!futuro.isFinished() || !futuro.result().ok())
            return {};
        return futuro.result().value();
    }

    void tecla(int porta, const QString &c, bool cmd = false)
    {
        const QByteArray corpo
            = QJsonDocument(QJsonObject{{QStringLiteral("c"), c}, {QStringLiteral("cmd"), cmd}})
                  .toJson(QJsonDocument::Compact);
        EXPECT_EQ(pedir(porta, "POST", QStringLiteral("/api/ui/tecla"), corpo).status, 200)
            << c.toStdString();
    }

    static inline const QString kSocket = QStringLiteral("quenvar-wl");
    QProcess m_compositor;
    QProcess m_programa;
    QElapsedTimer m_relogio;
};

} // namespace

TEST_F(ProgramaNoWaylandTest,
       StartsNativelyListensAtOnceTellsWhatIsMissingOnceAndThePaletteOpensTheLauncher)
{
    if (const QString falta = iniciarCompositor(); !falta.isEmpty())
        GTEST_SKIP() << "no Wayland compositor: " << falta.toStdString();
    home.write(QStringLiteral(".quenvar/config.json"), R"({"debugPort": 0})");
    // A machine past its first run: the main window opens by itself.
    UserDefaults::setValue(AssistenteDaPrimeiraAbertura::kConcluida, true);
    UserDefaults::esperarGravacoes();

    const int porta = iniciar();
    ASSERT_GT(porta, 0) << log().toStdString();
    // The window's state answers through the main thread: nothing holds it.
    const HttpResponse estado = pedir(porta, "GET", QStringLiteral("/api/ui"));
    const qint64 ms = m_relogio.elapsed();
    ASSERT_EQ(estado.status, 200) << log().toStdString();
    std::cout << "[ wayland  ] the local API answered " << ms << " ms after the start\n";

    const QString primeiro = log();
    EXPECT_TRUE(primeiro.contains(QStringLiteral("atalho de voz cmd+f11: FALHOU")));
    // The keys failed after the listen, and what is missing was told without a modal box.
    EXPECT_LT(primeiro.indexOf(QStringLiteral("debug em http://127.0.0.1:")),
              primeiro.indexOf(QStringLiteral("atalho de voz cmd+f11")));
    EXPECT_EQ(primeiro.count(QStringLiteral("atalhos: esta sessão não oferece atalhos globais")), 1)
        << primeiro.toStdString();
    EXPECT_EQ(primeiro.count(QStringLiteral("bandeja: o desktop não mostra ícones na bandeja")), 1);
    EXPECT_FALSE(primeiro.contains(QStringLiteral("alerta: "))) << primeiro.toStdString();
    EXPECT_FALSE(primeiro.contains(QStringLiteral("Não consegui registrar")));

    // The launcher, which only the tray and a hot key opened, from the command palette.
    ASSERT_TRUE(ateQue([&] { return log().contains(QStringLiteral("janela: tela")); }))
        << log().toStdString();
    // The compositor's 1600×1000 output: the window is on Wayland, and fits inside the output
    // with room for the desktop's bars.
    EXPECT_TRUE(log().contains(QStringLiteral("janela: tela 1440×900 → "))) << log().toStdString();
    tecla(porta, QStringLiteral("p"), true);
    for (const QChar c : QStringLiteral("lancador"))
        tecla(porta, QString(c));
    tecla(porta, QStringLiteral("enter"));
    EXPECT_TRUE(ateQue([&] { return log().contains(QStringLiteral("lançador aberto")); }))
        << log().toStdString();
    EXPECT_TRUE(log().contains(QStringLiteral("comando: app.lancador")));

    // The next start has nothing new to tell.
    parar(m_programa);
    const qsizetype antes = log().size();
    const int outra = iniciar();
    ASSERT_GT(outra, 0) << log().toStdString();
    EXPECT_EQ(pedir(outra, "GET", QStringLiteral("/api/ui")).status, 200);
    const QString segundo = log().mid(antes);
    EXPECT_TRUE(segundo.contains(QStringLiteral("atalho de voz cmd+f11: FALHOU")));
    EXPECT_FALSE(segundo.contains(QStringLiteral("atalhos: esta sessão não oferece")))
        << segundo.toStdString();
    EXPECT_FALSE(segundo.contains(QStringLiteral("bandeja: o desktop não mostra")));
    for (const QString &linha : log().split(u'\n'))
        if (linha.contains(QStringLiteral("atalho")) || linha.contains(QStringLiteral("aviso"))
            || linha.contains(QStringLiteral("bandeja"))
            || linha.contains(QStringLiteral("debug em"))
            || linha.contains(QStringLiteral("janela: tela"))
            || linha.contains(QStringLiteral("lançador"))
            || linha.contains(QStringLiteral("comando:"))
            || linha.contains(QStringLiteral("notific"))
            || linha.contains(QStringLiteral("iniciou")))
            std::cout << "[ wayland  ] " << linha.toStdString() << '\n';
}
