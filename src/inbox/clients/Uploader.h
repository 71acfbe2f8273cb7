#pragma once

#include <optional>

#include <QByteArray>
#include <QFuture>
#include <QString>

// Puts new items into the inbox item service: a captured text, or a file with an optional
// note. Both operations send from a pool worker and answer through the future (continue it
// with a context object to come back to that object's thread); every failure is false.
namespace Uploader {

// Kind "url" when the trimmed text is one http(s) address, "text" otherwise; a blank text
// sends nothing.
QFuture<bool> sendText(const QString &texto);

// The file's bytes are `dados` when given, else streamed from the file as they are sent. The
// note goes along when it is not blank.
QFuture<bool> sendFile(const QString &arquivo,
                       const std::optional<QByteArray> &dados = std::nullopt,
                       const QString &nota = {});

} // namespace Uploader
