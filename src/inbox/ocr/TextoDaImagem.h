#pragma once

#include <optional>

#include <QFuture>
#include <QString>

// The text in an image file, read in Portuguese and English on a pool worker: the
// recogniser's lines in its own order, one line feed between them, trimmed at both ends.
// Nothing when there is no text or the file cannot be read; the latter also leaves one line
// "[OCR] <file name>: <reason>" in the system log.
namespace TextoDaImagem {

QFuture<std::optional<QString>> ler(const QString &arquivo);

} // namespace TextoDaImagem
