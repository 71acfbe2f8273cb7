#pragma once

#include <memory>
#include <optional>

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include "mindmap/model/NodeNote.h"

class QTextDocument;
class QTextEdit;

// One image of the note shown inside the editor's text: a rounded copy of the PNG scaled to
// the editor's width, registered as a resource of the document under `resourceName()`.
class NodeNoteInlineImageAttachment
{
public:
    // Nothing when the PNG text does not decode to an image.
    static std::shared_ptr<NodeNoteInlineImageAttachment> create(const NoteImageAttachment &image,
                                                                 qreal maximumWidth);

    QUuid noteImageID;
    QString altText;
    QImage sourceImage;
    QSizeF sourceSize;
    size_t payloadFingerprint = 0;
    qreal currentMaximumWidth = 0;

    QImage displayImage;
    QSize displaySize;

    // Re-renders for a new width; true when it did.
    bool resize(qreal maximumWidth, bool force = false);
    // Takes a changed payload and alternative text; true when anything changed.
    bool refresh(const NoteImageAttachment &image);
    QString resourceName() const;

    static size_t fingerprint(const QString &pngBase64);
};

namespace NodeNoteInlineImageLayout {

inline constexpr qreal minimumWidth = 44;
inline constexpr qreal maximumWidth = 320;
inline constexpr qreal maximumHeight = 220;
inline constexpr qreal resizeThreshold = 0.5;

struct Entry
{
    int location = 0;
    int length = 1;
    std::shared_ptr<NodeNoteInlineImageAttachment> attachment;
};

// The inline images of `document`, in text order.
QList<Entry> attachments(const QTextDocument &document);
// Makes `attachment` known to `document` (resource and lookup by id).
void registerAttachment(QTextDocument &document,
                        const std::shared_ptr<NodeNoteInlineImageAttachment> &attachment);
std::shared_ptr<NodeNoteInlineImageAttachment> attachment(const QTextDocument &document,
                                                          const QUuid &id);
// The object replacement character of an image, with its id and the plain paragraph style.
void insertImageRun(QTextDocument &document, int position, const NodeNoteInlineImageAttachment &a);
// Appends images after the text, each on a line of its own; undecodable ones are skipped.
void appendImages(QTextDocument &document, const QList<NoteImageAttachment> &images, qreal width);
bool insert(const NoteImageAttachment &image,
            int location,
            int length,
            QTextEdit &textView,
            qreal maximumWidth);
bool isSemanticallyEmpty(const QTextDocument &document);
QString accessibleText(const QTextDocument &document);
// Ids of the inline images in a range, each once, in order of first appearance.
QList<QUuid> inlineImageIDs(const QTextDocument &document, int location, int length);
qreal clampedWidth(qreal width);

} // namespace NodeNoteInlineImageLayout
