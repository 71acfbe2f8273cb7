#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace Utils::Strings {

// The first `limite` bytes decoded as UTF-8, for showing the start of a reply: a character the
// limit cuts short is dropped, and bytes that do not decode give "".
inline QString inicioEmUtf8(const QByteArray &bytes, qsizetype limite)
{
    QByteArray inicio = bytes.left(limite);
    if (bytes.size() > limite && !inicio.isEmpty()) {
        // Walk back over continuation bytes to the last character's first byte; drop that
        // character when the limit cut it short.
        qsizetype primeiro = inicio.size() - 1;
        while (primeiro > 0 && inicio.size() - primeiro < 4
               && (uchar(inicio.at(primeiro)) & 0xC0) == 0x80)
            --primeiro;
        const uchar lider = uchar(inicio.at(primeiro));
        const qsizetype tamanho = lider >= 0xF0 ? 4 : lider >= 0xE0 ? 3 : lider >= 0xC0 ? 2 : 1;
        if (inicio.size() - primeiro < tamanho)
            inicio.truncate(primeiro);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString texto = utf8.decode(inicio);
    return utf8.hasError() ? QString() : texto;
}

} // namespace Utils::Strings
