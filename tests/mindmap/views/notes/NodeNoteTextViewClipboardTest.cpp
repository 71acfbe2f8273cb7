#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include "mindmap/views/notes/NodeNoteInlineImageLayout.h"
#include "mindmap/views/notes/NodeNoteTextView.h"
#include "mindmap/views/notes/NoteEditorTestHost.h"

namespace {

class NodeNoteTextViewClipboardTest : public ::testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    void setClipboard(QMimeData *data) { QGuiApplication::clipboard()->setMimeData(data); }

    QTemporaryDir dir;
    NoteEditorTestHost host;
};

TEST_F(NodeNoteTextViewClipboardTest, CopyWritesMarkdownWithoutImagesAndPlainTextWithThem)
{
    host.markdown = QStringLiteral("**bold** text");
    host.images = {NoteEditorTestHost::image(8, 8)};
    host.make();
    host.select(0, int(host.plain().size()));
    host.text()->copy();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->formats().first(), NodeNoteTextView::canonicalMarkdownPasteboardType);
    EXPECT_EQ(QString::fromUtf8(data->data(NodeNoteTextView::canonicalMarkdownPasteboardType)),
              QStringLiteral("**bold** text"));
    EXPECT_EQ(data->text(),
              QStringLiteral("bold text\n") + QChar(QChar::ObjectReplacementCharacter) + u'\n');

    // Pasted back, the text comes back styled and the image does not.
    host.caretAtEnd();
    host.text()->paste();
    EXPECT_EQ(host.currentMarkdown(), QStringLiteral("**bold** text\n\n**bold** text"));
    EXPECT_EQ(NodeNoteInlineImageLayout::attachments(*host.text()->document()).size(), 1);
}

TEST_F(NodeNoteTextViewClipboardTest, ImagesAreOfferedWithTheirAlternativeText)
{
    host.make();
    auto *file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile(
        write(QStringLiteral("my_cat-photo.png"), NoteEditorTestHost::pngBytes(6, 6)))});
    setClipboard(file);
    host.text()->paste();
    auto *raw = new QMimeData;
    raw->setData(QStringLiteral("image/png"), NoteEditorTestHost::pngBytes(5, 5));
    setClipboard(raw);
    host.text()->paste();
    EXPECT_EQ(host.pastedAltTexts,
              (QStringList{QStringLiteral("my cat photo"), QStringLiteral("Pasted image")}));
    EXPECT_EQ(host.images.size(), 2);
    EXPECT_EQ(NodeNoteInlineImageLayout::attachments(*host.text()->document()).size(), 2);
}

TEST_F(NodeNoteTextViewClipboardTest, AddressesAndNonImageFilesPasteAsText)
{
    host.make();
    auto *address = new QMimeData;
    address->setText(QStringLiteral("https://example.com/page"));
    address->setUrls({QUrl(QStringLiteral("https://example.com/page"))});
    setClipboard(address);
    host.text()->paste();
    EXPECT_EQ(host.plain(), QStringLiteral("https://example.com/page"));
    EXPECT_TRUE(host.pastedAltTexts.isEmpty());

    auto *notes = new QMimeData;
    notes->setUrls({QUrl::fromLocalFile(write(QStringLiteral("notes.txt"), "hello"))});
    EXPECT_FALSE(host.text()->importImage(*notes));
    delete notes;
}

TEST_F(NodeNoteTextViewClipboardTest, FifosAndOversizedFilesAreSkippedUnread)
{
    host.make();
    const QString fifo = dir.filePath(QStringLiteral("x.png"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A valid PNG padded past the normaliser's input limit.
    QByteArray big = NoteEditorTestHost::pngBytes(4, 4);
    big.append(QByteArray(NodeNoteImageNormalizer::maxInputBytes + 1 - big.size(), '\0'));
    const QString large = write(QStringLiteral("large.png"), big);
    big.clear();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fifo), QUrl::fromLocalFile(large)});
    EXPECT_FALSE(host.text()->importImage(data)); // returns at once: the FIFO is never opened
    EXPECT_TRUE(host.pastedAltTexts.isEmpty());
}

TEST_F(NodeNoteTextViewClipboardTest, DroppedImageFileLandsAtTheDropPoint)
{
    host.markdown = QStringLiteral("first line\nsecond line");
    host.make();
    host.caretAtEnd();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(
        write(QStringLiteral("dot.png"), NoteEditorTestHost::pngBytes(6, 6)))});
    const QPoint start = host.text()->cursorRect(QTextCursor(host.text()->document())).center();
    QDragEnterEvent enter(start, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.text()->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(start), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(host.text()->viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(host.plain().left(2), QString(QChar(QChar::ObjectReplacementCharacter)) + u'\n');
}

TEST_F(NodeNoteTextViewClipboardTest, EmptySelectionBeepsOnCopyAndCut)
{
    host.make();
    host.text()->copy();
    host.text()->cut();
    EXPECT_EQ(host.beeps, 2);
}

} // namespace
