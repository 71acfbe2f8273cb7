#include "mindmap/views/notes/NodeNoteYouTubePlayerView.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include "base/config/Traducao.h"
#include "mindmap/model/VideoService.h"
#include "mindmap/notes/NodeNoteRendering.h"
#include "mindmap/views/EmojiPickerBridge.h"
#include "mindmap/views/NodeShapes.h"

#ifdef QUENVAR_NOTE_PLAYER
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "base/config/CopiaInstalada.h"
#include "base/config/Log.h"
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

// An installed copy has the module under its prefix, and loads none from the folder of the
// build that made it; a build tree has it where it was built.
QStringList lugaresDoTocador()
{
    const QString instalado = QDir::cleanPath(QCoreApplication::applicationDirPath()
                                              + QStringLiteral("/../" QUENVAR_TOCADOR_INSTALADO));
    if (!CopiaInstalada::pastaDeRecursos().isEmpty())
        return {instalado};
    return {instalado, QStringLiteral(QUENVAR_TOCADOR_CONSTRUIDO)};
}

CriarSuperficieDoTocador criadorDoTocador()
{
    static const CriarSuperficieDoTocador criador = []() -> CriarSuperficieDoTocador {
        QStringList falhas;
        for (const QString &lugar : lugaresDoTocador()) {
            if (!QFileInfo::exists(lugar))
                continue;
            QLibrary modulo(lugar);
            if (const auto criar = reinterpret_cast<CriarSuperficieDoTocador>(
                    modulo.resolve(QUENVAR_CRIAR_SUPERFICIE_DO_TOCADOR)))
                return criar;
            falhas.append(modulo.errorString());
        }
        Log::write(QStringLiteral("notas: sem o tocador de vídeos (%1); os vídeos ficam como "
                                  "cartões")
                       .arg(falhas.isEmpty() ? QStringLiteral("módulo não instalado")
                                             : falhas.join(QStringLiteral("; "))));
        return nullptr;
    }();
    return criador;
}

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
    if (surfaceFactory())
        return true;
#ifdef QUENVAR_NOTE_PLAYER
    return criadorDoTocador() != nullptr;
#else
    return false;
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
    if (const CriarSuperficieDoTocador criar = criadorDoTocador())
        return std::unique_ptr<NotePlayerSurface>(criar(parent, &NodeNotePlayer::allowsNavigation));
    return nullptr;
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
