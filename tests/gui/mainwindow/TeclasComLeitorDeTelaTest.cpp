#include <gtest/gtest.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusReply>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include "JanelaDeTeste.h"
#include "base/core/Bipe.h"
#include "gui/mainwindow/DemandsWindowController.h"
#include "gui/mainwindow/PoliticaDeAtivacao.h"
#include "support/PortasDeTeste.h"
#include "support/ServidorXDeTeste.h"
#include "support/TestHome.h"

namespace {

const char *const kNoBarramento = "QUENVAR_TESTE_NO_BARRAMENTO_DE_ACESSIBILIDADE";

// Counts the key releases the accessibility bridge posts back to a window, which come after
// the press they follow: once one arrives, the press before it was delivered.
class ReleasesDevolvidos final : public QObject
{
public:
    ReleasesDevolvidos() { qApp->installEventFilter(this); }
    int vistos = 0;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyRelease && !evento->spontaneous()
            && qobject_cast<QWindow *>(alvo))
            ++vistos;
        return false;
    }
};

// The desktop's real accessibility bus, with a listener as a screen reader registers one: Qt's
// bridge then holds every key press for the bus and delivers it again. The test starts a
// private session bus and the bus launcher beside a scratch X server, and runs itself again
// there with the bridge on; that second run presses the keys.
class TeclasComLeitorDeTela : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir([] {});
    }
    void TearDown() override
    {
        for (QProcess *p : {&m_lancador, &m_barramento}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(3000);
            }
        }
        m_servidor.parar();
        PoliticaDeAtivacao::reiniciar();
        Bipe::definir({});
    }

    void conduzir();
    void executarNoBarramento();

    ServidorXDeTeste m_servidor;
    QProcess m_barramento;
    QProcess m_lancador;
};

void TeclasComLeitorDeTela::conduzir()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    QString lancador = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
    if (daemon.isEmpty() || !QFileInfo(lancador).isExecutable())
        GTEST_SKIP() << "dbus-daemon or at-spi-bus-launcher is not installed";
    if (const QString falta = m_servidor.iniciar(); !falta.isEmpty())
        GTEST_SKIP() << falta.toStdString();

    // The bus and its launcher read their settings' schemas from the system's folders; the
    // test's own run below does not.
    QProcessEnvironment env = m_servidor.ambiente();
    m_barramento.setProcessEnvironment(comPastasDoSistema(env));
    m_barramento.start(daemon,
                       {QStringLiteral("--session"),
                        QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1")});
    ASSERT_TRUE(m_barramento.waitForStarted(kPrazoDeTesteMs));
    QByteArray endereco;
    ASSERT_TRUE(ateQue([&] {
        m_barramento.waitForReadyRead(100);
        endereco += m_barramento.readAllStandardOutput();
        return endereco.contains('\n') || m_barramento.state() != QProcess::Running;
    }));
    ASSERT_TRUE(endereco.contains('\n')) << "the session bus gave no address";
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromUtf8(endereco.trimmed()));

    m_lancador.setProcessEnvironment(comPastasDoSistema(env));
    m_lancador.setProcessChannelMode(QProcess::MergedChannels);
    m_lancador.start(lancador, {QStringLiteral("--launch-immediately")});
    ASSERT_TRUE(m_lancador.waitForStarted(kPrazoDeTesteMs));
    QDBusConnection sessao = QDBusConnection::connectToBus(QString::fromUtf8(endereco.trimmed()),
                                                           QStringLiteral("teste-da-sessao"));
    ASSERT_TRUE(sessao.isConnected());
    EXPECT_TRUE(ateQue([&] {
        return sessao.interface()->isServiceRegistered(QStringLiteral("org.a11y.Bus")).value();
    })) << "the accessibility bus did not come up: "
        << m_lancador.readAll().toStdString();
    QDBusConnection::disconnectFromBus(QStringLiteral("teste-da-sessao"));

    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QString::fromLatin1(kNoBarramento), QStringLiteral("1"));
    const ServidorXDeTeste::Rodada r
        = ServidorXDeTeste::rodarNumFilho(env, QStringLiteral("TeclasComLeitorDeTela.*"));
    ASSERT_TRUE(r.terminou) << r.saida.toStdString();
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
}

void TeclasComLeitorDeTela::executarNoBarramento()
{
    // A listener on the accessibility bus, as a screen reader registers: the bridge holds
    // key presses only while someone listens.
    QDBusInterface onibus(QStringLiteral("org.a11y.Bus"),
                          QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.a11y.Bus"));
    const QDBusReply<QString> endereco = onibus.call(QStringLiteral("GetAddress"));
    ASSERT_TRUE(endereco.isValid()) << endereco.error().message().toStdString();
    QDBusConnection leitor
        = QDBusConnection::connectToBus(endereco.value(), QStringLiteral("leitor-de-tela"));
    ASSERT_TRUE(leitor.isConnected());
    QDBusInterface registro(QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/registry"),
                            QStringLiteral("org.a11y.atspi.Registry"),
                            leitor);
    const QDBusMessage registrado = registro.call(QStringLiteral("RegisterEvent"),
                                                  QStringLiteral("object:state-changed:focused"));
    ASSERT_NE(registrado.type(), QDBusMessage::ErrorMessage)
        << registrado.errorMessage().toStdString();

    TestHome home;
    PortasDeTeste portas;
    DemandsModel::Ambiente ambiente;
    QList<ThreadDeDemandas> threads;
    for (const char *chave : {"alfa-0001", "beta-0002", "gama-0003"})
        threads.append(threadDeTeste(QString::fromLatin1(chave), QStringLiteral("Alfa")));
    ambiente.lerThreads = [&] { return threads; };
    ambiente.assinatura = [] { return QStringLiteral("1"); };
    ambiente.aoFundo = [](QObject *,
                          std::function<DemandsModel::Leitura()> trabalho,
                          std::function<void(DemandsModel::Leitura)> volta) { volta(trabalho()); };
    auto c = std::make_unique<DemandsWindowController>(
        DemandsWindowController::Modo::completa(), portas, ambiente);
    c->show();
    QWidget *j = c->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j, kPrazoDeTesteMs));
    j->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j, kPrazoDeTesteMs));
    DemandsModel &m = c->modelo();
    const QList<ThreadDeDemandas> lista = m.listaMontada().visiveis;
    ASSERT_EQ(lista.size(), 3);

    ReleasesDevolvidos devolvidos;
    const auto tocar = [&](Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        const int antes = devolvidos.vistos;
        QTest::keyClick(j->windowHandle(), k, mods);
        return ateQue([&] { return devolvidos.vistos > antes; });
    };
    // The registration reaches the bridge in its own time: a key the bridge has not held yet
    // is one the window takes at once.
    m.selecionar(lista.first().chave, QStringLiteral("teste"));
    ASSERT_TRUE(ateQue([&] {
        const int antes = devolvidos.vistos;
        QTest::keyClick(j->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::processEvents();
        return ateQue([&] { return devolvidos.vistos > antes; }, 200);
    })) << "the bridge never held a key";

    ASSERT_TRUE(tocar(Qt::Key_J));
    EXPECT_EQ(m.selecionada(), lista.at(1).chave) << "one j moves one row";
    ASSERT_TRUE(tocar(Qt::Key_F, Qt::ControlModifier));
    EXPECT_TRUE(m.buscaGeralAberta()) << "Ctrl+F stays open";
    ASSERT_TRUE(tocar(Qt::Key_F, Qt::ControlModifier));
    EXPECT_FALSE(m.buscaGeralAberta());
    ASSERT_TRUE(tocar(Qt::Key_A));
    EXPECT_EQ(m.confirmandoAprovacao(), m.atual()->demandas.last().chave) << "one a only asks";
    EXPECT_EQ(m.atual()->demandas.last().estado, EstadoDemanda::emRevisao);
    ASSERT_TRUE(tocar(Qt::Key_D));
    EXPECT_EQ(m.confirmandoExclusao(), lista.at(1).chave) << "one d only asks";
    EXPECT_EQ(m.listaMontada().visiveis.size(), 3) << "one d deletes nothing";
    QDBusConnection::disconnectFromBus(QStringLiteral("leitor-de-tela"));
}

TEST_F(TeclasComLeitorDeTela, EachKeyActsOnceWithTheAccessibilityBridgeOnARealBus)
{
    if (qEnvironmentVariableIsSet(kNoBarramento))
        executarNoBarramento();
    else
        conduzir();
}

} // namespace
