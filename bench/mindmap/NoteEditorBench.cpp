// A keystroke in a long note against one markdown conversion of it. A one-character insertion
// into a note of 90,000 characters (the change check, the after-change cycle and scheduling the
// publish) should take at most a twentieth of converting the note to markdown, which happens
// only once per pause in typing.
#include <benchmark/benchmark.h>

#include <QTextDocument>

#include "mindmap/store/NoteAutosaveScheduler.h"
#include "mindmap/views/notes/NodeNoteRichTextCodec.h"
#include "mindmap/views/notes/NodeNoteTextEditor.h"
#include "support/AplicacaoGraficaDoBench.h"

namespace {

// Paragraphs with bold, italic and links, to about `length` characters of markdown.
QString longNote(int length)
{
    const QString paragraph = QStringLiteral(
        "Some **bold words** and _a little italic_ next to [a link](https://example.com/page) "
        "and plain text that goes on for a while to fill the line.\n\n");
    QString note = paragraph.repeated(length / int(paragraph.size()) + 1);
    note.truncate(length);
    return note.trimmed();
}

struct Editor
{
    QString markdown = longNote(90000);
    std::unique_ptr<NodeNoteTextEditorView> view;

    Editor()
    {
        aplicacaoGraficaDoBench();
        NodeNoteTextEditor inputs;
        inputs.text = {[this] { return markdown; }, [this](const QString &t) { markdown = t; }};
        view = std::make_unique<NodeNoteTextEditorView>(inputs);
        view->resize(500, 600);
    }
};

void BM_NoteKeystroke(benchmark::State &state)
{
    Editor editor;
    NodeNoteTextView *text = editor.view->textView();
    const int middle = text->document()->characterCount() / 2;
    for (auto _ : state) {
        text->insertText(middle, 0, QStringLiteral("x"));
        state.PauseTiming();
        text->insertText(middle, 1, QString());
        state.ResumeTiming();
    }
}

void BM_NoteMarkdownConversion(benchmark::State &state)
{
    Editor editor;
    const QTextDocument &document = *editor.view->textView()->document();
    for (auto _ : state)
        benchmark::DoNotOptimize(NodeNoteRichTextCodec::markdown(document));
}

} // namespace

BENCHMARK(BM_NoteKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoteMarkdownConversion)->Unit(benchmark::kMicrosecond);
