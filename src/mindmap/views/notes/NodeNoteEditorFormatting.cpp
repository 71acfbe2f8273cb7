#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "mindmap/model/NoteText.h"
#include "mindmap/views/notes/NodeNoteRichTextCodec.h"
#include "mindmap/views/notes/NodeNoteTextEditor.h"

namespace {

bool hasTrait(const QTextCharFormat &format, NodeNoteTextCommand trait)
{
    return trait == NodeNoteTextCommand::bold ? NodeNoteRichTextCodec::isBold(format)
                                              : format.fontItalic();
}

QTextCharFormat withTrait(QTextCharFormat format, NodeNoteTextCommand trait, bool on)
{
    if (trait == NodeNoteTextCommand::bold)
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else
        format.setFontItalic(on);
    return format;
}

struct ClampedSelection
{
    int start = 0;
    int end = 0;
};

ClampedSelection clampedSelection(const QTextEdit &view)
{
    const QTextCursor cursor = view.textCursor();
    const int length = view.document()->characterCount() - 1;
    const int start = std::clamp(cursor.selectionStart(), 0, length);
    const int end = std::clamp(cursor.selectionEnd(), start, length);
    return {start, end};
}

// The formats of the text in [start, end), run by run.
template <typename Visit>
void forEachRun(const QTextDocument &document, int start, int end, Visit visit)
{
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.position() >= end
                || fragment.position() + fragment.length() <= start)
                continue;
            if (!visit(fragment.charFormat()))
                return;
        }
    }
}

// The paragraphs the selection touches; the empty last paragraph counts only when the
// selection lies in it.
QList<QTextBlock> paragraphRanges(const QTextDocument &document, int start, int end)
{
    QList<QTextBlock> blocks;
    const QTextBlock first = document.findBlock(start);
    const QTextBlock last = document.findBlock(end > start ? end - 1 : start);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        blocks << block;
        if (block == last)
            break;
    }
    return blocks;
}

bool isItemOfKind(const QTextBlock &block, bool ordered)
{
    const QTextList *list = block.textList();
    return list && NodeNoteRichTextCodec::isOrdered(list) == ordered;
}

} // namespace

void NodeNoteTextEditorCoordinator::apply(NodeNoteTextCommand command)
{
    if (!textView)
        return;
    QTextDocument &doc = *document();
    const std::shared_ptr<RichTextSnapshot> snapshot = takeSnapshot(QStringLiteral("Format Note"));
    const QString before = doc.toHtml();
    isSynchronizing = true;
    startCountingSteps();
    switch (command) {
    case NodeNoteTextCommand::bold:
    case NodeNoteTextCommand::italic:
        toggleFontTrait(command);
        break;
    case NodeNoteTextCommand::unorderedList:
        toggleList(false);
        break;
    case NodeNoteTextCommand::orderedList:
        toggleList(true);
        break;
    }
    const int steps = stopCountingSteps();

    if (NoteText::characterCount(NodeNoteRichTextCodec::markdown(doc)) > bodyLimit) {
        rewindTo(*snapshot, steps);
        isSynchronizing = false;
        reportBodyLimitRejection();
        publishFormattingState();
    } else {
        scheduleMarkdownPublish();
        isSynchronizing = false;
        if (steps > 0 && doc.toHtml() != before) {
            registerFormattingUndo(snapshot, steps);
        } else if (steps > 0) {
            // Nothing changed: the document's steps are taken back so no step is left.
            const QTextCursor selection = textView->textCursor();
            isSynchronizing = true;
            undoDocumentSteps(steps);
            dropStaleRedo();
            textView->setTextCursor(selection);
            isSynchronizing = false;
        }
        publishFormattingState();
    }
    textView->setFocus();
}

void NodeNoteTextEditorCoordinator::toggleFontTrait(NodeNoteTextCommand trait)
{
    QTextDocument &doc = *document();
    const ClampedSelection selection = clampedSelection(*textView);
    if (selection.end > selection.start) {
        bool everywhere = true;
        forEachRun(doc, selection.start, selection.end, [&](const QTextCharFormat &format) {
            everywhere = hasTrait(format, trait);
            return everywhere;
        });
        QTextCursor cursor(&doc);
        cursor.setPosition(selection.start);
        cursor.setPosition(selection.end, QTextCursor::KeepAnchor);
        cursor.beginEditBlock();
        cursor.mergeCharFormat(withTrait(QTextCharFormat(), trait, !everywhere));
        cursor.endEditBlock();
        setSelectionClamped(selection.start, selection.end - selection.start);
        return;
    }
    QTextCursor cursor = textView->textCursor();
    const QTextCharFormat typing = cursor.charFormat();
    cursor.setCharFormat(withTrait(typing, trait, !hasTrait(typing, trait)));
    textView->setTextCursor(cursor);
}

void NodeNoteTextEditorCoordinator::toggleList(bool ordered)
{
    QTextDocument &doc = *document();
    const ClampedSelection selection = clampedSelection(*textView);
    if (doc.isEmpty()) {
        // An empty note: the list is switched on for what is typed next.
        const QTextBlock block = doc.begin();
        QTextCursor(block).setBlockFormat(
            NodeNoteRichTextCodec::paragraphStyle(true, block.blockFormat()));
        QTextCursor(block).createList(NodeNoteRichTextCodec::listFormat(ordered, 1));
        return;
    }
    const QList<QTextBlock> paragraphs = paragraphRanges(doc, selection.start, selection.end);
    const bool allItems
        = std::all_of(paragraphs.cbegin(), paragraphs.cend(), [&](const QTextBlock &b) {
              return isItemOfKind(b, ordered);
          });
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    QTextList *list = nullptr;
    const QTextBlock lastBlock = doc.lastBlock();
    for (const QTextBlock &block : paragraphs) {
        if (block == lastBlock && block.length() <= 1 && paragraphs.size() > 1)
            continue; // the empty paragraph at the end of the text
        if (allItems) {
            NodeNoteRichTextCodec::setParagraphList(block, nullptr);
        } else if (!list) {
            QTextCursor(block).setBlockFormat(
                NodeNoteRichTextCodec::paragraphStyle(true, block.blockFormat()));
            list = QTextCursor(block).createList(NodeNoteRichTextCodec::listFormat(ordered, 1));
        } else {
            NodeNoteRichTextCodec::setParagraphList(block, list);
        }
    }
    edit.endEditBlock();
    setSelectionClamped(selection.start, selection.end - selection.start);
    setTypingAttributes(selection.start);
}

NodeNoteFormatSelectionState
NodeNoteTextEditorCoordinator::fontTraitState(NodeNoteTextCommand trait) const
{
    if (!textView)
        return NodeNoteFormatSelectionState::off;
    const ClampedSelection selection = clampedSelection(*textView);
    if (selection.end <= selection.start)
        return hasTrait(textView->textCursor().charFormat(), trait)
                   ? NodeNoteFormatSelectionState::on
                   : NodeNoteFormatSelectionState::off;
    bool with = false;
    bool without = false;
    forEachRun(*document(), selection.start, selection.end, [&](const QTextCharFormat &format) {
        (hasTrait(format, trait) ? with : without) = true;
        return !(with && without);
    });
    if (with && without)
        return NodeNoteFormatSelectionState::mixed;
    return with ? NodeNoteFormatSelectionState::on : NodeNoteFormatSelectionState::off;
}

NodeNoteFormatSelectionState NodeNoteTextEditorCoordinator::listState(bool ordered) const
{
    if (!textView)
        return NodeNoteFormatSelectionState::off;
    const QTextDocument &doc = *document();
    if (doc.isEmpty())
        return isItemOfKind(doc.begin(), ordered) ? NodeNoteFormatSelectionState::on
                                                  : NodeNoteFormatSelectionState::off;
    const ClampedSelection selection = clampedSelection(*textView);
    bool items = false;
    bool others = false;
    for (const QTextBlock &block : paragraphRanges(doc, selection.start, selection.end)) {
        (isItemOfKind(block, ordered) ? items : others) = true;
        if (items && others)
            return NodeNoteFormatSelectionState::mixed;
    }
    return items ? NodeNoteFormatSelectionState::on : NodeNoteFormatSelectionState::off;
}

void NodeNoteTextEditorCoordinator::publishFormattingState()
{
    if (!textView)
        return;
    const NodeNoteFormattingState state{fontTraitState(NodeNoteTextCommand::bold),
                                        fontTraitState(NodeNoteTextCommand::italic),
                                        listState(false),
                                        listState(true)};
    if (lastFormattingState == state)
        return;
    lastFormattingState = state;
    if (parent.onFormattingStateChange)
        parent.onFormattingStateChange(state);
}
