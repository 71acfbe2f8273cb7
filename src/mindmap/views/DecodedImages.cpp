#include "mindmap/views/DecodedImages.h"

#include <algorithm>

#include <QCache>

#include "mindmap/model/NoteText.h"

QImage DecodedImages::fromBase64(const QString &base64)
{
    // Costs are decoded bytes; a failed text is kept too, as a null image, so it is not
    // decoded again.
    static QCache<QString, QImage> cache(64 * 1024 * 1024);
    if (const QImage *hit = cache.object(base64))
        return *hit;
    QImage image;
    if (const std::optional<QByteArray> bytes = NoteText::decodeStrictBase64(base64))
        image = QImage::fromData(*bytes);
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
    const QImage copy = image;
    cache.insert(base64, new QImage(std::move(image)), cost);
    return copy;
}
