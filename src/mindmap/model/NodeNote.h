#pragma once

#include <optional>
#include <variant>

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include "base/core/Result.h"

enum class NodeNoteVisibility { shown, hidden };

namespace NodeNoteVisibilities {
QString rawValue(NodeNoteVisibility visibility);
QList<NodeNoteVisibility> allCases();
} // namespace NodeNoteVisibilities

// An image embedded in a note: one PNG as standard base64.
struct NoteImageAttachment
{
    QUuid id;
    QString pngBase64;
    qint64 pixelWidth = 0;
    qint64 pixelHeight = 0;
    QString altText;
    std::optional<QString> caption;

    bool operator==(const NoteImageAttachment &) const = default;

    // The PNG bytes; nothing when the text is not strict standard base64.
    std::optional<QByteArray> pngData() const;
    NoteImageAttachment canonicalized() const;

    static Result<NoteImageAttachment> fromJson(const QJsonObject &object, const QString &path);
    QJsonObject toJson() const;
};

// A video of the video service, by its identifier.
struct NoteYouTubeAttachment
{
    QUuid id;
    QString videoID;
    std::optional<qint64> startSeconds;
    std::optional<QString> caption;

    bool operator==(const NoteYouTubeAttachment &) const = default;

    // The service's short link, with "t" for a start of at least one second.
    QUrl canonicalURL() const;
    NoteYouTubeAttachment canonicalized() const;

    static Result<NoteYouTubeAttachment> fromJson(const QJsonObject &object, const QString &path);
    QJsonObject toJson() const;
};

class NodeNoteAttachment
{
public:
    enum class Kind { image, youtube };

    NodeNoteAttachment(NoteImageAttachment image)
        : m_payload(std::move(image))
    {}
    NodeNoteAttachment(NoteYouTubeAttachment video)
        : m_payload(std::move(video))
    {}

    static QString kindRawValue(Kind kind);

    Kind kind() const { return m_payload.index() == 0 ? Kind::image : Kind::youtube; }
    QUuid id() const;
    std::optional<QString> caption() const;
    const NoteImageAttachment *image() const { return std::get_if<0>(&m_payload); }
    const NoteYouTubeAttachment *youtube() const { return std::get_if<1>(&m_payload); }

    NodeNoteAttachment canonicalized() const;

    bool operator==(const NodeNoteAttachment &) const = default;

    // The object tagged by "type".
    static Result<NodeNoteAttachment> fromJson(const QJsonObject &object, const QString &path);
    QJsonObject toJson() const;

private:
    std::variant<NoteImageAttachment, NoteYouTubeAttachment> m_payload;
};

// The note of one node: a markdown body and its attachments in display order.
struct NodeNote
{
    NodeNoteVisibility visibility = NodeNoteVisibility::shown;
    QString bodyMarkdown;
    QList<NodeNoteAttachment> attachments;

    bool operator==(const NodeNote &) const = default;

    // Blank body and no attachments; the visibility plays no part.
    bool isEmpty() const;
    // Line endings, base64, alt texts, captions and start times in their one form; idempotent.
    NodeNote canonicalized() const;
    static QString normalizeLineEndings(const QString &text);

    static Result<NodeNote> fromJson(const QJsonObject &object, const QString &path);
    QJsonObject toJson() const;
};
