#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QUrl>

// The reference material of every project as the background scan last published it: the
// sync entities of kind "referencia" and the flat entries that search and the launcher
// offer. Until a scan publishes, `leitura` stays empty and readers treat it as no
// references yet.
class ReferenciasLocais final
{
public:
    struct Leitura
    {
        QMap<QString, QJsonObject> entidades; // id -> fields
        QDateTime mudouEm;                    // when this content was published
    };

    struct Entrada
    {
        QString id;
        QString projeto; // the project's name
        QString nome;
        QString tipo; // "nota", "arquivo", "link" or "contato"
        QUrl url;
        std::optional<QString> texto;

        bool operator==(const Entrada &) const = default;
    };

    // Guards `leitura` and `entradas`; held only to copy or replace them.
    static inline QMutex trava;
    static inline std::optional<Leitura> leitura;
    static inline QList<Entrada> entradas;
    // Called on the main thread after a scan that changed what it publishes.
    static inline std::function<void()> aoMudar;

    static std::optional<Leitura> leituraAtual()
    {
        const QMutexLocker locker(&trava);
        return leitura;
    }
    static QList<Entrada> entradasAtuais()
    {
        const QMutexLocker locker(&trava);
        return entradas;
    }
};
