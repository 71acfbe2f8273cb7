#pragma once

#include <QColor>
#include <QWidget>

#include "mindmap/model/NodeNote.h"
#include "mindmap/notes/NodeNoteRendering.h"

class QLabel;

// A video of a note shown without playing it: the play mark, "YouTube video" and the
// shareable address, on a faint rounded ground. It never needs the network.
class StaticYouTubeNoteCard final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaticYouTubeNoteCard)

public:
    StaticYouTubeNoteCard(const NoteYouTubeAttachment &attachment,
                          const NodeNoteRendering::Metrics &metrics,
                          NodeNoteRenderMode mode,
                          const QColor &secondaryColor,
                          QWidget *parent = nullptr);

    QLabel *addressLabel() const { return m_address; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_secondary;
    QLabel *m_address;
};
