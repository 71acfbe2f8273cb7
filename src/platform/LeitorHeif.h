#pragma once

#include <optional>

#include <QImage>
#include <QString>

// HEIC and HEIF images, which Qt's own image plugins do not read, through libheif.
namespace LeitorHeif {

// Whether the file begins like a HEIF container that libheif can decode.
bool reconhece(const QString &arquivo);
// The primary image at full size, turned and mirrored as stored; absent when it cannot be read.
std::optional<QImage> ler(const QString &arquivo);

} // namespace LeitorHeif
