#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>
#include <QVariant>

class QSettings;

// The application's small preferences that live outside config.json (language,
// date order, ...), kept in an INI file under the XDG config home.
class UserDefaults final
{
public:
    // $XDG_CONFIG_HOME/quenvar/preferencias.ini, made again whenever XDG_CONFIG_HOME or HOME
    // changed since the last call, so a test that points them elsewhere gets its own file.
    static QString filePath();

    static std::optional<QString> string(const QString &key);
    static std::optional<QStringList> stringList(const QString &key);
    static QVariant value(const QString &key);
    // A stored Boolean (true/false as written); nothing for a missing value of any other kind.
    static std::optional<bool> boolean(const QString &key);
    static bool contains(const QString &key);

    // False when nothing was written: the file is there and does not read (see `gravarIni`).
    static bool setString(const QString &key, const QString &value);
    static bool setStringList(const QString &key, const QStringList &value);
    static bool setValue(const QString &key, const QVariant &value);
    static bool remove(const QString &key);

    // Stores a value (an invalid one removes the key) without waiting for the disk: the write
    // and its flush to the disk run on a worker, and this process reads the value at once.
    // For values written often from the window, where a flush would freeze it.
    static void setValueSemEsperar(const QString &key, const QVariant &value);
    // Waits until every value stored without waiting is in its file (or failed to get there:
    // such values stay pending, read by this process and tried again by the next round).
    static void esperarGravacoes();
    // The process's last wait, once its event loop is over: every pending value is tried once
    // more, and from then on a value stored without waiting is written before the call returns
    // (windows that close as the process ends store their frames then).
    static void encerrar();

    // $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
    static QString configHome();

    // Why an INI file that is there cannot be used. QSettings reads such a file as holding
    // nothing (or only the part it understood) and its next write replaces the file with
    // that reading, so the settings the person chose would be lost.
    struct Falha
    {
        enum class Tipo { leitura, formato };
        QString arquivo;
        Tipo tipo = Tipo::leitura;
        QString detalhe; // the system's reason the read failed; empty for a format fault

        bool operator==(const Falha &) const = default;
    };
    // Nothing when the file is missing or reads as INI throughout.
    static std::optional<Falha> falhaDoArquivo(const QString &arquivo);

    // Applies `mudar` to the INI file and writes it, unless the file is there and does not
    // read: then the file is left as it is, `aoRecusar` hears why, and the answer is false.
    static bool gravarIni(const QString &arquivo, const std::function<void(QSettings &)> &mudar);

    // Told of every refused write, on the writing thread; the application logs it once and
    // tells the person. Absent: a warning on the standard error.
    static inline std::function<void(const Falha &)> aoRecusar;
    // Told when a file that had been refused reads again, so that a later fault is told anew.
    static inline std::function<void(const QString &arquivo)> aoLerDeNovo;
};
