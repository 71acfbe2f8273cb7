#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// Stands for the security-scoped bookmarks of a file, which Linux lacks: the bytes are the
// UTF-8 JSON object {"caminho": <absolute path>}. A bookmark resolves to its path while a file
// exists there. (Not by inode: an atomic save gives the file a new one each time.)
namespace MarcadorDeArquivo {

// None for a path that is empty or not absolute.
std::optional<QByteArray> make(const QString &path);
// The path, when the bytes are a bookmark and a file exists at it.
std::optional<QString> resolve(const QByteArray &bookmark);
// Access needs no starting on Linux; these keep the callers' pairing visible.
inline bool startAccessing(const QString &)
{
    return true;
}
inline void stopAccessing(const QString &) {}

} // namespace MarcadorDeArquivo
