#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

#include "inbox/settings/PreferenciasDoInbox.h"

// The embedded inbox's settings: the inbox item service's address and token, the address and
// token of the service that takes its change records, and the watched upload folder. Loaded
// once from the preferences suite; every assignment writes through at once. The values are
// assigned on the main thread and may be read from any thread (uploads read them on workers).
class AppSettings final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppSettings)

public:
    enum class Campo { apiUrl, token, quenvarUrl, quenvarToken, folderPath };
    Q_ENUM(Campo)

    struct Valores
    {
        QString apiUrl;
        QString token;
        QString quenvarUrl;
        QString quenvarToken;
        QString folderPath;

        bool operator==(const Valores &) const = default;
    };

    // The one instance, loaded from the default store on first use.
    static AppSettings &shared();
    // Creates the shared instance and lets the application's settings window read and assign
    // its five values through the inbox bridge.
    static void instalarNaPonte();
    // Drops the shared instance and the bridge's hold on it, so the next use loads afresh.
    static void redefinirParaTeste();

    // The deployment's default addresses.
    static QString apiUrlPadrao();
    static QString quenvarUrlPadrao();
    // The user's home folder followed by "/Sync/tvx/Tarvix/Inbox".
    static QString folderPathPadrao();
    static QString chave(Campo campo);

    explicit AppSettings(PreferenciasDoInbox defaults, QObject *parent = nullptr);

    const PreferenciasDoInbox &defaults() const { return m_defaults; }

    // The values as assigned (untrimmed), all five seen at one moment.
    Valores valores() const;
    QString valor(Campo campo) const;
    QString apiUrl() const { return valor(Campo::apiUrl); }
    QString token() const { return valor(Campo::token); }
    QString quenvarUrl() const { return valor(Campo::quenvarUrl); }
    QString quenvarToken() const { return valor(Campo::quenvarToken); }
    QString folderPath() const { return valor(Campo::folderPath); }
    // True when the inbox service token is not empty.
    bool configured() const { return !token().isEmpty(); }

    // Main thread only. Keeps the value as given and writes it to the store: the folder path
    // as given, the others with spaces and tabs taken off both ends.
    void definir(Campo campo, const QString &valor);
    void setApiUrl(const QString &v) { definir(Campo::apiUrl, v); }
    void setToken(const QString &v) { definir(Campo::token, v); }
    void setQuenvarUrl(const QString &v) { definir(Campo::quenvarUrl, v); }
    void setQuenvarToken(const QString &v) { definir(Campo::quenvarToken, v); }
    void setFolderPath(const QString &v) { definir(Campo::folderPath, v); }

signals:
    void mudou(AppSettings::Campo campo, const QString &valor);

private:
    PreferenciasDoInbox m_defaults;
    mutable QMutex m_mutex;
    Valores m_valores;
};

// A byte count as short display text: "512 B", "3 KB", "2.5 MB" (always with a point).
QString formatSize(qint64 bytes);
