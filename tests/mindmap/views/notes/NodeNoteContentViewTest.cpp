#include "mindmap/views/notes/NodeNoteContentView.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include "mindmap/model/VideoService.h"
#include "mindmap/notes/ImagensDeNota.h"
#include "mindmap/views/EmojiPickerBridge.h"
#include "mindmap/views/notes/NodeNoteYouTubePlayerView.h"
#include "mindmap/views/notes/StaticYouTubeNoteCard.h"

namespace {

// A web view that only counts what it is asked to do.
struct FakeSurface final : NotePlayerSurface
{
    QWidget view;
    QStringList log;
    QWidget *widget() override { return &view; }
    void loadHtml(const QString &html, const QUrl &base) override
    {
        log << QStringLiteral("load ") + base.toString() + (html.isEmpty() ? " (empty)" : "");
    }
    void stopLoading() override { log << QStringLiteral("stop"); }
    void loadBlank() override { log << QStringLiteral("blank"); }
    void detachPolicy() override { log << QStringLiteral("detach"); }
};

NoteYouTubeAttachment video(const char *id, std::optional<qint64> start = std::nullopt)
{
    return NoteYouTubeAttachment{QUuid::createUuid(), QString::fromLatin1(id), start, std::nullopt};
}

NodeNote noteWith(const QString &body, const QList<NodeNoteAttachment> &attachments = {})
{
    return NodeNote{NodeNoteVisibility::shown, body, attachments};
}

QStringList labelTexts(const QWidget &view, const QString &name)
{
    QStringList out;
    for (const QLabel *l : view.findChildren<QLabel *>(name))
        out << l->text();
    return out;
}

// Players are made over fake surfaces, so no web engine starts in the tests.
class NoteContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NodeNotePlayer::setSurfaceFactory(
            [](QWidget *) { return std::make_unique<FakeSurface>(); });
    }
    void TearDown() override { NodeNotePlayer::setSurfaceFactory({}); }
};

} // namespace

TEST_F(NoteContentTest, ListsNumberFromTheirStartAndParagraphsKeepTheirPlace)
{
    const NodeNoteContentView view(
        noteWith(QStringLiteral("3. one\n4. two\n\n- a\n- b\n\nsame\n\nsame")),
        NodeNoteRenderMode::canvas);
    EXPECT_EQ(labelTexts(view, QStringLiteral("noteListMarker")),
              (QStringList{"3.", "4.", "•", "•"}));
    // Two paragraphs of the same text are both shown.
    EXPECT_EQ(view.findChildren<QWidget *>(QStringLiteral("noteParagraph")).size(), 2);
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Node note"));
}

TEST_F(NoteContentTest, RunsBecomeEscapedRichText)
{
    const NodeNoteRunLine runs{
        {QStringLiteral("<b>&"), NodeNoteInlineStyle::plain, std::nullopt},
        {QStringLiteral("both"), NodeNoteInlineStyle::boldItalic, std::nullopt},
        {QStringLiteral("site"),
         NodeNoteInlineStyle::bold,
         QUrl(QStringLiteral("https://example.org/a?b=1&c=\"2\""))}};
    const QString html = NodeNoteContent::runsToHtml(runs);
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;&amp;"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<i><b>both</b></i>")));
    EXPECT_TRUE(html.contains(
        QStringLiteral("<a href=\"https://example.org/a?b=1&amp;c=%222%22\"><b>site</b></a>")))
        << html.toStdString();
}

TEST_F(NoteContentTest, ImagesShowTheirAltTextOrThePlaceholder)
{
    const QString png = QString::fromLatin1(ImagensDeNota::pngLiso(8, 4).toBase64());
    NoteImageAttachment blankAlt{
        QUuid::createUuid(), png, 8, 4, QStringLiteral("   "), QStringLiteral(" \n ")};
    NoteImageAttachment named{
        QUuid::createUuid(), png, 8, 4, QStringLiteral(" A chart "), QStringLiteral("Q3")};
    NoteImageAttachment broken{QUuid::createUuid(),
                               png.left(8) + u'\n' + png.mid(8),
                               8,
                               4,
                               QStringLiteral("x"),
                               std::nullopt};
    const NodeNoteContentView view(noteWith(QString(), {blankAlt, named, broken}),
                                   NodeNoteRenderMode::preview);
    QStringList names;
    for (const QWidget *w : view.findChildren<QWidget *>(QStringLiteral("noteImageView")))
        names << w->accessibleName();
    EXPECT_EQ(names, (QStringList{"Note image", "A chart"}));
    EXPECT_EQ(labelTexts(view, QStringLiteral("noteMediaUnavailableText")),
              QStringList{"Image unavailable"});
    // A caption of white space shows no caption line.
    EXPECT_EQ(labelTexts(view, QStringLiteral("noteCaption")), QStringList{"Q3"});
}

TEST_F(NoteContentTest, VideosPlayOnlyWherePlayingBelongs)
{
    const NodeNote note = noteWith(QString(), {video("dQw4w9WgXcQ", 30)});
    for (const NodeNoteRenderMode mode :
         {NodeNoteRenderMode::canvas, NodeNoteRenderMode::staticExport}) {
        const NodeNoteContentView view(note, mode);
        EXPECT_TRUE(view.findChild<StaticYouTubeNoteCard *>());
        EXPECT_FALSE(view.findChild<NodeNoteYouTubePlayerView *>());
        EXPECT_TRUE(labelTexts(view, QStringLiteral("noteOpenOnYouTube")).isEmpty());
    }
    for (const NodeNoteRenderMode mode :
         {NodeNoteRenderMode::preview, NodeNoteRenderMode::presentation}) {
        const NodeNoteContentView view(note, mode);
        EXPECT_FALSE(view.findChild<StaticYouTubeNoteCard *>());
        const auto *player = view.findChild<NodeNoteYouTubePlayerView *>();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->accessibleName(), QStringLiteral("YouTube video player"));
        EXPECT_EQ(player->property(PresentationFocus::propertyName), QVariant(true));
        const QStringList link = labelTexts(view, QStringLiteral("noteOpenOnYouTube"));
        ASSERT_EQ(link.size(), 1);
        EXPECT_TRUE(link.first().contains(QStringLiteral(">Open on YouTube<")));
        EXPECT_TRUE(link.first().contains(QStringLiteral("https://youtu.be/dQw4w9WgXcQ?t=30")))
            << link.first().toStdString();
    }
    // A video the player page refuses is the card everywhere.
    const NodeNoteContentView refused(noteWith(QString(), {video("not a video")}),
                                      NodeNoteRenderMode::preview);
    EXPECT_TRUE(refused.findChild<StaticYouTubeNoteCard *>());
    EXPECT_FALSE(refused.findChild<NodeNoteYouTubePlayerView *>());
}

TEST_F(NoteContentTest, TheStaticCardNamesTheAddress)
{
    const NoteYouTubeAttachment v = video("dQw4w9WgXcQ");
    const StaticYouTubeNoteCard card(v,
                                     NodeNoteRendering::metrics(NodeNoteRenderMode::canvas),
                                     NodeNoteRenderMode::canvas,
                                     Qt::gray);
    EXPECT_EQ(card.accessibleName(), QStringLiteral("YouTube video, https://youtu.be/dQw4w9WgXcQ"));
    EXPECT_EQ(card.addressLabel()->text(), QStringLiteral("https://youtu.be/dQw4w9WgXcQ"));
    EXPECT_GE(card.minimumHeight(),
              int(NodeNoteRendering::metrics(NodeNoteRenderMode::canvas).youtubeCardHeight));
}

TEST_F(NoteContentTest, ThePlayerReloadsOnlyForAnotherVideoOrStart)
{
    EXPECT_EQ(NodeNotePlayer::playerKey(video("dQw4w9WgXcQ")), QStringLiteral("dQw4w9WgXcQ:0"));
    EXPECT_EQ(NodeNotePlayer::playerKey(video("dQw4w9WgXcQ", 0)), QStringLiteral("dQw4w9WgXcQ:0"));

    auto owned = std::make_unique<FakeSurface>();
    FakeSurface *surface = owned.get();
    auto player
        = std::make_unique<NodeNoteYouTubePlayerView>(video("dQw4w9WgXcQ"), std::move(owned));
    const QString load
        = QStringLiteral("load ") + NodeNoteRendering::nativeYouTubeClientPageURL().toString();
    EXPECT_EQ(surface->log, QStringList{load});
    player->setAttachment(video("dQw4w9WgXcQ", 0));
    EXPECT_EQ(surface->log, QStringList{load}) << "no start and start 0 are one video";
    player->setAttachment(video("dQw4w9WgXcQ", 30));
    EXPECT_EQ(surface->log, (QStringList{load, load}));
    EXPECT_EQ(player->coordinator().loadedPlayerKey, QStringLiteral("dQw4w9WgXcQ:30"));

    // Dismantled: stopped, blank, the policy detached; a new coordinator loads again.
    NotePlayerCoordinator coordinator;
    coordinator.loadedPlayerKey = QStringLiteral("x:0");
    FakeSurface other;
    coordinator.dismantle(other);
    EXPECT_EQ(other.log, (QStringList{"stop", "blank", "detach"}));
    EXPECT_FALSE(coordinator.loadedPlayerKey);
    EXPECT_TRUE(coordinator.loadPlayer(other, video("x")));
}

TEST_F(NoteContentTest, TheNavigationPolicyKeepsThePlayerOnItsHosts)
{
    const VideoService &service = VideoService::current();
    const QString client = NodeNoteRendering::nativeYouTubeClientPageURL().host();
    const struct
    {
        QString url;
        bool allowed;
    } cases[] = {
        {QStringLiteral("about:blank"), true},
        {QStringLiteral("https://") + client + QStringLiteral("/quenvar/video"), true},
        {QStringLiteral("https://") + service.embedHost + QStringLiteral("/embed/dQw4w9WgXcQ"),
         true},
        {QStringLiteral("https://") + service.embedDomain() + QStringLiteral("/x"), true},
        {QStringLiteral("https://") + service.shortLinkHost + QStringLiteral("/dQw4w9WgXcQ"),
         false},
        {QStringLiteral("https://www.") + service.watchPageDomain + QStringLiteral("/watch?v=x"),
         false},
        {QStringLiteral("https://") + service.watchPageDomain + QStringLiteral("/watch?v=x"),
         false},
        // Over plain http even the embed host is refused.
        {QStringLiteral("http://") + service.embedHost + QStringLiteral("/embed/x"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NodeNotePlayer::allowsNavigation(QUrl(c.url)), c.allowed) << c.url.toStdString();
}

#ifdef QUENVAR_NOTE_PLAYER
// The web engine comes with the player's module, found and loaded when a player is first asked
// for; the policy the module's page asks is this library's.
TEST(NotePlayerModuleTest, TheLivePlayerComesFromItsModuleWithTheWebEngine)
{
    NodeNotePlayer::setSurfaceFactory({});
    ASSERT_TRUE(NodeNotePlayer::isAvailable());
    QFile mapas(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(mapas.open(QIODevice::ReadOnly));
    const QByteArray carregadas = mapas.readAll();
    EXPECT_TRUE(carregadas.contains("libquenvar_tocador.so"));
    EXPECT_TRUE(carregadas.contains("libQt6WebEngineWidgets"));
}
#endif
