#include "fakes/PortalDeConfiguracoesFalso.h"

#include <atomic>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStandardPaths>
#include <QThread>

#include "support/AteQue.h"

namespace {

const QString kServicoFalso = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kCaminhoFalso = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterfaceFalsa = QStringLiteral("org.freedesktop.portal.Settings");

} // namespace

BarramentoDeTeste::BarramentoDeTeste() = default;

BarramentoDeTeste::~BarramentoDeTeste()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000))
            m_daemon.kill();
        m_daemon.waitForFinished(3000);
    }
}

QString BarramentoDeTeste::iniciar()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        return QStringLiteral("dbus-daemon is not installed");
    m_daemon.start(daemon,
                   {QStringLiteral("--session"),
                    QStringLiteral("--nofork"),
                    QStringLiteral("--nopidfile"),
                    QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(10000))
        return QStringLiteral("dbus-daemon did not start");
    QByteArray saida;
    ateQue([&] {
        m_daemon.waitForReadyRead(100);
        saida += m_daemon.readAllStandardOutput();
        return saida.contains('\n') || m_daemon.state() != QProcess::Running;
    });
    if (!saida.contains('\n'))
        return QStringLiteral("the bus gave no address");
    m_endereco = QString::fromUtf8(saida.trimmed());
    return {};
}

bool BarramentoDeTeste::conectar(const QString &nome) const
{
    return QDBusConnection::connectToBus(m_endereco, nome).isConnected();
}

class PortalDeConfiguracoesFalso::Objeto final : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit Objeto(bool soRead)
        : m_soRead(soRead)
    {}

    std::atomic<uint> esquema{0};

public slots:
    QDBusVariant ReadOne(const QString &espaco, const QString &chave)
    {
        if (m_soRead) {
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                           QStringLiteral("No such method"));
            return {};
        }
        return valor(espaco, chave);
    }

    QDBusVariant Read(const QString &espaco, const QString &chave)
    {
        const QDBusVariant v = valor(espaco, chave);
        return QDBusVariant(QVariant::fromValue(v));
    }

private:
    QDBusVariant valor(const QString &espaco, const QString &chave)
    {
        if (espaco != QLatin1String("org.freedesktop.appearance")
            || chave != QLatin1String("color-scheme")) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(esquema.load()));
    }

    bool m_soRead;
};

PortalDeConfiguracoesFalso::PortalDeConfiguracoesFalso(const BarramentoDeTeste &barramento,
                                                       bool soRead)
    : m_conexao(QStringLiteral("portal-falso"))
    , m_linha(std::make_unique<QThread>())
{
    QDBusConnection c = QDBusConnection::connectToBus(barramento.endereco(), m_conexao);
    if (!c.isConnected())
        return;
    m_objeto = new Objeto(soRead);
    m_objeto->moveToThread(m_linha.get());
    QObject::connect(m_linha.get(), &QThread::finished, m_objeto, &QObject::deleteLater);
    m_linha->start();
    m_registrado = c.registerObject(kCaminhoFalso, m_objeto, QDBusConnection::ExportAllSlots)
                   && c.registerService(kServicoFalso);
}

PortalDeConfiguracoesFalso::~PortalDeConfiguracoesFalso()
{
    QDBusConnection c(m_conexao);
    c.unregisterObject(kCaminhoFalso);
    c.unregisterService(kServicoFalso);
    QDBusConnection::disconnectFromBus(m_conexao);
    m_linha->quit();
    m_linha->wait();
}

void PortalDeConfiguracoesFalso::definir(uint esquema)
{
    m_objeto->esquema = esquema;
    QDBusMessage sinal = QDBusMessage::createSignal(
        kCaminhoFalso, kInterfaceFalsa, QStringLiteral("SettingChanged"));
    sinal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
          << QVariant::fromValue(QDBusVariant(QVariant::fromValue(esquema)));
    QDBusConnection(m_conexao).send(sinal);
}

#include "PortalDeConfiguracoesFalso.moc"
