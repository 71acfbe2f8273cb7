#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>

// Standard base64 (RFC 4648 alphabet, "=" padding) read with no tolerance: any character
// outside the alphabet, whitespace and line breaks included, a length that is not a multiple
// of four or misplaced padding makes the text unreadable.
namespace Base64Estrito {

std::optional<QByteArray> decodificar(QByteArrayView texto);

} // namespace Base64Estrito
