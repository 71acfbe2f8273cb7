#pragma once

#include <memory>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTextDocument>
#include <QUndoStack>
#include <QWidget>

#include "base/core/Bipe.h"
#include "mindmap/notes/NodeNoteImageNormalizer.h"
#include "mindmap/store/AgendadorDeAutosaveFalso.h"
#include "mindmap/views/notes/NodeNoteRichTextCodec.h"
#include "mindmap/views/notes/NodeNoteTextEditor.h"

// A host of the note editor in a window of its own: it holds the note's markdown and images,
// answers the editor's callbacks as the test sets it to, and records what it was told. Time
// moves only through `scheduler`.
class NoteEditorTestHost
{
public:
    QString markdown;
    QList<NoteImageAttachment> images;
    std::optional<NodeNoteTextCommandRequest> command;
    std::optional<QUuid> undoBoundary;

    bool acceptsRemoval = true;
    bool acceptsVideos = true;
    bool acceptsPaste = true;
    bool commitsPaste = true;

    QList<QList<QUuid>> removals;
    QList<QStringList> videoReferences;
    QStringList failures;
    QList<bool> contentStates;
    QList<NodeNoteFormattingState> formattingStates;
    QStringList pastedAltTexts;
    QStringList transactions; // "image undo", "video redo", ...
    int writes = 0;
    int teardowns = 0;
    int beeps = 0;

    QWidget window;
    AgendadorDeAutosaveFalso *scheduler = nullptr;
    std::unique_ptr<NodeNoteTextEditorView> view;

    NoteEditorTestHost()
    {
        Bipe::definir([this] { ++beeps; });
    }
    ~NoteEditorTestHost()
    {
        view.reset();
        Bipe::definir({});
    }

    NodeNoteTextEditor inputs()
    {
        NodeNoteTextEditor editor;
        editor.text = {[this] { return markdown; },
                       [this](const QString &text) {
                           markdown = text;
                           ++writes;
                       }};
        editor.imageAttachments = images;
        editor.commandRequest = command;
        editor.undoBoundaryID = undoBoundary;
        editor.onImageAttachmentsRemoved
            = [this](const QList<QUuid> &ids,
                     const QString &) -> std::optional<NodeNoteStoreTransaction> {
            removals << ids;
            if (!acceptsRemoval)
                return std::nullopt;
            QList<NoteImageAttachment> taken;
            for (const NoteImageAttachment &image : std::as_const(images))
                if (ids.contains(image.id))
                    taken << image;
            removeImages(ids);
            return NodeNoteStoreTransaction{[this, taken] {
                                                transactions << QStringLiteral("image undo");
                                                images << taken;
                                            },
                                            [this, ids] {
                                                transactions << QStringLiteral("image redo");
                                                removeImages(ids);
                                            }};
        };
        editor.onYouTubeLinksDetected
            = [this](const QStringList &references,
                     const QString &) -> std::optional<NodeNoteStoreTransaction> {
            videoReferences << references;
            if (!acceptsVideos)
                return std::nullopt;
            return NodeNoteStoreTransaction{
                [this] { transactions << QStringLiteral("video undo"); },
                [this] { transactions << QStringLiteral("video redo"); }};
        };
        // A pasted image becomes an attachment through the image normaliser.
        editor.onImagePasted = [this](const QByteArray &data,
                                      const QString &alt) -> std::optional<NodeNoteImageInsertion> {
            pastedAltTexts << alt;
            if (!acceptsPaste)
                return std::nullopt;
            const NoteResult<NoteImageAttachment> image = NodeNoteImageNormalizer::normalize(
                data, alt, std::nullopt, QUuid::createUuid(), QStringLiteral("$.note"));
            if (!image)
                return std::nullopt;
            const NoteImageAttachment attachment = image.value();
            return NodeNoteImageInsertion{
                attachment, [this, attachment]() -> std::optional<NodeNoteStoreTransaction> {
                    if (!commitsPaste)
                        return std::nullopt;
                    images << attachment;
                    return NodeNoteStoreTransaction{[this, attachment] {
                                                        transactions
                                                            << QStringLiteral("paste undo");
                                                        removeImages({attachment.id});
                                                    },
                                                    [this, attachment] {
                                                        transactions
                                                            << QStringLiteral("paste redo");
                                                        images << attachment;
                                                    }};
                }};
        };
        editor.onTeardown = [this] { ++teardowns; };
        editor.onContentStateChange = [this](bool empty) { contentStates << empty; };
        editor.onFormattingStateChange
            = [this](const NodeNoteFormattingState &state) { formattingStates << state; };
        editor.onValidationFailure = [this](const QString &message) { failures << message; };
        return editor;
    }

    void make(int width = 400, int height = 300)
    {
        auto fake = std::make_unique<AgendadorDeAutosaveFalso>();
        scheduler = fake.get();
        view = std::make_unique<NodeNoteTextEditorView>(inputs(), &window, std::move(fake));
        view->setGeometry(0, 0, width, height);
        window.resize(width, height);
        window.show();
        QApplication::processEvents();
    }
    void update() { view->updateEditor(inputs()); }

    NodeNoteTextView *text() const { return view->textView(); }
    NodeNoteTextEditorCoordinator *coordinator() const { return view->coordinator(); }
    QUndoStack *undo() const { return text()->noteUndoManager(); }
    QString plain() const { return NodeNoteRichTextCodec::plainText(*text()->document()); }
    QString currentMarkdown() const { return NodeNoteRichTextCodec::markdown(*text()->document()); }
    void select(int start, int end)
    {
        QTextCursor cursor(text()->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        text()->setTextCursor(cursor);
    }
    void caretAtEnd()
    {
        QTextCursor cursor(text()->document());
        cursor.movePosition(QTextCursor::End);
        text()->setTextCursor(cursor);
    }
    void removeImages(const QList<QUuid> &ids)
    {
        images.erase(
            std::remove_if(images.begin(),
                           images.end(),
                           [&](const NoteImageAttachment &i) { return ids.contains(i.id); }),
            images.end());
    }

    static QByteArray pngBytes(int width, int height, QColor color = Qt::red)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(color);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    static NoteImageAttachment
    image(int width, int height, const QString &alt = QStringLiteral("a picture"))
    {
        NoteImageAttachment attachment;
        attachment.id = QUuid::createUuid();
        attachment.pngBase64 = QString::fromLatin1(pngBytes(width, height).toBase64());
        attachment.pixelWidth = width;
        attachment.pixelHeight = height;
        attachment.altText = alt;
        return attachment;
    }
};
