#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QString>
#include <QUrl>

class QTimer;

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
        // "project id|reference/…" of the item files (links.md, contatos.md) that exist and
        // could not be read: their items are unknown, not gone.
        QSet<QString> ilegiveis;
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

    // One whole scan before it is published.
    struct Varredura
    {
        QMap<QString, QJsonObject> entidades;
        QList<Entrada> entradas;
        QString assinatura;
        QMap<QString, QString> ilegiveis; // "project id|reference/…" -> the file and why
    };

    // Guards `leitura`, `entradas` and `assinatura`; held only to compare, copy or replace them.
    static inline QMutex trava;
    static inline std::optional<Leitura> leitura;
    static inline QList<Entrada> entradas;
    static inline QString assinatura;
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

    // Scans at once in the background and again every 60 s (main thread; a second call
    // restarts the clock).
    static void vigiar();
    static void varrerAoFundo();
    // One scan and its publication, on the calling thread.
    static void varrer();
    // Reads every registered project's reference folder; touches no published state.
    static Varredura ler();
    // Publishes the scan unless its signature is the one already published; answers
    // whether it did.
    static bool publicar(const Varredura &varredura);
    // "ref-" and the FNV-1a hash of the key text.
    static QString id(const QString &chave);
    // The entities to compare with the sync's base: the scan's, and the base's items of every
    // file the scan could not read, so that no deletion is derived from such a file.
    static QMap<QString, QJsonObject> comOsIlegiveis(const QMap<QString, QJsonObject> &base,
                                                     const Leitura &leitura);
    // Forgets what was published and stops the clock (tests).
    static void redefinirParaTeste();

    static constexpr int kIntervaloMs = 60000;
    static constexpr qsizetype kTamanhoDaLinha = 300;

private:
    static inline QTimer *relogio = nullptr;
};
