#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QMimeType>
#include <QString>

#include "base/core/Result.h"
#include "mindmap/model/Expected.h"
#include "mindmap/model/NodeNote.h"
#include "mindmap/model/VuvudiriziNode.h"
#include "mindmap/notes/NodeNoteValidationError.h"

class VuvudiriziCodecError
{
public:
    enum class Kind { unsupportedVersion, decodingFailed, validationFailed, encodingFailed };

    VuvudiriziCodecError() = default;
    static VuvudiriziCodecError unsupportedVersion(qint64 version);
    static VuvudiriziCodecError decodingFailed(const QString &reason);
    static VuvudiriziCodecError validationFailed(const NodeNoteValidationError &error);
    static VuvudiriziCodecError encodingFailed();

    Kind kind() const { return m_kind; }
    qint64 version() const { return m_version; }
    QString reason() const { return m_reason; }
    const NodeNoteValidationError &validation() const { return m_validation; }
    QString errorDescription() const;

    bool operator==(const VuvudiriziCodecError &) const = default;

private:
    Kind m_kind = Kind::decodingFailed;
    qint64 m_version = 0;
    QString m_reason;
    NodeNoteValidationError m_validation;
};

// Reading or writing a document file: the file system's error, or the codec's.
struct VuvudiriziFileError
{
    std::optional<Error> file;
    std::optional<VuvudiriziCodecError> codec;

    QString errorDescription() const;
};

// The mind-map document format: UTF-8 JSON, pretty-printed with sorted keys, version 3.
namespace VuvudiriziCodec {

inline const QString fileExtension = QStringLiteral("bs");
inline const QString contentTypeIdentifier = QStringLiteral("com.telmarc.Vuvudirizi.bs");
// The shared-mime-info type that declares the document, its comment the identifier above.
inline const QString mimeTypeName = QStringLiteral("application/vnd.telmarc.vuvudirizi+json");

// The document's type as the platform knows it: ours when registered, else the one the
// desktop gives the extension, else JSON.
QMimeType contentType();
QList<QMimeType> openContentTypes();

Expected<VuvudiriziFile, VuvudiriziCodecError> decode(const QByteArray &data);
Expected<QByteArray, VuvudiriziCodecError> encode(const VuvudiriziFile &file);

Expected<VuvudiriziFile, VuvudiriziFileError> load(const QString &path);
Expected<void, VuvudiriziFileError> save(const VuvudiriziFile &file, const QString &path);

} // namespace VuvudiriziCodec
