#pragma once

#include <QUuid>

// A formatting command of the note editor.
enum class NodeNoteTextCommand { bold, italic, unorderedList, orderedList };

// A command asked for by the host; applied once per id.
struct NodeNoteTextCommandRequest
{
    QUuid id;
    NodeNoteTextCommand command = NodeNoteTextCommand::bold;

    bool operator==(const NodeNoteTextCommandRequest &) const = default;
};

enum class NodeNoteFormatSelectionState { off, on, mixed };

// Which formats the selection has, for the host's formatting controls.
struct NodeNoteFormattingState
{
    NodeNoteFormatSelectionState bold = NodeNoteFormatSelectionState::off;
    NodeNoteFormatSelectionState italic = NodeNoteFormatSelectionState::off;
    NodeNoteFormatSelectionState unorderedList = NodeNoteFormatSelectionState::off;
    NodeNoteFormatSelectionState orderedList = NodeNoteFormatSelectionState::off;

    bool operator==(const NodeNoteFormattingState &) const = default;
};
