#include <csignal>

#include <QApplication>
#include <QFileInfo>

#include "base/config/Config.h"
#include "base/config/Idioma.h"
#include "base/config/Log.h"
#include "base/config/Notifier.h"
#include "gui/notifications/TrayMessages.h"
#include "platform/NotificationBackend.h"
#include "platform/TerminationSignals.h"
#include "platform/UserDefaults.h"

namespace {

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The text form of a list of localisations: ["en"].
QString listText(const QStringList &list)
{
    QStringList quoted;
    for (const QString &item : list)
        quoted << QLatin1Char('"') + item + QLatin1Char('"');
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

bool loginItemEnabled()
{
    return QFileInfo::exists(UserDefaults::configHome() + QStringLiteral("/autostart/quenvar.desktop"));
}

} // namespace

int main(int argc, char **argv)
{
    // The language list must be in place before anything reads the run's localisation.
    Idioma::aplicar();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenvar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarvix"));
    QApplication::setQuitOnLastWindowClosed(false);

    const Config config = Config::load();

    TrayMessages trayMessages;
    auto notifications = std::make_shared<FreedesktopNotifications>(QStringLiteral("Tarvix"));
    notifications->setFallback([&trayMessages](const QString &title, const QString &body) {
        return trayMessages.show(title, body);
    });
    Notifier::setBackend(notifications);

    Log::write(QStringLiteral("--- Quenvar iniciou (voz=") + config.hotkey
               + QStringLiteral(" texto=") + config.textHotkey + QStringLiteral(" autoRoute=")
               + boolText(config.autoRoute) + QStringLiteral(" login=") + boolText(loginItemEnabled())
               + QStringLiteral(") ---"));
    Log::instalarCaptura();
    Log::write(QStringLiteral("idioma: ") + Idioma::rawValue(Idioma::atual())
               + QStringLiteral(" · bundle ") + listText(Idioma::localizacoesPreferidas()));

    if (config.notifyOnDelivery)
        Notifier::requestAuthorization();

    const TerminationSignals termination([](int) { QApplication::quit(); });

    const int status = QApplication::exec();
    Notifier::esperar();
    Log::flush();
    return status;
}
