#include "mindmap/persistence/ZedThemeArchive.h"

#include <cstring>
#include <limits>

#include <zlib.h>

#include <QHash>
#include <QStringList>

namespace {

const qsizetype kBlocoDoTar = 512;
const qsizetype kPedacoDoGunzip = 65536;

// Header bytes up to the first zero byte, as UTF-8 with replacement; nothing trimmed.
QString textoDoCabecalho(const char *header, qsizetype from, qsizetype length)
{
    const char *start = header + from;
    const void *zero = std::memchr(start, 0, size_t(length));
    const qsizetype used = zero ? static_cast<const char *>(zero) - start : length;
    return QString::fromUtf8(start, used);
}

std::optional<qint64> tamanhoOctal(const char *header)
{
    QString text = QString::fromUtf8(header + 124, 12).trimmed();
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QChar(0))
        ++start;
    while (end > start && text.at(end - 1) == QChar(0))
        --end;
    text = text.mid(start, end - start);
    qint64 size = 0;
    for (const QChar c : std::as_const(text)) {
        if (c < u'0' || c > u'7')
            return std::nullopt;
        size = size * 8 + (c.unicode() - u'0');
    }
    return size;
}

bool caminhoDeTemaSeguro(const QString &path)
{
    const QStringList pieces = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.size() < 2 || pieces.first() != QStringLiteral("themes"))
        return false;
    for (const QString &piece : pieces) {
        if (piece == QStringLiteral(".") || piece == QStringLiteral(".."))
            return false;
    }
    return path.toLower().endsWith(QStringLiteral(".json"));
}

QString caminhoNormalizado(const QString &fullName)
{
    QStringList pieces = fullName.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    while (!pieces.isEmpty() && pieces.first() == QStringLiteral("."))
        pieces.removeFirst();
    return pieces.join(QLatin1Char('/'));
}

} // namespace

QString ZedThemeImportErrors::errorDescription(ZedThemeImportError error)
{
    switch (error) {
    case ZedThemeImportError::invalidThemeFile:
        return QStringLiteral("This is not a valid Zed theme JSON file.");
    case ZedThemeImportError::registryUnavailable:
        return QStringLiteral("The Zed theme registry could not be loaded.");
    case ZedThemeImportError::downloadFailed:
        return QStringLiteral("The selected Zed theme extension could not be downloaded.");
    case ZedThemeImportError::invalidArchive:
        return QStringLiteral("The downloaded Zed extension archive is invalid.");
    case ZedThemeImportError::extensionHasNoThemes:
        return QStringLiteral("This Zed extension does not contain any theme JSON files.");
    }
    return {};
}

QString ZedThemeFailure::errorDescription() const
{
    return import ? ZedThemeImportErrors::errorDescription(*import) : system.message;
}

size_t qHash(const ZedNativeThemeFile &file, size_t seed)
{
    return qHashMulti(seed, file.path, file.data);
}

Expected<QByteArray, ZedThemeImportError> ZedThemeArchive::gunzip(const QByteArray &gzip)
{
    // zlib counts its input in 32 bits.
    if (quint64(gzip.size()) >= quint64(std::numeric_limits<uInt>::max()) + 1)
        return ZedThemeImportError::invalidArchive;
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit2(&stream, 31) != Z_OK)
        return ZedThemeImportError::invalidArchive;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gzip.constData()));
    stream.avail_in = uInt(gzip.size());

    QByteArray output;
    QByteArray chunk(kPedacoDoGunzip, Qt::Uninitialized);
    int status = Z_OK;
    bool capped = false;
    do {
        stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
        stream.avail_out = uInt(kPedacoDoGunzip);
        status = inflate(&stream, Z_NO_FLUSH);
        const qsizetype produced = kPedacoDoGunzip - qsizetype(stream.avail_out);
        if (output.size() + produced > maxDecompressedBytes) {
            capped = true;
            break;
        }
        output.append(chunk.constData(), produced);
    } while (status == Z_OK);
    inflateEnd(&stream);
    if (capped || status == Z_STREAM_END)
        return output;
    return ZedThemeImportError::invalidArchive;
}

Expected<QList<ZedNativeThemeFile>, ZedThemeImportError>
ZedThemeArchive::themeFilesFromTar(const QByteArray &tar)
{
    QList<ZedNativeThemeFile> files;
    const qint64 total = tar.size();
    qint64 offset = 0;
    static const QByteArray zeroBlock(kBlocoDoTar, '\0');
    while (total - offset >= kBlocoDoTar) {
        const char *header = tar.constData() + offset;
        if (std::memcmp(header, zeroBlock.constData(), size_t(kBlocoDoTar)) == 0)
            break;
        const QString name = textoDoCabecalho(header, 0, 100);
        const QString prefix = textoDoCabecalho(header, 345, 155);
        const QString path
            = caminhoNormalizado(prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name);
        const std::optional<qint64> size = tamanhoOctal(header);
        if (!size)
            return ZedThemeImportError::invalidArchive;
        // Twelve octal digits fit in 36 bits, so these sums cannot overflow 64 bits.
        const qint64 dataStart = offset + kBlocoDoTar;
        if (*size > total - dataStart)
            return ZedThemeImportError::invalidArchive;
        const char type = header[156];
        if ((type == '0' || type == '\0') && caminhoDeTemaSeguro(path))
            files.append({path, QByteArray(tar.constData() + dataStart, qsizetype(*size))});
        const qint64 padded = (*size + kBlocoDoTar - 1) / kBlocoDoTar * kBlocoDoTar;
        offset = dataStart + padded;
    }
    if (files.isEmpty())
        return ZedThemeImportError::extensionHasNoThemes;
    return files;
}

Expected<QList<ZedNativeThemeFile>, ZedThemeImportError>
ZedThemeArchive::themeFiles(const QByteArray &gzipTar)
{
    const auto tar = gunzip(gzipTar);
    if (!tar)
        return tar.error();
    return themeFilesFromTar(tar.value());
}
