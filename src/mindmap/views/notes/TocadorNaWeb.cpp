// The note video player's web view, built as a module of its own (see NotePlayerSurface.h).
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "mindmap/views/notes/NotePlayerSurface.h"

namespace {

// The policy over every navigation of the page, frames included; no new windows.
class PlayerPage final : public QWebEnginePage
{
public:
    PlayerPage(QWebEngineProfile *profile, PermiteNavegar permite, QObject *parent)
        : QWebEnginePage(profile, parent)
        , permite(permite)
    {}

    PermiteNavegar permite;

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
        return permite(url);
    }
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
};

class WebEngineSurface final : public NotePlayerSurface
{
public:
    WebEngineSurface(QWidget *parent, PermiteNavegar permite)
        : m_view(new QWebEngineView(parent))
        // Without a storage name the profile is off the record: nothing outlives the view.
        , m_profile(new QWebEngineProfile(m_view))
        , m_page(new PlayerPage(m_profile, permite, m_view))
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

extern "C" Q_DECL_EXPORT NotePlayerSurface *
quenvar_criar_superficie_do_tocador(QWidget *parent, PermiteNavegar permite)
{
    return new WebEngineSurface(parent, permite);
}
