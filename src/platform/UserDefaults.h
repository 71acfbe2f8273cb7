#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>

// The application's small preferences that live outside config.json (language,
// date order, ...), kept in an INI file under the XDG config home.
class UserDefaults final
{
public:
    // $XDG_CONFIG_HOME/quenvar/preferencias.ini, read again at every call so a test
    // that points XDG_CONFIG_HOME (or HOME) elsewhere gets its own file.
    static QString filePath();

    static std::optional<QString> string(const QString &key);
    static std::optional<QStringList> stringList(const QString &key);
    static QVariant value(const QString &key);
    // A stored Boolean (true/false as written); nothing for a missing value of any other kind.
    static std::optional<bool> boolean(const QString &key);
    static bool contains(const QString &key);

    static void setString(const QString &key, const QString &value);
    static void setStringList(const QString &key, const QStringList &value);
    static void setValue(const QString &key, const QVariant &value);
    static void remove(const QString &key);

    // Stores a value (an invalid one removes the key) without waiting for the disk: the write
    // and its flush to the disk run on a worker, and this process reads the value at once.
    // For values written often from the window, where a flush would freeze it.
    static void setValueSemEsperar(const QString &key, const QVariant &value);
    // Waits until every value stored without waiting is in its file.
    static void esperarGravacoes();

    // $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
    static QString configHome();
};
