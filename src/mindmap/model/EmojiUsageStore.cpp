#include "mindmap/model/EmojiUsageStore.h"

#include <algorithm>
#include <cmath>

#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QSet>

namespace {

// Order by Unicode scalar values: UTF-16 units would put U+E000..U+FFFF after astral emoji.
bool antesPorEscalares(const QString &a, const QString &b)
{
    return a.toUcs4() < b.toUcs4();
}

// The text's grapheme clusters, in order.
QStringList aglomeradosDeGrafemas(const QString &text)
{
    QStringList clusters;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator *it = ubrk_open(UBRK_CHARACTER,
                                   "",
                                   reinterpret_cast<const UChar *>(text.utf16()),
                                   static_cast<int32_t>(text.size()),
                                   &status);
    if (U_FAILURE(status)) {
        if (it)
            ubrk_close(it);
        // Without the break iterator, one code point per character is the best guess.
        for (const uint c : text.toUcs4())
            clusters.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1));
        return clusters;
    }
    int32_t start = ubrk_first(it);
    for (int32_t end = ubrk_next(it); end != UBRK_DONE; start = end, end = ubrk_next(it))
        clusters.append(text.mid(start, end - start));
    ubrk_close(it);
    return clusters;
}

} // namespace

EmojiUsageStore::EmojiUsageStore(DefaultsTipados &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(&defaults)
    , m_recent(loadRecent(defaults, recentKey))
    , m_counts(loadCounts(defaults, countsKey))
{}

EmojiUsageStore::EmojiUsageStore(std::optional<DefaultsTipados> owned, DefaultsTipados *defaults)
    : m_owned(std::move(owned))
    , m_defaults(m_owned ? &*m_owned : defaults)
    , m_recent(loadRecent(*m_defaults, recentKey))
    , m_counts(loadCounts(*m_defaults, countsKey))
{}

std::unique_ptr<EmojiUsageStore> EmojiUsageStore::withSuite(const QString &suiteName)
{
    std::optional<DefaultsTipados> suite = DefaultsTipados::suite(suiteName);
    if (suite)
        suite->wipe();
    return std::unique_ptr<EmojiUsageStore>(
        new EmojiUsageStore(std::move(suite), &DefaultsTipados::standard()));
}

EmojiUsageStore &EmojiUsageStore::shared()
{
    static QMutex mutex;
    static std::unique_ptr<EmojiUsageStore> instance;
    const QMutexLocker locker(&mutex);
    DefaultsTipados &standard = DefaultsTipados::standard();
    if (!instance || instance->m_defaults != &standard)
        instance = std::make_unique<EmojiUsageStore>(standard);
    return *instance;
}

void EmojiUsageStore::setRecent(const QStringList &value)
{
    if (m_recent == value)
        return;
    m_recent = value;
    emit recentChanged();
}

void EmojiUsageStore::setCounts(const QMap<QString, qint64> &value)
{
    if (m_counts == value)
        return;
    m_counts = value;
    emit countsChanged();
}

bool EmojiUsageStore::looksLikeEmoji(const QString &text)
{
    for (const uint c : text.toUcs4()) {
        const auto cp = static_cast<UChar32>(c);
        if (u_hasBinaryProperty(cp, UCHAR_EMOJI_PRESENTATION))
            return true;
        // Digits, "#", "*", © and ® carry the Emoji property but are text on their own.
        if (u_hasBinaryProperty(cp, UCHAR_EMOJI) && c > 0xFF)
            return true;
        if (c == 0xFE0F || c == 0x200D)
            return true;
    }
    return false;
}

QString EmojiUsageStore::normalize(const QString &text)
{
    const QString trimmed = text.normalized(QString::NormalizationForm_C).trimmed();
    if (trimmed.isEmpty())
        return {};
    const QStringList clusters = aglomeradosDeGrafemas(trimmed);
    for (const QString &cluster : clusters) {
        if (looksLikeEmoji(cluster))
            return cluster;
    }
    return clusters.isEmpty() ? QString() : clusters.first();
}

QStringList EmojiUsageStore::loadRecent(const DefaultsTipados &defaults, const QString &key)
{
    const std::optional<QJsonArray> stored = defaults.list(key);
    if (!stored)
        return {};
    QStringList result;
    for (const QJsonValue &item : *stored) {
        if (!item.isString())
            return {};
        const QString value = normalize(item.toString());
        if (!value.isEmpty())
            result.append(value);
    }
    return result;
}

QMap<QString, qint64> EmojiUsageStore::loadCounts(const DefaultsTipados &defaults,
                                                  const QString &key)
{
    const std::optional<QJsonObject> stored = defaults.map(key);
    if (!stored)
        return {};
    QMap<QString, qint64> result;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        const double number = it.value().toDouble();
        if (!it.value().isDouble() || std::trunc(number) != number || std::abs(number) > 9.2e18)
            return {};
        const QString value = normalize(it.key());
        if (!value.isEmpty() && number > 0)
            result.insert(value, static_cast<qint64>(number));
    }
    return result;
}

void EmojiUsageStore::record(const QString &text)
{
    const QString value = normalize(text);
    if (value.isEmpty())
        return;
    QStringList nextRecent{value};
    for (const QString &entry : std::as_const(m_recent)) {
        if (entry != value)
            nextRecent.append(entry);
    }
    if (nextRecent.size() > maxRecent)
        nextRecent.resize(maxRecent);
    setRecent(nextRecent);
    QMap<QString, qint64> nextCounts = m_counts;
    nextCounts[value] += 1;
    setCounts(nextCounts);

    m_defaults->setList(recentKey, QJsonArray::fromStringList(m_recent));
    QJsonObject counts;
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
        counts.insert(it.key(), static_cast<double>(it.value()));
    m_defaults->setMap(countsKey, counts);
}

QStringList EmojiUsageStore::shortlist(const QStringList &documentEmojis, int limit) const
{
    QStringList result;
    if (limit <= 0)
        return result;
    QStringList byCount = m_counts.keys();
    std::sort(byCount.begin(), byCount.end(), [this](const QString &a, const QString &b) {
        const qint64 ca = m_counts.value(a);
        const qint64 cb = m_counts.value(b);
        return ca != cb ? ca > cb : antesPorEscalares(a, b);
    });
    QSet<QString> taken;
    const QStringList *groups[] = {&m_recent, &byCount, &documentEmojis};
    for (const QStringList *group : groups) {
        for (const QString &offered : *group) {
            const QString value = normalize(offered);
            if (value.isEmpty() || taken.contains(value))
                continue;
            result.append(value);
            taken.insert(value);
            if (result.size() >= limit)
                return result;
        }
    }
    return result;
}

void EmojiUsageStore::clearHistory()
{
    setRecent({});
    setCounts({});
    m_defaults->remove(recentKey);
    m_defaults->remove(countsKey);
}
