#pragma once

#include <optional>

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>

// An item as the inbox window lists it.
struct InboxWebItem
{
    qint64 id = 0;
    QString kind;
    std::optional<QString> text;
    std::optional<QString> displayName;
    std::optional<QString> transcription;
    QString meta;
    bool hasFile = false;
    // The window fills it when it has a local copy.
    std::optional<QString> localFile;
};

// The inbox window's client of the inbox item service: the list of waiting items, deletion,
// and the items' files kept in a local asset cache that is read before the network. The
// network operations run on pool workers and answer through the future; every failure is
// silent (nothing, or false).
namespace InboxAPI {

// One item as the service sends it; optional fields are absent when the record lacks them.
struct ApiItem
{
    qint64 id = 0;
    QString kind;
    std::optional<QString> text;
    std::optional<QString> displayName;
    std::optional<QString> fileName;
    std::optional<QString> mimeType;
    std::optional<qint64> sizeBytes;
    std::optional<QString> sourceApp;
    std::optional<QString> clientPlatform;
    std::optional<QString> capturedAt;
    std::optional<QString> receivedAt;
    std::optional<QString> transcription;
};

QFuture<std::optional<QList<ApiItem>>> fetchItems(int limit);
QFuture<bool> deleteItem(qint64 id);
// The item's file in the asset cache, or nothing; reads the folder on the caller's thread.
std::optional<QString> cachedFile(qint64 id);
// From the cache when the item has a file there, else downloaded and cached.
QFuture<std::optional<QByteArray>> fileData(qint64 id, const std::optional<QString> &nome);
// The cached file's path, downloading it first when needed.
QFuture<std::optional<QString>> downloadFile(qint64 id, const QString &nomeSugerido);
// Deletes the cached files of items not in the set; files not named by an id stay.
void pruneCache(const QSet<qint64> &manter);
InboxWebItem mapToWebItem(const ApiItem &item);

// $XDG_CACHE_HOME/br.com.halvorn.tvxinbox.mac/assets
QString cacheDir();

} // namespace InboxAPI
