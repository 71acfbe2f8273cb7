#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QUrl>
#include <QWidget>

#include "mindmap/model/NodeNote.h"
#include "mindmap/views/notes/NotePlayerSurface.h"

namespace NodeNotePlayer {

// The video's identifier, ":" and the start in whole seconds (0 without one).
QString playerKey(const NoteYouTubeAttachment &attachment);
// Where the player's web view may go: "about:" pages, and over https only the client page's
// host, the embed host and the embed domain. Everything else, and no address, is refused.
bool allowsNavigation(const QUrl &url);
using SurfaceFactory = std::function<std::unique_ptr<NotePlayerSurface>(QWidget *parent)>;
// Replaces the web view the players are made with (tests); an empty one restores it.
void setSurfaceFactory(SurfaceFactory factory);
// Whether players can be made: the live player's module loads (on the first ask), or a
// factory stands in.
bool isAvailable();
// The live player exists and the player page accepts the video's identifier.
bool canPlay(const NoteYouTubeAttachment &attachment);

} // namespace NodeNotePlayer

// Loads the player page only when the video or its start changed, so a re-render of the note
// never interrupts playback.
struct NotePlayerCoordinator
{
    std::optional<QString> loadedPlayerKey;

    // True when the page was loaded.
    bool loadPlayer(NotePlayerSurface &surface, const NoteYouTubeAttachment &attachment);
    void dismantle(NotePlayerSurface &surface);
};

// One video of a note, played in the privacy-enhanced embed on a black, rounded ground.
class NodeNoteYouTubePlayerView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NodeNoteYouTubePlayerView)

public:
    explicit NodeNoteYouTubePlayerView(const NoteYouTubeAttachment &attachment,
                                       QWidget *parent = nullptr);
    // Over another surface (tests).
    NodeNoteYouTubePlayerView(const NoteYouTubeAttachment &attachment,
                              std::unique_ptr<NotePlayerSurface> surface,
                              QWidget *parent = nullptr);
    ~NodeNoteYouTubePlayerView() override;

    const NoteYouTubeAttachment &attachment() const { return m_attachment; }
    // The update: loads again only for another video or start.
    void setAttachment(const NoteYouTubeAttachment &attachment);
    const NotePlayerCoordinator &coordinator() const { return m_coordinator; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    NoteYouTubeAttachment m_attachment;
    std::unique_ptr<NotePlayerSurface> m_surface;
    NotePlayerCoordinator m_coordinator;
};
