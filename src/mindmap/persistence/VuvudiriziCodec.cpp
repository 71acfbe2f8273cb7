#include "mindmap/persistence/VuvudiriziCodec.h"

#include <cmath>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QMimeDatabase>

#include "base/core/FileIO.h"
#include "mindmap/notes/NodeNoteValidator.h"

namespace {

// QJsonDocument's reader refuses objects and arrays nested deeper than this.
const int kAninhamentoMaximoDoJson = 1024;

// What QJsonDocument would write wrongly or what its reader would refuse: a number that is
// not finite (written as null) or nesting deeper than the reader takes.
bool escrevivelComoJson(const QJsonValue &value, int depth)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble());
    if (!value.isArray() && !value.isObject())
        return true;
    if (depth + 1 > kAninhamentoMaximoDoJson)
        return false;
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (const QJsonValue &item : array) {
            if (!escrevivelComoJson(item, depth + 1))
                return false;
        }
        return true;
    }
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!escrevivelComoJson(it.value(), depth + 1))
            return false;
    }
    return true;
}

QString descricaoDoLeitor(const QJsonParseError &error)
{
    return QStringLiteral("%1 at offset %2.")
        .arg(error.errorString(), QString::number(error.offset));
}

} // namespace

VuvudiriziCodecError VuvudiriziCodecError::unsupportedVersion(qint64 version)
{
    VuvudiriziCodecError e;
    e.m_kind = Kind::unsupportedVersion;
    e.m_version = version;
    return e;
}

VuvudiriziCodecError VuvudiriziCodecError::decodingFailed(const QString &reason)
{
    VuvudiriziCodecError e;
    e.m_kind = Kind::decodingFailed;
    e.m_reason = reason;
    return e;
}

VuvudiriziCodecError VuvudiriziCodecError::validationFailed(const NodeNoteValidationError &error)
{
    VuvudiriziCodecError e;
    e.m_kind = Kind::validationFailed;
    e.m_validation = error;
    return e;
}

VuvudiriziCodecError VuvudiriziCodecError::encodingFailed()
{
    VuvudiriziCodecError e;
    e.m_kind = Kind::encodingFailed;
    return e;
}

QString VuvudiriziCodecError::errorDescription() const
{
    switch (m_kind) {
    case Kind::unsupportedVersion:
        return QStringLiteral("Unsupported mind map version %1.").arg(m_version);
    case Kind::decodingFailed:
        return QStringLiteral("Failed to decode mind map: ") + m_reason;
    case Kind::validationFailed:
        return m_validation.errorDescription();
    case Kind::encodingFailed:
        return QStringLiteral("Failed to encode mind map.");
    }
    return {};
}

QString VuvudiriziFileError::errorDescription() const
{
    if (codec)
        return codec->errorDescription();
    return file ? file->message : QString();
}

QMimeType VuvudiriziCodec::contentType()
{
    const QMimeDatabase db;
    const QMimeType ours = db.mimeTypeForName(mimeTypeName);
    if (ours.isValid())
        return ours;
    const QMimeType byExtension = db.mimeTypeForFile(QStringLiteral("document.") + fileExtension,
                                                     QMimeDatabase::MatchExtension);
    if (byExtension.isValid() && !byExtension.isDefault())
        return byExtension;
    return db.mimeTypeForName(QStringLiteral("application/json"));
}

QList<QMimeType> VuvudiriziCodec::openContentTypes()
{
    return {contentType()};
}

Expected<VuvudiriziFile, VuvudiriziCodecError> VuvudiriziCodec::decode(const QByteArray &data)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return VuvudiriziCodecError::decodingFailed(descricaoDoLeitor(parseError));
    if (!doc.isObject())
        return VuvudiriziCodecError::decodingFailed(
            QStringLiteral("The document is not a JSON object."));
    const QJsonObject object = doc.object();

    // The version decides before anything else is looked at.
    const QJsonValue version = object.value(QStringLiteral("version"));
    if (version.isNull() || version.isUndefined())
        return VuvudiriziCodecError::decodingFailed(QStringLiteral("Key \"version\" not found."));
    const double v = version.toDouble();
    if (!version.isDouble() || v != std::floor(v) || std::abs(v) >= 9.2e18)
        return VuvudiriziCodecError::decodingFailed(
            QStringLiteral("Expected an integer at version."));
    if (v < 1 || v > VuvudiriziFile::currentVersion)
        return VuvudiriziCodecError::unsupportedVersion(qint64(v));

    Result<VuvudiriziFile> file = VuvudiriziFile::fromJson(object);
    if (!file)
        return VuvudiriziCodecError::decodingFailed(file.message());
    if (const NoteResult<void> valid = NodeNoteValidator::validate(file->root); !valid)
        return VuvudiriziCodecError::validationFailed(valid.error());
    return std::move(file).value();
}

Expected<QByteArray, VuvudiriziCodecError> VuvudiriziCodec::encode(const VuvudiriziFile &file)
{
    const VuvudiriziFile copy = file.canonicalizedForWriting();
    if (const NoteResult<void> valid = NodeNoteValidator::validate(copy.root); !valid)
        return VuvudiriziCodecError::validationFailed(valid.error());
    const QJsonObject object = copy.toJson();
    if (!escrevivelComoJson(object, 0))
        return VuvudiriziCodecError::encodingFailed();
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

Expected<VuvudiriziFile, VuvudiriziFileError> VuvudiriziCodec::load(const QString &path)
{
    const Result<QByteArray> data = Utils::IO::readFile(path);
    if (!data)
        return VuvudiriziFileError{data.error(), std::nullopt};
    Expected<VuvudiriziFile, VuvudiriziCodecError> file = decode(data.value());
    if (!file)
        return VuvudiriziFileError{std::nullopt, file.error()};
    return std::move(file).value();
}

Expected<void, VuvudiriziFileError> VuvudiriziCodec::save(const VuvudiriziFile &file,
                                                          const QString &path)
{
    const Expected<QByteArray, VuvudiriziCodecError> data = encode(file);
    if (!data)
        return VuvudiriziFileError{std::nullopt, data.error()};
    if (const Result<void> written = Utils::IO::saveToFile(path, data.value()); !written)
        return VuvudiriziFileError{written.error(), std::nullopt};
    return {};
}
