#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "base/core/Result.h"
#include "mindmap/model/Expected.h"

// The errors of the whole editor-theme import (library, registry and archive), each with a
// fixed English text.
enum class ZedThemeImportError {
    invalidThemeFile,
    registryUnavailable,
    downloadFailed,
    invalidArchive,
    extensionHasNoThemes,
};

namespace ZedThemeImportErrors {
QString errorDescription(ZedThemeImportError error);
} // namespace ZedThemeImportErrors

// What a theme operation that also touches files or the network reports: one of the import
// errors, or the file system's or transport's own error, passed on as it came.
struct ZedThemeFailure
{
    std::optional<ZedThemeImportError> import;
    Error system;

    ZedThemeFailure() = default;
    ZedThemeFailure(ZedThemeImportError error)
        : import(error)
    {}
    ZedThemeFailure(Error error)
        : system(std::move(error))
    {}

    bool is(ZedThemeImportError error) const { return import == error; }
    QString errorDescription() const;
    bool operator==(const ZedThemeFailure &) const = default;
};

template <typename T>
using ZedThemeResult = Expected<T, ZedThemeFailure>;

// One theme file of an editor extension: its normalised path inside the archive (under
// "themes/") and its bytes.
struct ZedNativeThemeFile
{
    QString path;
    QByteArray data;

    bool operator==(const ZedNativeThemeFile &) const = default;
};

size_t qHash(const ZedNativeThemeFile &file, size_t seed = 0);

// Opens an editor extension archive (a gzip-compressed tar) held in memory and returns the
// theme JSON files in it, in archive order.
namespace ZedThemeArchive {

// Output past this is cut off without an error.
inline constexpr qint64 maxDecompressedBytes = 16 * 1024 * 1024;

Expected<QList<ZedNativeThemeFile>, ZedThemeImportError> themeFiles(const QByteArray &gzipTar);
Expected<QList<ZedNativeThemeFile>, ZedThemeImportError> themeFilesFromTar(const QByteArray &tar);
// The first gzip member, decompressed.
Expected<QByteArray, ZedThemeImportError> gunzip(const QByteArray &gzip);

} // namespace ZedThemeArchive
