#include "mindmap/persistence/RecentDocuments.h"

#include <functional>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScreen>
#include <QSignalSpy>

#include "platform/DocumentosRecentesDoSistema.h"
#include "support/TestHome.h"
#include "support/IdiomaDosTestes.h"

namespace {

QJsonArray recentesGuardados(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).array()
                                       : QJsonArray{QStringLiteral("<missing>")};
}

QByteArray listaDoDesktop()
{
    QFile f(DocumentosRecentesDoSistema::caminhoDaLista());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray kListaAlheia = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks" xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">
  <bookmark href="file:///tmp/other-program.txt" added="2025-01-01T00:00:00Z" modified="2025-01-01T00:00:00Z" visited="2025-01-01T00:00:00Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="other-editor" exec="'other-editor %u'" modified="2025-01-01T00:00:00Z" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";

} // namespace

TEST(RecentDocumentsTest, NotingKeepsOneEntryPerFileNewestFirstAndTellsTheDesktop)
{
    TestHome home;
    home.write(QStringLiteral(".local/share/recently-used.xbel"), kListaAlheia);
    const QString path = home.file(QStringLiteral("recents.json"));
    RecentDocuments recents(path);
    QDateTime clock = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    recents.setClock([&] { return clock; });
    auto url = [&](int i) {
        return QUrl::fromLocalFile(home.file(QStringLiteral("maps/Map %1.v1.bs").arg(i)));
    };

    for (int i = 0; i < 13; ++i) {
        recents.note(url(i));
        clock = clock.addSecs(1);
    }
    ASSERT_EQ(recents.items().size(), 12);
    EXPECT_EQ(recentesGuardados(path).size(), 12);
    EXPECT_EQ(recents.items().first().id, url(12).toLocalFile());
    EXPECT_EQ(recents.items().last().id, url(1).toLocalFile());
    EXPECT_EQ(recents.items().first().displayName, QStringLiteral("Map 12.v1"));
    EXPECT_TRUE(listaDoDesktop().contains(url(12).toEncoded()));

    // The same file again: one entry, at the front, its frame kept.
    recents.noteWindowFrame(QRectF(10, 20, -300, 200), url(5));
    EXPECT_EQ(recents.items().at(7).windowFrame, (RecentDocumentWindowFrame{10, 20, 300, 200}));
    recents.note(url(5));
    EXPECT_EQ(recents.items().size(), 12);
    EXPECT_EQ(recents.items().first().id, url(5).toLocalFile());
    EXPECT_EQ(recents.items().first().lastOpenedAt, clock);
    EXPECT_EQ(recents.items().first().windowFrame, (RecentDocumentWindowFrame{10, 20, 300, 200}));
    EXPECT_EQ(RecentDocuments(path).items(), recents.items());

    // An entry whose path hint matches is replaced too.
    QList<RecentDocumentEntry> items = recents.items();
    items[3].id = QStringLiteral("older-id");
    recents.setItems(items);
    const QString hinted = items[3].pathHint;
    recents.note(QUrl::fromLocalFile(hinted));
    EXPECT_FALSE(recents.entry(QStringLiteral("older-id")));
    EXPECT_EQ(recents.items().first().id, hinted);

    // A frame for a file with no entry writes nothing.
    QFile::remove(path);
    recents.noteWindowFrame(QRectF(0, 0, 10, 10), QUrl::fromLocalFile("/nowhere.bs"));
    EXPECT_FALSE(QFileInfo::exists(path));

    recents.clear();
    EXPECT_TRUE(recents.items().isEmpty());
    EXPECT_EQ(recentesGuardados(path), QJsonArray());
    const QByteArray desktop = listaDoDesktop();
    EXPECT_FALSE(desktop.contains("maps/Map")) << desktop.toStdString();
    EXPECT_TRUE(desktop.contains("other-program.txt"));
    EXPECT_TRUE(desktop.contains("other-editor"));
}

TEST(RecentDocumentsTest, LoadingTakesTheWholeFileOrNothing)
{
    TestHome home;
    QJsonArray twenty;
    for (int i = 0; i < 20; ++i) {
        const QString p = QStringLiteral("/m/%1.bs").arg(i);
        twenty.append(
            QJsonObject{{QStringLiteral("id"), p},
                        {QStringLiteral("displayName"), QString::number(i)},
                        {QStringLiteral("pathHint"), p},
                        {QStringLiteral("lastOpenedAt"), QStringLiteral("2025-03-14T09:26:53Z")}});
    }
    home.write(QStringLiteral("r.json"), QJsonDocument(twenty).toJson());
    RecentDocuments recents(home.file(QStringLiteral("r.json")));
    EXPECT_EQ(recents.items().size(), 20);
    recents.note(QUrl::fromLocalFile(QStringLiteral("/m/new.bs")));
    EXPECT_EQ(recents.items().size(), 12);

    const struct
    {
        const char *why;
        QString key;
        QJsonValue value;
    } broken[] = {
        {"no date", QStringLiteral("lastOpenedAt"), QJsonValue::Undefined},
        {"fractional seconds",
         QStringLiteral("lastOpenedAt"),
         QStringLiteral("2025-03-14T09:26:53.5Z")},
        {"half a frame",
         QStringLiteral("windowFrame"),
         QJsonObject{{QStringLiteral("originX"), 1}}},
    };
    for (const auto &c : broken) {
        SCOPED_TRACE(c.why);
        QJsonArray list = twenty;
        QJsonObject bad = list.at(4).toObject();
        if (c.value.isUndefined())
            bad.remove(c.key);
        else
            bad.insert(c.key, c.value);
        list[4] = bad;
        home.write(QStringLiteral("bad.json"), QJsonDocument(list).toJson());
        EXPECT_TRUE(RecentDocuments(home.file(QStringLiteral("bad.json"))).items().isEmpty());
    }
}

TEST(RecentDocumentsTest, AFrameIsFittedOntoTheScreenItOverlapsMost)
{
    const QRectF one(0, 0, 1440, 875);
    const QRectF two(1440, 0, 1920, 1055);
    const struct
    {
        const char *why;
        QRectF frame;
        QList<QRectF> screens;
        std::optional<QRectF> main;
        std::optional<QRectF> expected;
    } cases[] = {
        {"past the right edge", {1800, 100, 1000, 700}, {one}, one, QRectF(440, 100, 1000, 700)},
        {"larger than the screen", {100, 50, 2000, 1200}, {one}, one, one},
        {"past the left edge", {-200, 100, 1000, 700}, {one}, one, QRectF(0, 100, 1000, 700)},
        {"on no screen", {5000, 5000, 1000, 700}, {one, two}, two, QRectF(2360, 355, 1000, 700)},
        {"mostly on the second",
         {1200, 100, 1000, 700},
         {one, two},
         one,
         QRectF(1440, 100, 1000, 700)},
        {"no main screen",
         {5000, 5000, 100, 100},
         {one, two},
         std::nullopt,
         QRectF(1340, 775, 100, 100)},
        {"zero width", {10, 10, 0, 100}, {one}, one, std::nullopt},
        {"zero height", {10, 10, 100, 0}, {one}, one, std::nullopt},
        {"no usable screen", {10, 10, 100, 100}, {QRectF(0, 0, 0, 10)}, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(RecentDocuments::fittedWindowFrame(c.frame, c.screens, c.main), c.expected);
    }

    // The attached screens: a saved frame comes back inside the offscreen screen.
    TestHome home;
    RecentDocuments recents(home.file(QStringLiteral("r.json")));
    const QUrl url = QUrl::fromLocalFile(home.file(QStringLiteral("A.bs")));
    recents.note(url);
    recents.noteWindowFrame(QRectF(-5000, -5000, 300, 200), url);
    const std::optional<QRectF> restored = recents.restoredWindowFrame(url);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->size(), QSizeF(300, 200));
    EXPECT_TRUE(QRectF(QGuiApplication::primaryScreen()->availableGeometry()).contains(*restored));
}

TEST(RecentDocumentsTest, ResolvingPrefersTheBookmarkThenThePath)
{
    TestHome home;
    home.write(QStringLiteral("A.bs"), "{}");
    RecentDocuments recents(home.file(QStringLiteral("r.json")));
    const QUrl url = QUrl::fromLocalFile(home.file(QStringLiteral("A.bs")));
    recents.note(url);
    RecentDocumentEntry e = recents.items().first();
    EXPECT_EQ(recents.resolveURL(e), url);
    e.pathHint = QStringLiteral("/nowhere/A.bs");
    EXPECT_EQ(recents.resolveURL(e), url); // the bookmark still finds it
    e.bookmark.reset();
    EXPECT_FALSE(recents.resolveURL(e));
    QFile::remove(home.file(QStringLiteral("A.bs")));
    EXPECT_FALSE(recents.resolveURL(recents.items().first()));
    EXPECT_EQ(recents.items().first().menuTitle(), QStringLiteral("A"));
}

TEST(RecentDocumentsTest, AListThatDoesNotReadStartsEmptyAndIsNeverWrittenOver)
{
    // The refusal notices are the application's own texts.
    const EmPortugues emPortugues;
    const struct
    {
        const char *why;
        QByteArray bytes; // empty: a folder where the file should be, so reading it fails
        QString fault;
    } defects[] = {
        {"not JSON", R"([{"id":"/m/a.bs"},])", QStringLiteral("na linha 1, coluna ")},
        {"an object for the array", R"({"id":"/m/a.bs"})", QStringLiteral("forma")},
        {"not readable", {}, QString()},
    };
    const struct
    {
        const char *how;
        std::function<void(RecentDocuments &)> act;
    } roads[] = {
        {"opening a document",
         [](RecentDocuments &r) { r.note(QUrl::fromLocalFile(QStringLiteral("/m/b.bs"))); }},
        {"a window frame",
         [](RecentDocuments &r) {
             r.note(QUrl::fromLocalFile(QStringLiteral("/m/b.bs")));
             r.noteWindowFrame(QRectF(0, 0, 800, 600),
                               QUrl::fromLocalFile(QStringLiteral("/m/b.bs")));
         }},
        {"removing", [](RecentDocuments &r) { r.remove(QStringLiteral("/m/a.bs")); }},
        {"clearing", [](RecentDocuments &r) { r.clear(); }},
    };
    for (const auto &d : defects) {
        for (const auto &r : roads) {
            SCOPED_TRACE(std::string(d.why) + ", " + r.how);
            TestHome home;
            const QString path = home.file(QStringLiteral("recents.json"));
            if (d.bytes.isEmpty())
                ASSERT_TRUE(QDir().mkpath(path));
            else
                home.write(QStringLiteral("recents.json"), d.bytes);

            RecentDocuments recents(path);
            EXPECT_TRUE(recents.items().isEmpty());
            r.act(recents);

            if (d.bytes.isEmpty())
                EXPECT_TRUE(QFileInfo(path).isDir());
            else
                EXPECT_EQ(home.read(QStringLiteral("recents.json")), d.bytes);
            const std::optional<ArquivoIlegivel::Falha> fault = recents.fileFault();
            ASSERT_TRUE(fault);
            EXPECT_EQ(fault->arquivo, path);
            EXPECT_TRUE(fault->motivo.contains(d.fault)) << fault->motivo.toStdString();
        }
    }
}
