#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "support/AteQue.h"
#include "support/ServidorXDeTeste.h"
#include "support/TestHome.h"

// The desktop's real accessibility bus for a test: a private session bus and the bus launcher
// beside a scratch X server, and the test run again there with Qt's bridge on. The second run
// listens on the bus as a screen reader does.
namespace LeitorNoBarramento {

inline const char *const kNoBarramento = "QUENVAR_TESTE_NO_BARRAMENTO_DE_ACESSIBILIDADE";

// Whether this run is the one on the bus.
inline bool noBarramento()
{
    return qEnvironmentVariableIsSet(kNoBarramento);
}

// The buses and the server, ended with the object.
class Barramento
{
public:
    Barramento() = default;
    Barramento(const Barramento &) = delete;
    Barramento &operator=(const Barramento &) = delete;
    ~Barramento()
    {
        for (QProcess *p : {&m_lancador, &m_sessao}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(3000);
            }
        }
        m_servidor.parar();
    }

    // Starts them and runs the current test again there; a fault or skip is the test's.
    void rodarOTesteNele()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString lancador = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
        if (daemon.isEmpty() || !QFileInfo(lancador).isExecutable())
            GTEST_SKIP() << "dbus-daemon or at-spi-bus-launcher is not installed";
        if (const QString falta = m_servidor.iniciar(); !falta.isEmpty())
            GTEST_SKIP() << falta.toStdString();

        // The bus and its launcher read their settings' schemas from the system's folders;
        // the test's own run below does not.
        QProcessEnvironment env = m_servidor.ambiente();
        m_sessao.setProcessEnvironment(comPastasDoSistema(env));
        m_sessao.start(daemon,
                       {QStringLiteral("--session"),
                        QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_sessao.waitForStarted(kPrazoDeTesteMs));
        QByteArray endereco;
        ASSERT_TRUE(ateQue([&] {
            m_sessao.waitForReadyRead(100);
            endereco += m_sessao.readAllStandardOutput();
            return endereco.contains('\n') || m_sessao.state() != QProcess::Running;
        }));
        ASSERT_TRUE(endereco.contains('\n')) << "the session bus gave no address";
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QString::fromUtf8(endereco.trimmed()));

        m_lancador.setProcessEnvironment(comPastasDoSistema(env));
        m_lancador.setProcessChannelMode(QProcess::MergedChannels);
        m_lancador.start(lancador, {QStringLiteral("--launch-immediately")});
        ASSERT_TRUE(m_lancador.waitForStarted(kPrazoDeTesteMs));
        {
            QDBusConnection sessao = QDBusConnection::connectToBus(
                QString::fromUtf8(endereco.trimmed()), QStringLiteral("teste-da-sessao"));
            ASSERT_TRUE(sessao.isConnected());
            EXPECT_TRUE(ateQue([&] {
                return sessao.interface()
                    ->isServiceRegistered(QStringLiteral("org.a11y.Bus"))
                    .value();
            })) << "the accessibility bus did not come up: "
                << m_lancador.readAll().toStdString();
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("teste-da-sessao"));

        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.insert(QString::fromLatin1(kNoBarramento), QStringLiteral("1"));
        const ::testing::TestInfo *teste
            = ::testing::UnitTest::GetInstance()->current_test_info();
        const ServidorXDeTeste::Rodada r = ServidorXDeTeste::rodarNumFilho(
            env,
            QString::fromLatin1(teste->test_suite_name()) + QLatin1Char('.')
                + QString::fromLatin1(teste->name()));
        ASSERT_TRUE(r.terminou) << r.saida.toStdString();
        EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    }

private:
    ServidorXDeTeste m_servidor;
    QProcess m_sessao;
    QProcess m_lancador;
};

// A listener on the bus, as a screen reader registers: what it heard of the application's
// objects becoming focused, and what the bus says of each.
class Ouvido final : public QObject
{
    Q_OBJECT

public:
    struct Objeto
    {
        QString nome;
        bool focado = false;
        bool selecionado = false;
    };

    // Empty once it listens, else why not.
    QString ouvir()
    {
        QDBusInterface onibus(QStringLiteral("org.a11y.Bus"),
                              QStringLiteral("/org/a11y/bus"),
                              QStringLiteral("org.a11y.Bus"));
        const QDBusReply<QString> endereco = onibus.call(QStringLiteral("GetAddress"));
        if (!endereco.isValid())
            return endereco.error().message();
        m_conexao = QDBusConnection::connectToBus(endereco.value(), kConexao);
        if (!m_conexao.isConnected())
            return QStringLiteral("no connection to the accessibility bus");
        if (!m_conexao.connect(QString(),
                               QString(),
                               QStringLiteral("org.a11y.atspi.Event.Object"),
                               QStringLiteral("StateChanged"),
                               this,
                               SLOT(mudou(QDBusMessage))))
            return QStringLiteral("no listening to state changes");
        QDBusInterface registro(QStringLiteral("org.a11y.atspi.Registry"),
                                QStringLiteral("/org/a11y/atspi/registry"),
                                QStringLiteral("org.a11y.atspi.Registry"),
                                m_conexao);
        for (const char *evento : {"object:state-changed:focused", "focus:"}) {
            const QDBusMessage registrado
                = registro.call(QStringLiteral("RegisterEvent"), QString::fromLatin1(evento));
            if (registrado.type() == QDBusMessage::ErrorMessage)
                return registrado.errorMessage();
        }
        return {};
    }
    ~Ouvido() override
    {
        if (m_conexao.isConnected())
            QDBusConnection::disconnectFromBus(kConexao);
    }

    void esquecer() { m_focos.clear(); }

    // The bridge hears the registration in its own time: `mover` is done again until the bus
    // tells of a focused object whose name `esperado` gives after the move, at most `vezes`
    // times. What the bus said of it; an empty name when nothing came.
    Objeto ateOuvir(const std::function<void()> &mover,
                    const std::function<QString()> &esperado,
                    int vezes = 3)
    {
        Objeto achado;
        for (int i = 0; i < vezes && achado.nome.isEmpty(); ++i) {
            esquecer();
            mover();
            const QString nome = esperado();
            if (nome.isEmpty())
                continue;
            ateQue(
                [&] {
                    for (const Foco &f : std::as_const(m_focos)) {
                        const Objeto o = ler(f);
                        if (o.nome == nome) {
                            achado = o;
                            return true;
                        }
                    }
                    return false;
                },
                2000);
        }
        return achado;
    }

public slots:
    void mudou(const QDBusMessage &m)
    {
        const QList<QVariant> args = m.arguments();
        if (args.size() >= 2 && args.at(0).toString() == QStringLiteral("focused")
            && args.at(1).toInt() == 1)
            m_focos.append({m.service(), m.path()});
    }

private:
    struct Foco
    {
        QString servico;
        QString caminho;
    };

    // Its name, and whether it is focused and selected (the states' bits 12 and 23).
    Objeto ler(const Foco &f)
    {
        Objeto o;
        QDBusMessage nome
            = QDBusMessage::createMethodCall(f.servico,
                                             f.caminho,
                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("Get"));
        nome << QStringLiteral("org.a11y.atspi.Accessible") << QStringLiteral("Name");
        // The bridge answers on this very thread: the call lets it run while it waits.
        const QDBusMessage r = m_conexao.call(nome, QDBus::BlockWithGui);
        if (!r.arguments().isEmpty())
            o.nome = r.arguments().first().value<QDBusVariant>().variant().toString();
        const QDBusMessage estado = m_conexao.call(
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
    }

    static inline const QString kConexao = QStringLiteral("leitor-no-barramento");
    QDBusConnection m_conexao{QString()};
    QList<Foco> m_focos;
};

} // namespace LeitorNoBarramento
