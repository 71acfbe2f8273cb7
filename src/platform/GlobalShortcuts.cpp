#include "platform/GlobalShortcuts.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QRandomGenerator>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>

// clang-format off
// Xlib defines macros (Status, Bool, None) that break Qt headers included after it.
#include <X11/Xlib.h>
#include <X11/keysym.h>
// clang-format on

GlobalShortcuts::~GlobalShortcuts() = default;

namespace {

// ---- X11 -------------------------------------------------------------------------------

bool g_grabFailed = false;

int recordGrabError(Display *, XErrorEvent *event)
{
    if (event->error_code == BadAccess || event->error_code == BadValue
        || event->error_code == BadWindow)
        g_grabFailed = true;
    return 0;
}

class X11Shortcuts final : public GlobalShortcuts
{
public:
    X11Shortcuts(Display *display, QObject *parent)
        : GlobalShortcuts(parent)
        , m_display(display)
    {
        m_notifier = new QSocketNotifier(ConnectionNumber(m_display), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { drain(); });
    }

    ~X11Shortcuts() override
    {
        removerTodos();
        delete m_notifier;
        XCloseDisplay(m_display);
    }

    QString nome() const override { return QStringLiteral("x11"); }

    bool registrar(const Atalho &atalho) override
    {
        const KeySym sym = XStringToKeysym(atalho.keysym.toLatin1().constData());
        if (sym == NoSymbol)
            return false;
        const KeyCode code = XKeysymToKeycode(m_display, sym);
        if (code == 0)
            return false;
        unsigned int mods = 0;
        if (atalho.super)
            mods |= Mod4Mask;
        if (atalho.control)
            mods |= ControlMask;
        if (atalho.alt)
            mods |= Mod1Mask;
        if (atalho.shift)
            mods |= ShiftMask;

        const Window root = DefaultRootWindow(m_display);
        XSync(m_display, False);
        g_grabFailed = false;
        const auto previous = XSetErrorHandler(recordGrabError);
        // The same binding must fire with NumLock or CapsLock on.
        for (const unsigned int extra : kLockCombos)
            XGrabKey(m_display, code, mods | extra, root, False, GrabModeAsync, GrabModeAsync);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        if (g_grabFailed) {
            for (const unsigned int extra : kLockCombos)
                XUngrabKey(m_display, code, mods | extra, root);
            XSync(m_display, False);
            return false;
        }
        m_grabs.append({atalho.id, code, mods});
        XFlush(m_display);
        return true;
    }

    void removerTodos() override
    {
        const Window root = DefaultRootWindow(m_display);
        for (const Grab &grab : std::as_const(m_grabs)) {
            for (const unsigned int extra : kLockCombos)
                XUngrabKey(m_display, grab.code, grab.mods | extra, root);
        }
        m_grabs.clear();
        XSync(m_display, False);
    }

private:
    struct Grab
    {
        quint32 id;
        KeyCode code;
        unsigned int mods;
    };

    static constexpr unsigned int kLockCombos[4] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

    void drain()
    {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != KeyPress)
                continue;
            const unsigned int state
                = event.xkey.state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask);
            for (const Grab &grab : std::as_const(m_grabs)) {
                if (grab.code == event.xkey.keycode && grab.mods == state) {
                    const quint32 id = grab.id;
                    QMetaObject::invokeMethod(
                        this, [this, id] { emit acionado(id); }, Qt::QueuedConnection);
                    break;
                }
            }
        }
    }

    Display *m_display;
    QSocketNotifier *m_notifier = nullptr;
    QList<Grab> m_grabs;
};

// ---- The global-shortcuts portal ---------------------------------------------------------

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

struct PortalShortcut
{
    QString id;
    QVariantMap options;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.options;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalShortcut &shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.options;
    argument.endStructure();
    return argument;
}

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace {

QString portalTrigger(const GlobalShortcuts::Atalho &atalho)
{
    QStringList parts;
    if (atalho.control)
        parts << QStringLiteral("CTRL");
    if (atalho.alt)
        parts << QStringLiteral("ALT");
    if (atalho.shift)
        parts << QStringLiteral("SHIFT");
    if (atalho.super)
        parts << QStringLiteral("LOGO");
    parts << atalho.keysym;
    return parts.join(u'+');
}

QString token()
{
    return QStringLiteral("quenvar%1").arg(QRandomGenerator::global()->generate());
}

// The portal answers every call later, through a Request object's Response signal. Keys
// registered in one burst are bound together once the burst is over.
class PortalShortcuts final : public GlobalShortcuts, protected QDBusContext
{
    Q_OBJECT

public:
    explicit PortalShortcuts(QObject *parent)
        : GlobalShortcuts(parent)
        , m_bus(QDBusConnection::sessionBus())
    {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        m_bind.setSingleShot(true);
        m_bind.setInterval(0);
        connect(&m_bind, &QTimer::timeout, this, &PortalShortcuts::bindPending);
        m_bus.connect(kPortalService,
                      kPortalPath,
                      kPortalInterface,
                      QStringLiteral("Activated"),
                      this,
                      SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    }

    ~PortalShortcuts() override { closeSession(); }

    QString nome() const override { return QStringLiteral("portal"); }

    static bool available()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || !bus.interface()
            || !bus.interface()->isServiceRegistered(kPortalService))
            return false;
        QDBusMessage get
            = QDBusMessage::createMethodCall(kPortalService,
                                             kPortalPath,
                                             QStringLiteral("org.freedesktop.DBus.Properties"),
                                             QStringLiteral("Get"));
        get << kPortalInterface << QStringLiteral("version");
        const QDBusMessage reply = bus.call(get, QDBus::Block, 2000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    bool registrar(const Atalho &atalho) override
    {
        if (atalho.keysym.isEmpty())
            return false;
        m_pending.append(atalho);
        m_bind.start();
        return true;
    }

    void removerTodos() override
    {
        m_pending.clear();
        m_bound.clear();
        closeSession();
    }

private slots:
    void
    onActivated(const QDBusObjectPath &session, const QString &id, qulonglong, const QVariantMap &)
    {
        if (session.path() != m_session)
            return;
        bool ok = false;
        const quint32 number = id.toUInt(&ok);
        if (ok && m_bound.contains(number))
            emit acionado(number);
    }

    void onResponse(uint response, const QVariantMap &results)
    {
        const QString path = message().path();
        const QString what = m_requests.take(path);
        if (what == u"session") {
            m_creating = false;
            if (response != 0) {
                emit registro(
                    QStringLiteral("atalhos: o portal recusou a sessão (%1)").arg(response));
                recusarPendentes();
                return;
            }
            m_session = results.value(QStringLiteral("session_handle")).toString();
            bindPending();
        } else if (what == u"bind") {
            const QList<quint32> pedidos = m_idsDosPedidos.take(path);
            if (response != 0) {
                emit registro(
                    QStringLiteral("atalhos: o portal recusou os atalhos (%1)").arg(response));
                recusar(pedidos);
                return;
            }
            const QList<PortalShortcut> granted = qdbus_cast<QList<PortalShortcut>>(
                results.value(QStringLiteral("shortcuts")).value<QDBusArgument>());
            QSet<quint32> ligados;
            for (const PortalShortcut &shortcut : granted) {
                bool ok = false;
                const quint32 id = shortcut.id.toUInt(&ok);
                if (ok)
                    ligados.insert(id);
                emit registro(
                    QStringLiteral("atalhos: o portal ligou %1 a %2")
                        .arg(shortcut.options.value(QStringLiteral("description")).toString(),
                             shortcut.options.value(QStringLiteral("trigger_description"))
                                 .toString()));
            }
            QList<quint32> fora;
            for (const quint32 id : pedidos)
                if (!ligados.contains(id))
                    fora << id;
            recusar(fora);
        }
    }

private:
    void recusar(const QList<quint32> &ids)
    {
        if (ids.isEmpty())
            return;
        for (const quint32 id : ids)
            m_bound.remove(id);
        emit recusados(ids);
    }

    void recusarPendentes()
    {
        QList<quint32> ids;
        for (const Atalho &atalho : std::as_const(m_pending))
            ids << atalho.id;
        m_pending.clear();
        recusar(ids);
    }

    void watchRequest(const QString &path, const QString &what)
    {
        m_requests.insert(path, what);
        m_bus.connect(kPortalService,
                      path,
                      kRequestInterface,
                      QStringLiteral("Response"),
                      this,
                      SLOT(onResponse(uint, QVariantMap)));
    }

    void bindPending()
    {
        if (m_pending.isEmpty())
            return;
        if (m_session.isEmpty()) {
            if (!m_creating)
                createSession();
            return;
        }
        QList<PortalShortcut> shortcuts;
        QList<quint32> ids;
        for (const Atalho &atalho : std::as_const(m_pending)) {
            shortcuts.append({QString::number(atalho.id),
                              {{QStringLiteral("description"), atalho.descricao},
                               {QStringLiteral("preferred_trigger"), portalTrigger(atalho)}}});
            m_bound.insert(atalho.id);
            ids << atalho.id;
        }
        m_pending.clear();
        QDBusMessage call = QDBusMessage::createMethodCall(
            kPortalService, kPortalPath, kPortalInterface, QStringLiteral("BindShortcuts"));
        call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts)
             << QString() << QVariantMap{{QStringLiteral("handle_token"), token()}};
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            const QString path = reply.arguments().first().value<QDBusObjectPath>().path();
            m_idsDosPedidos.insert(path, ids);
            watchRequest(path, QStringLiteral("bind"));
        } else {
            emit registro(QStringLiteral("atalhos: o portal não aceitou os atalhos: %1")
                              .arg(reply.errorMessage()));
            recusar(ids);
        }
    }

    void createSession()
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            kPortalService, kPortalPath, kPortalInterface, QStringLiteral("CreateSession"));
        call << QVariantMap{{QStringLiteral("handle_token"), token()},
                            {QStringLiteral("session_handle_token"), token()}};
        const QDBusMessage reply = m_bus.call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            emit registro(QStringLiteral("atalhos: o portal não abriu a sessão: %1")
                              .arg(reply.errorMessage()));
            recusarPendentes();
            return;
        }
        m_creating = true;
        watchRequest(reply.arguments().first().value<QDBusObjectPath>().path(),
                     QStringLiteral("session"));
    }

    void closeSession()
    {
        if (!m_session.isEmpty()) {
            QDBusMessage close
                = QDBusMessage::createMethodCall(kPortalService,
                                                 m_session,
                                                 QStringLiteral("org.freedesktop.portal.Session"),
                                                 QStringLiteral("Close"));
            m_bus.call(close, QDBus::NoBlock);
        }
        m_session.clear();
        m_creating = false;
    }

    QDBusConnection m_bus;
    QTimer m_bind;
    QList<Atalho> m_pending;
    QSet<quint32> m_bound;
    QHash<QString, QString> m_requests;
    // The keys each bind request asked for, by the request's path.
    QHash<QString, QList<quint32>> m_idsDosPedidos;
    QString m_session;
    bool m_creating = false;
};

class NoShortcuts final : public GlobalShortcuts
{
public:
    using GlobalShortcuts::GlobalShortcuts;
    QString nome() const override { return QStringLiteral("nenhum"); }
    bool temServico() const override { return false; }
    bool registrar(const Atalho &) override { return false; }
    void removerTodos() override {}
};

bool waylandSession()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
           || qEnvironmentVariable("XDG_SESSION_TYPE") == u"wayland";
}

} // namespace

std::unique_ptr<GlobalShortcuts> GlobalShortcuts::x11(const QString &display, QObject *parent)
{
    const QByteArray name = display.toLocal8Bit();
    Display *connection = XOpenDisplay(display.isEmpty() ? nullptr : name.constData());
    if (!connection)
        return nullptr;
    return std::make_unique<X11Shortcuts>(connection, parent);
}

std::unique_ptr<GlobalShortcuts> GlobalShortcuts::paraEstaSessao(QObject *parent)
{
    // On Wayland an X11 grab would only see keys typed into XWayland windows.
    if (waylandSession()) {
        if (PortalShortcuts::available())
            return std::make_unique<PortalShortcuts>(parent);
        return std::make_unique<NoShortcuts>(parent);
    }
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        if (auto backend = x11(QString(), parent))
            return backend;
    }
    return std::make_unique<NoShortcuts>(parent);
}

#include "GlobalShortcuts.moc"
