#include "mindmap/views/notes/NodeNoteYouTubePlayerView.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "mindmap/notes/NodeNoteRendering.h"
#include "mindmap/notes/VideoService.h"
#include "mindmap/views/EmojiPickerBridge.h"
#include "mindmap/views/NodeShapes.h"

#ifdef QUENVAR_NOTE_PLAYER
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#endif

QString NodeNotePlayer::playerKey(const NoteYouTubeAttachment &attachment)
{
    return attachment.videoID + u':' + QString::number(attachment.startSeconds.value_or(0));
}

bool NodeNotePlayer::allowsNavigation(const QUrl &url)
{
    if (url.isEmpty() || !url.isValid())
        return false;
    if (url.scheme() == QLatin1String("about"))
        return true;
    if (url.scheme() != QLatin1String("https"))
        return false;
    const VideoService &service = VideoService::current();
    const QString host = url.host(QUrl::FullyEncoded);
    if (host.isEmpty())
        return false;
    return host == NodeNoteRendering::nativeYouTubeClientPageURL().host(QUrl::FullyEncoded)
           || host == service.embedHost || host == service.embedDomain();
}

bool NotePlayerCoordinator::loadPlayer(NotePlayerSurface &surface,
                                       const NoteYouTubeAttachment &attachment)
{
    const QString key = NodeNotePlayer::playerKey(attachment);
    if (loadedPlayerKey == key)
        return false;
    loadedPlayerKey = key;
    surface.loadHtml(
        NodeNoteRendering::nativeYouTubePlayerDocument(attachment.videoID, attachment.startSeconds),
        NodeNoteRendering::nativeYouTubeClientPageURL());
    return true;
}

void NotePlayerCoordinator::dismantle(NotePlayerSurface &surface)
{
    loadedPlayerKey.reset();
    surface.stopLoading();
    surface.loadBlank();
    surface.detachPolicy();
}

#ifdef QUENVAR_NOTE_PLAYER

namespace {

// The policy over every navigation of the page, frames included; no new windows.
class PlayerPage final : public QWebEnginePage
{
public:
    PlayerPage(QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
    {}

    bool policyAttached = true;
    // The page's own document arrives as a data address of the text it was given.
    bool ownDocumentPending = false;

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!policyAttached)
            return true;
        if (isMainFrame && ownDocumentPending && url.scheme() == QLatin1String("data")) {
            ownDocumentPending = false;
            return true;
        }
        return NodeNotePlayer::allowsNavigation(url);
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
};

class WebEngineSurface final : public NotePlayerSurface
{
public:
    explicit WebEngineSurface(QWidget *parent)
        : m_view(new QWebEngineView(parent))
        // Without a storage name the profile is off the record: nothing outlives the view.
        , m_profile(new QWebEngineProfile(m_view))
        , m_page(new PlayerPage(m_profile, m_view))
    {
        QWebEngineSettings *s = m_page->settings();
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        s->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, true);
        s->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
        QObject::connect(m_page,
                         &QWebEnginePage::fullScreenRequested,
                         m_page,
                         [](QWebEngineFullScreenRequest request) { request.accept(); });
        m_view->setPage(m_page);
        m_view->setZoomFactor(1);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
    }
    ~WebEngineSurface() override
    {
        // The page goes before its profile.
        m_view->setPage(nullptr);
        delete m_page;
    }

    QWidget *widget() override { return m_view; }
    void loadHtml(const QString &html, const QUrl &baseUrl) override
    {
        m_page->ownDocumentPending = true;
        m_page->setHtml(html, baseUrl);
    }
    void stopLoading() override { m_page->triggerAction(QWebEnginePage::Stop); }
    void loadBlank() override { m_page->setUrl(QUrl(QStringLiteral("about:blank"))); }
    void detachPolicy() override { m_page->policyAttached = false; }

private:
    QWebEngineView *m_view;
    QWebEngineProfile *m_profile;
    PlayerPage *m_page;
};

} // namespace

#endif

namespace {

NodeNotePlayer::SurfaceFactory &surfaceFactory()
{
    static NodeNotePlayer::SurfaceFactory factory;
    return factory;
}

} // namespace

void NodeNotePlayer::setSurfaceFactory(SurfaceFactory factory)
{
    surfaceFactory() = std::move(factory);
}

bool NodeNotePlayer::isAvailable()
{
#ifdef QUENVAR_NOTE_PLAYER
    return true;
#else
    return bool(surfaceFactory());
#endif
}

bool NodeNotePlayer::canPlay(const NoteYouTubeAttachment &attachment)
{
    return isAvailable()
           && !NodeNoteRendering::nativeYouTubePlayerDocument(attachment.videoID,
                                                              attachment.startSeconds)
                   .isEmpty();
}

namespace {

std::unique_ptr<NotePlayerSurface> liveSurface(QWidget *parent)
{
    if (surfaceFactory())
        return surfaceFactory()(parent);
#ifdef QUENVAR_NOTE_PLAYER
    return std::make_unique<WebEngineSurface>(parent);
#else
    Q_UNUSED(parent)
    return nullptr;
#endif
}

} // namespace

NodeNoteYouTubePlayerView::NodeNoteYouTubePlayerView(const NoteYouTubeAttachment &attachment,
                                                     QWidget *parent)
    : NodeNoteYouTubePlayerView(attachment, nullptr, parent)
{}

NodeNoteYouTubePlayerView::NodeNoteYouTubePlayerView(const NoteYouTubeAttachment &attachment,
                                                     std::unique_ptr<NotePlayerSurface> surface,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_attachment(attachment)
    , m_surface(surface ? std::move(surface) : liveSurface(this))
{
    setObjectName(QStringLiteral("nodeNoteYouTubePlayer"));
    PresentationFocus::publish(this, true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(::tr(QStringLiteral("YouTube video player")));
    setAccessibleDescription(
        ::tr(QStringLiteral("Loads the privacy-enhanced player from %@. Playback requires "
                            "network access."),
             VideoService::current().embedDomain()));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(200);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_surface) {
        QWidget *w = m_surface->widget();
        if (w->parentWidget() != this)
            w->setParent(this);
        PresentationFocus::publish(w, true);
        layout->addWidget(w);
        m_coordinator.loadPlayer(*m_surface, m_attachment);
    }
}

NodeNoteYouTubePlayerView::~NodeNoteYouTubePlayerView()
{
    if (m_surface)
        m_coordinator.dismantle(*m_surface);
}

void NodeNoteYouTubePlayerView::setAttachment(const NoteYouTubeAttachment &attachment)
{
    m_attachment = attachment;
    if (m_surface)
        m_coordinator.loadPlayer(*m_surface, m_attachment);
}

int NodeNoteYouTubePlayerView::heightForWidth(int width) const
{
    return std::max(200, width * 9 / 16);
}

QSize NodeNoteYouTubePlayerView::sizeHint() const
{
    return {356, 200};
}

void NodeNoteYouTubePlayerView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(NodeShapes::roundedRect(QRectF(rect()), 8), Qt::black);
}

void NodeNoteYouTubePlayerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The web view's corners are cut to the rounded ground.
    if (m_surface) {
        const QPainterPath rounded = NodeShapes::roundedRect(QRectF(rect()), 8);
        m_surface->widget()->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    }
}
