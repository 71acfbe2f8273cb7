#pragma once

#include <optional>

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "base/core/Result.h"

struct stat;

namespace Utils::IO {

// Replaces the file's content atomically. A symlink is followed, so the link
// stays and its target is replaced; the existing file's mode is kept. With `written`, it
// receives the new file's status as stat(2) shows it once the replacement is in place.
Result<void>
saveToFile(const QString &path, const QByteArray &data, struct stat *written = nullptr);

// The same for a file only its owner may read (a secret): the content is only ever written
// into a new file created with mode 0600, which then replaces the old one whole; the replaced
// file's mode is not kept.
Result<void>
saveToPrivateFile(const QString &path, const QByteArray &data, struct stat *written = nullptr);

// Creates the file whole with the content, unless a file is already at the path: then it is
// left as it is and the answer is false. No reader sees a part of the content, and a file
// that appears at the path meanwhile is never written over. A new file's mode follows the
// umask, as a saved one's does.
Result<bool> createFile(const QString &path, const QByteArray &data);

// Reads the whole file. Failures carry the reason; a missing file is code ENOENT.
Result<QByteArray> readFile(const QString &path, qint64 maxSize = -1);

// The file's size, modification time, inode and change time ("size:mtime:inode:ctime", times
// to the nanosecond), or nothing when nothing is at the path: a file rewritten to the same size
// within a second, or put in place with its old times, still changes it.
std::optional<QString> assinatura(const QString &path);

// Creates the folder (and any missing parents); a folder this call creates gets `permissions`.
bool ensureFolder(const QString &path,
                  QFileDevice::Permissions permissions
                  = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

// A status whose change time is older than the moment it was taken by more than one tick of
// the file system's clock is settled: any later change to the file gives it a later change
// time. A newer one may still be followed by a change within the same tick.
inline constexpr qint64 kAssentadoNs = 3'000'000'000;
// Local file systems stamp changes to the nanosecond from the kernel's clock, whose tick is
// a few milliseconds at most; others may round to seconds.
inline constexpr qint64 kAssentadoNoDiscoNs = 50'000'000;
// How old a change must be for a status of a file on that file system (an open one, or the
// one at that path) to be settled: kAssentadoNoDiscoNs on local ones, else kAssentadoNs.
qint64 assentadoNs(int fd);
qint64 assentadoNs(const QString &caminho);

// Appends one or more whole lines (ending in a line break) with one write(2) on a descriptor
// opened in append mode, creating the file, under an exclusive lock of the file. The bytes
// always start a line of their own: a last line that lost its end (a full disk, another
// writer's crash, a copy cut short) is kept as it is and a line break is written before them;
// `rasgada`, when given, receives where that line starts. A write the disk cuts short is
// rolled back to the old end, or, when even that fails, left as a torn line that the next
// append fences off the same way: an answered line is never glued onto a partial one.
Result<void> appendToFile(const QString &path,
                          const QByteArray &data,
                          std::optional<qint64> *rasgada = nullptr);

// Where the file's last line starts when it has no line break at its end; nothing when the
// file is missing, empty or ends with a line break.
std::optional<qint64> linhaRasgada(const QString &path);

} // namespace Utils::IO
