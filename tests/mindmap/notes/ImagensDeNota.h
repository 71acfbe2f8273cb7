#pragma once

#include <array>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QUuid>

#include "mindmap/model/NodeNote.h"

// Images the note tests make in memory.
namespace ImagensDeNota {

inline QByteArray codificada(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

inline QByteArray pngLiso(int width, int height, QColor color = Qt::darkCyan)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return codificada(image, "png");
}

inline quint32 crcDoPng(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ uchar(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray blocoDoPng(const QByteArray &type, const QByteArray &data)
{
    QByteArray out;
    const quint32 n = quint32(data.size());
    out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    const QByteArray body = type + data;
    out.append(body);
    const quint32 crc = crcDoPng(body);
    out.append(char(crc >> 24)).append(char(crc >> 16)).append(char(crc >> 8)).append(char(crc));
    return out;
}

// A plain PNG of that size padded with a private ancillary chunk to exactly `total` bytes.
inline QByteArray pngComTamanho(qsizetype total, int width = 1, int height = 1)
{
    QByteArray png = pngLiso(width, height);
    const qsizetype iend = png.size() - 12;
    const qsizetype padding = total - png.size() - 12;
    return png.left(iend) + blocoDoPng("quEn", QByteArray(padding, 'x')) + png.mid(iend);
}

inline NoteImageAttachment imagemDaNota(const QByteArray &png,
                                        qint64 width,
                                        qint64 height,
                                        const QString &alt = QStringLiteral("alt"))
{
    return NoteImageAttachment{
        QUuid::createUuid(), QString::fromLatin1(png.toBase64()), width, height, alt, std::nullopt};
}

} // namespace ImagensDeNota
