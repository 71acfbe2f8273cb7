#pragma once

#include <QImage>
#include <QString>

// Images kept decoded per Base64 text, so drawing a card or a note never decodes on every
// frame. The text is standard Base64 with nothing outside its alphabet.
namespace DecodedImages {

// Null when the text is not Base64 or its bytes are not a readable image.
QImage fromBase64(const QString &base64);

} // namespace DecodedImages
