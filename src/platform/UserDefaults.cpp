#include "platform/UserDefaults.h"

#include <QDir>
#include <QSettings>

namespace {

QSettings open()
{
    return QSettings(UserDefaults::filePath(), QSettings::IniFormat);
}

} // namespace

QString UserDefaults::configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

QString UserDefaults::filePath()
{
    return configHome() + QStringLiteral("/quenvar/preferencias.ini");
}

std::optional<QString> UserDefaults::string(const QString &key)
{
    const QVariant v = open().value(key);
    if (!v.isValid() || v.typeId() == QMetaType::QStringList)
        return std::nullopt;
    return v.toString();
}

std::optional<QStringList> UserDefaults::stringList(const QString &key)
{
    const QVariant v = open().value(key);
    if (!v.isValid())
        return std::nullopt;
    return v.toStringList();
}

QVariant UserDefaults::value(const QString &key)
{
    return open().value(key);
}

std::optional<bool> UserDefaults::boolean(const QString &key)
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

bool UserDefaults::contains(const QString &key)
{
    return open().contains(key);
}

void UserDefaults::setString(const QString &key, const QString &value)
{
    setValue(key, value);
}

void UserDefaults::setStringList(const QString &key, const QStringList &value)
{
    setValue(key, value);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    QSettings settings = open();
    settings.setValue(key, value);
    settings.sync();
}

void UserDefaults::remove(const QString &key)
{
    QSettings settings = open();
    settings.remove(key);
    settings.sync();
}
