#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include "mindmap/model/AppTheme.h"
#include "mindmap/model/NodeNote.h"
#include "mindmap/notes/NodeNoteRendering.h"

class NodeNoteYouTubePlayerView;
class QVBoxLayout;

// The colours and sizes a note box takes from its render mode.
struct NoteBoxLook
{
    QColor text;
    QColor background;
    QColor secondary;
    bool border = true;
    double cornerRadius = 10;
    double markerWidth = 14;
};

NoteBoxLook noteBoxLook(NodeNoteRenderMode mode, const AppTheme &theme);

// The read-only rendering of one note: its paragraphs, lists, images and videos in a padded,
// rounded box, coloured for where it is shown. Read-only: it has no callbacks. The theme
// comes from the view's environment.
class NodeNoteContentView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NodeNoteContentView)

public:
    NodeNoteContentView(const NodeNote &note, NodeNoteRenderMode mode, QWidget *parent = nullptr);

    const NodeNote &note() const { return m_note; }
    NodeNoteRenderMode mode() const { return m_mode; }
    void setNote(const NodeNote &note);
    void setMode(NodeNoteRenderMode mode);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QWidget *segmentView(const NodeNoteDisplaySegment &segment,
                         const NodeNoteRendering::Metrics &metrics,
                         const NoteBoxLook &look);
    QWidget *imageView(const NoteImageAttachment &image,
                       const NodeNoteRendering::Metrics &metrics,
                       const NoteBoxLook &look);
    QWidget *videoView(const NoteYouTubeAttachment &video,
                       const NodeNoteRendering::Metrics &metrics,
                       const NoteBoxLook &look);
    QWidget *captionView(const std::optional<QString> &caption,
                         const NodeNoteRendering::Metrics &metrics,
                         const NoteBoxLook &look);

    NodeNote m_note;
    NodeNoteRenderMode m_mode;
    AppTheme m_theme;
    NoteBoxLook m_look;
    QVBoxLayout *m_stack;
    QList<NodeNoteYouTubePlayerView *> m_reusablePlayers;
};

namespace NodeNoteContent {
// The runs of a line as rich text: bold, italic and links, everything else escaped.
QString runsToHtml(const NodeNoteRunLine &runs);
} // namespace NodeNoteContent
