#include "mindmap/model/VuvudiriziUIPreferences.h"

#include <QDir>
#include <QJsonObject>
#include <QMutex>

namespace {

// A stored Boolean, or the numbers 0 and 1 that the defaults have always read as one;
// anything else is the default.
bool flagGuardada(const DefaultsTipados &defaults, const QString &key, bool fallback)
{
    const QJsonValue v = defaults.value(key);
    if (v.isBool())
        return v.toBool();
    if (v.isDouble() && (v.toDouble() == 0.0 || v.toDouble() == 1.0))
        return v.toDouble() == 1.0;
    return fallback;
}

} // namespace

VuvudiriziUIPreferences::VuvudiriziUIPreferences(DefaultsTipados &defaults, QObject *parent)
    : QObject(parent)
    , m_defaults(&defaults)
{
    load();
}

VuvudiriziUIPreferences::VuvudiriziUIPreferences(std::optional<DefaultsTipados> owned,
                                                 DefaultsTipados *defaults)
    : m_owned(std::move(owned))
    , m_defaults(m_owned ? &*m_owned : defaults)
{
    load();
}

std::unique_ptr<VuvudiriziUIPreferences>
VuvudiriziUIPreferences::withSuite(const QString &suiteName)
{
    std::optional<DefaultsTipados> suite = DefaultsTipados::suite(suiteName);
    if (suite)
        suite->wipe();
    return std::unique_ptr<VuvudiriziUIPreferences>(
        new VuvudiriziUIPreferences(std::move(suite), &DefaultsTipados::standard()));
}

VuvudiriziUIPreferences &VuvudiriziUIPreferences::shared()
{
    static QMutex mutex;
    static std::unique_ptr<VuvudiriziUIPreferences> instance;
    const QMutexLocker locker(&mutex);
    DefaultsTipados &standard = DefaultsTipados::standard();
    if (!instance || instance->m_defaults != &standard)
        instance = std::make_unique<VuvudiriziUIPreferences>(standard);
    return *instance;
}

void VuvudiriziUIPreferences::load()
{
    const DefaultsTipados &d = *m_defaults;
#define VUVUDIRIZI_UI_LOAD(field, getter, setter, key, fallback)                                   \
    m_##field = flagGuardada(d, field##Key, fallback);
    VUVUDIRIZI_UI_FLAGS(VUVUDIRIZI_UI_LOAD)
#undef VUVUDIRIZI_UI_LOAD

    const std::optional<QJsonObject> stored = d.map(taskCompletenessKey);
    bool valid = stored.has_value();
    if (stored) {
        for (auto it = stored->begin(); it != stored->end() && valid; ++it)
            valid = it.value().isBool();
    }
    if (valid) {
        for (auto it = stored->begin(); it != stored->end(); ++it)
            m_taskCompletenessByDocument.insert(it.key(), it.value().toBool());
    } else {
        // The old single switch is not carried over; the bad map is replaced at the next write.
        m_defaults->remove(legacyTaskCompletenessKey);
    }
}

void VuvudiriziUIPreferences::setFlag(bool &field,
                                      bool value,
                                      const QString &key,
                                      void (VuvudiriziUIPreferences::*signal)(bool))
{
    if (field == value)
        return;
    field = value;
    m_defaults->setBoolean(key, value);
    emit(this->*signal)(value);
}

#define VUVUDIRIZI_UI_SET(field, getter, setter, key, fallback)                                    \
    void VuvudiriziUIPreferences::setter(bool value)                                               \
    {                                                                                              \
        setFlag(m_##field, value, field##Key, &VuvudiriziUIPreferences::field##Changed);           \
    }
VUVUDIRIZI_UI_FLAGS(VUVUDIRIZI_UI_SET)
#undef VUVUDIRIZI_UI_SET

QString VuvudiriziUIPreferences::documentChromeKey(const std::optional<QUrl> &fileURL,
                                                   const QUuid &documentID)
{
    if (fileURL && fileURL->isLocalFile()) {
        // "." and ".." resolved by text; symbolic links stay as they are.
        const QString path = QDir::cleanPath(fileURL->toLocalFile());
        if (!path.isEmpty())
            return QStringLiteral("file:") + path;
    }
    return QStringLiteral("doc:") + documentID.toString(QUuid::WithoutBraces).toLower();
}

bool VuvudiriziUIPreferences::showTaskCompleteness(const std::optional<QUrl> &fileURL,
                                                   const QUuid &documentID) const
{
    return m_taskCompletenessByDocument.value(documentChromeKey(fileURL, documentID), false);
}

void VuvudiriziUIPreferences::setShowTaskCompleteness(bool value,
                                                      const std::optional<QUrl> &fileURL,
                                                      const QUuid &documentID)
{
    const QString key = documentChromeKey(fileURL, documentID);
    const auto it = m_taskCompletenessByDocument.constFind(key);
    if (it != m_taskCompletenessByDocument.constEnd() && it.value() == value)
        return;
    emit taskCompletenessAboutToChange();
    m_taskCompletenessByDocument.insert(key, value);
    writeMap();
    emit taskCompletenessChanged();
}

void VuvudiriziUIPreferences::toggleShowTaskCompleteness(const std::optional<QUrl> &fileURL,
                                                         const QUuid &documentID)
{
    setShowTaskCompleteness(!showTaskCompleteness(fileURL, documentID), fileURL, documentID);
}

void VuvudiriziUIPreferences::forgetTaskCompleteness(const std::optional<QUrl> &fileURL,
                                                     const QUuid &documentID)
{
    const QString key = documentChromeKey(fileURL, documentID);
    if (!m_taskCompletenessByDocument.contains(key))
        return;
    emit taskCompletenessAboutToChange();
    m_taskCompletenessByDocument.remove(key);
    writeMap();
    emit taskCompletenessChanged();
}

void VuvudiriziUIPreferences::rekeyTaskCompleteness(const std::optional<QUrl> &from,
                                                    const QUuid &documentID,
                                                    const QUrl &to)
{
    const QString oldKey = documentChromeKey(from, documentID);
    const QString newKey = documentChromeKey(to, documentID);
    if (oldKey == newKey || !m_taskCompletenessByDocument.contains(oldKey))
        return;
    emit taskCompletenessAboutToChange();
    m_taskCompletenessByDocument.insert(newKey, m_taskCompletenessByDocument.value(oldKey));
    writeMap();
    emit taskCompletenessChanged();
    // An unsaved document's key dies with its first save; a file's key stays, since the old
    // file still exists under its own name.
    if (oldKey.startsWith(QStringLiteral("doc:"))) {
        emit taskCompletenessAboutToChange();
        m_taskCompletenessByDocument.remove(oldKey);
        writeMap();
        emit taskCompletenessChanged();
    }
}

void VuvudiriziUIPreferences::writeMap()
{
    QJsonObject map;
    for (auto it = m_taskCompletenessByDocument.cbegin(); it != m_taskCompletenessByDocument.cend();
         ++it)
        map.insert(it.key(), it.value());
    m_defaults->setMap(taskCompletenessKey, map);
}
