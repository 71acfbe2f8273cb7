#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/core/Result.h"
#include "mindmap/persistence/ZedThemeArchive.h"

class HttpExchange;
class QObject;

// One extension of the editor's registry, as its list describes it.
struct ZedRegistryExtension
{
    QString id;
    QString name;
    QString version;
    QString description;
    QStringList authors;
    std::optional<QString> repository;
    QStringList provides;
    std::optional<qint64> downloadCount;

    bool operator==(const ZedRegistryExtension &) const = default;

    // Provides "themes" (any letter case) as one of its entries.
    bool isTheme() const;
    // Strict: every required key present with its type; the optional ones missing, null or
    // of their type.
    static std::optional<ZedRegistryExtension> fromJson(const QJsonValue &value);
    QJsonObject toJson() const;
};

enum class ZedRegistrySource { network, freshCache, staleCache };

namespace ZedRegistrySources {
QString rawValue(ZedRegistrySource source);
} // namespace ZedRegistrySources

struct ZedRegistrySnapshot
{
    QList<ZedRegistryExtension> themes;
    ZedRegistrySource source = ZedRegistrySource::network;
};

// The registry's last list and every archive that opened, on disk. Its operations run one at
// a time (callers on any thread wait for each other), so file accesses never interleave.
class ZedThemeRegistryCache final
{
public:
    // Without a folder: "Vuvudirizi/Zed Theme Registry" in the cache home. Touches no file.
    explicit ZedThemeRegistryCache(const std::optional<QString> &directory = std::nullopt);
    Q_DISABLE_COPY_MOVE(ZedThemeRegistryCache)

    // The cache of the cache home's folder; made again when that folder moves (tests).
    static ZedThemeRegistryCache &shared();
    static QString defaultDirectory();

    QString directory() const { return m_directory; }
    // "registry.json" when its modification time is at most `maxAgeSeconds` before `now` (or
    // after it); else nothing.
    std::optional<QByteArray> registryData(qint64 maxAgeSeconds, const QDateTime &now) const;
    std::optional<QByteArray> staleRegistryData() const;
    Result<void> storeRegistryData(const QByteArray &data);
    std::optional<QByteArray> archiveData(const QString &cacheKey) const;
    Result<void> storeArchiveData(const QByteArray &data, const QString &cacheKey);
    // A missing file or a failed removal is ignored.
    void removeArchive(const QString &cacheKey);
    // The archive's file: every character of the key but letters, numbers, "-" and "_"
    // becomes "_".
    QString archivePath(const QString &cacheKey) const;

private:
    Result<void> prepareDirectory() const;
    QString registryPath() const;

    QString m_directory;
    mutable QMutex m_mutex;
};

// The editor's public extension registry: the theme extensions by popularity, and one
// extension's theme files. The network work runs on a pool worker and hands its result to a
// context object; the `...Now` forms are that work, blocking.
namespace ZedThemeRegistry {

inline constexpr qint64 listFreshnessSeconds = 6 * 60 * 60;
// Bodies past these are failures: the list's falls back to the cached one.
inline constexpr qint64 maxListBytes = 32 * 1024 * 1024;
inline constexpr qint64 maxArchiveBytes = 64 * 1024 * 1024;

// The registry's API origin (a setting; tests set their own).
QString baseAddress();
void setBaseAddress(const QString &address);

QUrl listURL();
// Nothing for an id that could change the request: only A-Z, a-z, 0-9, ".", "_" and "-",
// and not "." or "..".
std::optional<QUrl> downloadURL(const QString &id);
bool isSafeExtensionID(const QString &id);

// Every extension of a list response, in response order; nothing when it does not decode
// (one bad extension fails the whole list).
std::optional<QList<ZedRegistryExtension>> extensions(const QByteArray &body);
// The theme extensions, by download count, then name.
std::optional<QList<ZedRegistryExtension>> sortedThemes(const QByteArray &body);
QString archiveCacheKey(const ZedRegistryExtension &extension);

ZedThemeResult<ZedRegistrySnapshot> fetchSnapshotNow(bool forceRefresh,
                                                     ZedThemeRegistryCache &cache,
                                                     HttpExchange &transport,
                                                     const QDateTime &now);
ZedThemeResult<QList<ZedNativeThemeFile>> downloadThemeFilesNow(
    const ZedRegistryExtension &extension, ZedThemeRegistryCache &cache, HttpExchange &transport);

// The cache and the transport must outlive the call's work.
void fetchSnapshot(bool forceRefresh,
                   ZedThemeRegistryCache &cache,
                   HttpExchange &transport,
                   QObject *context,
                   std::function<void(const ZedThemeResult<ZedRegistrySnapshot> &)> done);
// The list through the shared cache, the standard transport and no forced refresh.
void fetchThemes(QObject *context,
                 std::function<void(const ZedThemeResult<QList<ZedRegistryExtension>> &)> done);
void downloadThemeFiles(
    const ZedRegistryExtension &extension,
    ZedThemeRegistryCache &cache,
    HttpExchange &transport,
    QObject *context,
    std::function<void(const ZedThemeResult<QList<ZedNativeThemeFile>> &)> done);

} // namespace ZedThemeRegistry
