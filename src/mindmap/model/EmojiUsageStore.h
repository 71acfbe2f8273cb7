#pragma once

#include <memory>
#include <optional>

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "platform/DefaultsTipados.h"

// Which emoji the user puts on nodes: the most recent first, and how often each was used, so
// a picker can offer likely choices first. Also the one rule that reduces typed text to one
// emoji. Texts are kept in their NFC form, so canonically equivalent texts are one entry.
class EmojiUsageStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EmojiUsageStore)

public:
    static inline const QString recentKey = QStringLiteral("Vuvudirizi.emoji.recent");
    static inline const QString countsKey = QStringLiteral("Vuvudirizi.emoji.counts");
    static constexpr int maxRecent = 24;
    static constexpr int shortlistLimit = 16;

    // The store must outlive the object.
    explicit EmojiUsageStore(DefaultsTipados &defaults, QObject *parent = nullptr);
    // Over the named suite, wiped first; over the standard suite (not wiped) when the name
    // cannot be a suite.
    static std::unique_ptr<EmojiUsageStore> withSuite(const QString &suiteName);
    // Over the standard suite; made again when the config home has moved (tests).
    static EmojiUsageStore &shared();

    QStringList recent() const { return m_recent; }
    QMap<QString, qint64> counts() const { return m_counts; }
    // Assigning does not write the defaults.
    void setRecent(const QStringList &value);
    void setCounts(const QMap<QString, qint64> &value);

    void record(const QString &text);
    QStringList shortlist(const QStringList &documentEmojis, int limit = shortlistLimit) const;
    void clearHistory();

    static QString normalize(const QString &text);
    static bool looksLikeEmoji(const QString &text);

signals:
    void recentChanged();
    void countsChanged();

private:
    EmojiUsageStore(std::optional<DefaultsTipados> owned, DefaultsTipados *defaults);
    static QStringList loadRecent(const DefaultsTipados &defaults, const QString &key);
    static QMap<QString, qint64> loadCounts(const DefaultsTipados &defaults, const QString &key);

    std::optional<DefaultsTipados> m_owned;
    DefaultsTipados *m_defaults;
    QStringList m_recent;
    QMap<QString, qint64> m_counts;
};
