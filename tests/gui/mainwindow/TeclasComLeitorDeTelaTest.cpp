#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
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

// What the bus carries of the application's objects becoming focused, as a screen reader
// hears it: the sender and the object's path of each "focused" state turned on.
class FocosNoBarramento final : public QObject
{
    Q_OBJECT

public:
    struct Foco
    {
        QString servico;
        QString caminho;
    };
    QList<Foco> focos;

public slots:
    void mudou(const QDBusMessage &m)
    {
        const QList<QVariant> args = m.arguments();
        if (args.size() >= 2 && args.at(0).toString() == QStringLiteral("focused")
            && args.at(1).toInt() == 1)
            focos.append({m.service(), m.path()});
    }
};

// The main window over three threads of one project, shown and active.
struct JanelaDeTresThreads
{
    TestHome home;
    PortasDeTeste portas;
    DemandsModel::Ambiente ambiente;
    QList<ThreadDeDemandas> threads;
    std::unique_ptr<DemandsWindowController> c;
    QWidget *j = nullptr;

    void abrir()
    {
        for (const char *chave : {"alfa-0001", "beta-0002", "gama-0003"})
            threads.append(threadDeTeste(QString::fromLatin1(chave), QStringLiteral("Alfa")));
        ambiente.lerThreads = [this] { return threads; };
        ambiente.assinatura = [] { return QStringLiteral("1"); };
        ambiente.aoFundo = [](QObject *,
                              std::function<DemandsModel::Leitura()> trabalho,
                              std::function<void(DemandsModel::Leitura)> volta) {
            volta(trabalho());
        };
        c = std::make_unique<DemandsWindowController>(
            DemandsWindowController::Modo::completa(), portas, ambiente);
        c->show();
        j = c->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(j, kPrazoDeTesteMs));
        j->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(j, kPrazoDeTesteMs));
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
    void executarOFocoNoBarramento();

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
    const ServidorXDeTeste::Rodada r = ServidorXDeTeste::rodarNumFilho(
        env,
        QStringLiteral("TeclasComLeitorDeTela.")
            + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

    JanelaDeTresThreads janela;
    ASSERT_NO_FATAL_FAILURE(janela.abrir());
    QWidget *j = janela.j;
    DemandsModel &m = janela.c->modelo();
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

void TeclasComLeitorDeTela::executarOFocoNoBarramento()
{
    QDBusInterface onibus(QStringLiteral("org.a11y.Bus"),
                          QStringLiteral("/org/a11y/bus"),
                          QStringLiteral("org.a11y.Bus"));
    const QDBusReply<QString> endereco = onibus.call(QStringLiteral("GetAddress"));
    ASSERT_TRUE(endereco.isValid()) << endereco.error().message().toStdString();
    QDBusConnection leitor
        = QDBusConnection::connectToBus(endereco.value(), QStringLiteral("leitor-do-foco"));
    ASSERT_TRUE(leitor.isConnected());
    FocosNoBarramento ouvidos;
    ASSERT_TRUE(leitor.connect(QString(),
                               QString(),
                               QStringLiteral("org.a11y.atspi.Event.Object"),
                               QStringLiteral("StateChanged"),
                               &ouvidos,
                               SLOT(mudou(QDBusMessage))));
    QDBusInterface registro(QStringLiteral("org.a11y.atspi.Registry"),
                            QStringLiteral("/org/a11y/atspi/registry"),
                            QStringLiteral("org.a11y.atspi.Registry"),
                            leitor);
    for (const char *evento : {"object:state-changed:focused", "focus:"}) {
        const QDBusMessage registrado
            = registro.call(QStringLiteral("RegisterEvent"), QString::fromLatin1(evento));
        ASSERT_NE(registrado.type(), QDBusMessage::ErrorMessage)
            << registrado.errorMessage().toStdString();
    }

    JanelaDeTresThreads janela;
    ASSERT_NO_FATAL_FAILURE(janela.abrir());
    QWidget *j = janela.j;
    DemandsModel &m = janela.c->modelo();
    const QList<ThreadDeDemandas> lista = m.listaMontada().visiveis;
    ASSERT_EQ(lista.size(), 3);
    m.setFoco(DemandsModel::Foco::lista);
    m.selecionar(lista.first().chave, QStringLiteral("teste"));
    auto *vista = j->findChild<QListView *>(QStringLiteral("listaDeThreads"));
    ASSERT_TRUE(vista);

    // What the bus says of the object it reported focused: its name and whether it is
    // focused and selected (the states' bits 12 and 23).
    struct Objeto
    {
        QString nome;
        bool focado = false;
        bool selecionado = false;
    };
    const auto ler = [&](const FocosNoBarramento::Foco &f) {
        Objeto o;
        QDBusMessage nome
            = QDBusMessage::createMethodCall(f.servico,
                                             f.caminho,
                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("Get"));
        nome << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name");
        // The bridge answers on this very thread: the call lets it run while it waits.
        const QDBusMessage r = leitor.call(nome, QDBus::BlockWithGui);
        if (!r.arguments().isEmpty())
            o.nome = r.arguments().first().value<QDBusVariant>().variant().toString();
        const QDBusMessage estado = leitor.call(
            QDBusMessage::createMethodCall(f.servico,
                                           f.caminho,
                                           QStringLiteral("org.a11y.atspi.Accessible"),
                                           QStringLiteral("GetState")),
            QDBus::BlockWithGui);
        // The reply's one argument is an array of two 32-bit words, read in order.
        if (estado.type() == QDBusMessage::ReplyMessage && !estado.arguments().isEmpty()) {
            const QVariant v = estado.arguments().first();
            QList<uint> bits;
            if (v.canConvert<QDBusArgument>())
                v.value<QDBusArgument>() >> bits;
            else
                bits = v.value<QList<uint>>();
            if (!bits.isEmpty()) {
                o.focado = bits.at(0) & (1u << 12);
                o.selecionado = bits.at(0) & (1u << 23);
            }
        }
        return o;
    };

    // The bridge hears the registration in its own time: j is pressed again until it does,
    // each press one row further.
    QString esperado;
    Objeto achado;
    for (int i = 1; i < 3 && achado.nome.isEmpty(); ++i) {
        ouvidos.focos.clear();
        QTest::keyClick(j->windowHandle(), Qt::Key_J);
        // The bridge may hold the key for the bus and deliver it again.
        ASSERT_TRUE(ateQue([&] { return m.selecionada() == lista.at(i).chave; }))
            << "one j moves one row";
        const QModelIndex atual = vista->currentIndex();
        esperado = QAccessible::queryAccessibleInterface(vista)
                       ->tableInterface()
                       ->cellAt(atual.row(), 0)
                       ->text(QAccessible::Name);
        ateQue(
            [&] {
                for (const FocosNoBarramento::Foco &f : std::as_const(ouvidos.focos)) {
                    const Objeto o = ler(f);
                    if (o.nome == esperado) {
                        achado = o;
                        return true;
                    }
                }
                return false;
            },
            2000);
    }
    ASSERT_FALSE(esperado.isEmpty());
    EXPECT_EQ(achado.nome, esperado) << "no focus on the new row went over the bus";
    EXPECT_TRUE(achado.focado);
    EXPECT_TRUE(achado.selecionado);
    QDBusConnection::disconnectFromBus(QStringLiteral("leitor-do-foco"));
}

TEST_F(TeclasComLeitorDeTela, TheRowJMovesToIsReportedFocusedAndSelectedOverARealBus)
{
    if (qEnvironmentVariableIsSet(kNoBarramento))
        executarOFocoNoBarramento();
    else
        conduzir();
}

TEST_F(TeclasComLeitorDeTela, EachKeyActsOnceWithTheAccessibilityBridgeOnARealBus)
{
    if (qEnvironmentVariableIsSet(kNoBarramento))
        executarNoBarramento();
    else
        conduzir();
}

} // namespace

#include "TeclasComLeitorDeTelaTest.moc"
