#include "mindmap/notes/YouTubeReferenceParser.h"

#include <gtest/gtest.h>

#include "mindmap/model/VideoService.h"

TEST(YouTubeReferenceParserTest, AddressesOfTheServiceGiveTheIdAndStart)
{
    struct Caso
    {
        const char *text;
        const char *id; // nullptr: the parse fails
        std::optional<qint64> start;
    };
    const Caso casos[] = {
        {"  dQw4w9WgXcQ \n", "dQw4w9WgXcQ", std::nullopt},
        {"dQw4w9WgXc", nullptr, {}},
        {"dQw4w9WgXcQQ", nullptr, {}},
        {"dQw4w9.gXcQ", nullptr, {}},
        {"dQw4w9WgXcé", nullptr, {}},
        {"youtu.be/dQw4w9WgXcQ", "dQw4w9WgXcQ", std::nullopt},
        {"http://YOUTU.BE./dQw4w9WgXcQ/extra?v=aaaaaaaaaaa&x=1", "dQw4w9WgXcQ", std::nullopt},
        {"https://www.youtu.be/dQw4w9WgXcQ?t=90", "dQw4w9WgXcQ", 90},
        {"https://youtu.be/", nullptr, {}},
        {"https://www.youtube.com/watch?V=dQw4w9WgXcQ", "dQw4w9WgXcQ", std::nullopt},
        {"https://m.youtube.com/watch?v=dQw4w9WgXcQ&start=1m30s", "dQw4w9WgXcQ", 90},
        {"https://music.youtube.com/watch?v=dQw4w9WgXcQ&time_continue=5", "dQw4w9WgXcQ", 5},
        {"https://www.youtube.com/watch?v=&x=dQw4w9WgXcQ", nullptr, {}},
        {"https://www.youtube.com/watch?v", nullptr, {}},
        {"https://www.youtube.com/watch", nullptr, {}},
        {"https://gaming.www.youtube.com/watch?v=dQw4w9WgXcQ", nullptr, {}},
        {"https://studio.youtube.com/watch?v=dQw4w9WgXcQ", nullptr, {}},
        {"https://youtube.com.evil.example/watch?v=dQw4w9WgXcQ", nullptr, {}},
        {"https://www.youtube.com/embed/dQw4w9WgXcQ?start=30", "dQw4w9WgXcQ", 30},
        {"https://www.youtube.com/SHORTS/dQw4w9WgXcQ", "dQw4w9WgXcQ", std::nullopt},
        {"https://youtube.com/live/dQw4w9WgXcQ", "dQw4w9WgXcQ", std::nullopt},
        {"https://youtube.com/embed", nullptr, {}},
        {"https://www.youtube-nocookie.com/embed/dQw4w9WgXcQ", "dQw4w9WgXcQ", std::nullopt},
        {"https://youtube-nocookie.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ", std::nullopt},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ&t=0", "dQw4w9WgXcQ", std::nullopt},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ#t=1m", "dQw4w9WgXcQ", 60},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ#90", "dQw4w9WgXcQ", 90},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ#comments", nullptr, {}},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ&t=10#t=20", "dQw4w9WgXcQ", 10},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ&t=#t=20", "dQw4w9WgXcQ", 20},
        {"https://youtube.com/watch?v=dQw4w9WgXcQ&t=1m30", nullptr, {}},
        {"https://example.com/watch?v=dQw4w9WgXcQ", nullptr, {}},
        {"not a reference", nullptr, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.text);
        const NoteResult<ParsedYouTubeReference> r
            = YouTubeReferenceParser::parse(QString::fromUtf8(c.text), QStringLiteral("P"));
        if (!c.id) {
            ASSERT_FALSE(r);
            const bool startFailed
                = r.error().code == NodeNoteValidationError::Code::invalidYouTubeStart;
            EXPECT_EQ(r.error().path,
                      startFailed ? QStringLiteral("P.startSeconds") : QStringLiteral("P"));
            if (!startFailed) {
                EXPECT_EQ(
                    r.error().errorDescription(),
                    QStringLiteral("Enter a valid YouTube video ID or youtube.com/youtu.be URL. "
                                   "[note.youtube_invalid at P]"));
            }
            continue;
        }
        ASSERT_TRUE(r) << r.error().errorDescription().toStdString();
        EXPECT_EQ(r.value(), (ParsedYouTubeReference{QString::fromLatin1(c.id), c.start}));
    }
}

TEST(YouTubeReferenceParserTest, StartTextsAreSecondsOrUnitGroupsWithinSevenDays)
{
    struct Caso
    {
        const char *text;
        std::optional<qint64> seconds;
    };
    const Caso casos[] = {
        {"90", 90},
        {"+90", 90},
        {"1m30s", 90},
        {"1M30S", 90},
        {"30s1m", 90},
        {"1m1m", 120},
        {" 2h ", 7200},
        {"0", 0},
        {"604800", 604800},
        {"168h", 604800},
        {"-0", 0},
        {"1m30", {}},
        {"1 m", {}},
        {"-1", {}},
        {"", {}},
        {"168h1s", {}},
        {"604801", {}},
        {"m", {}},
        {"1.5s", {}},
        {"1d", {}},
        {"99999999999999999999", {}},
        {"99999999999999999999h", {}},
        {"3000000000000000h", {}},
        {"+1m", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.text);
        const NoteResult<qint64> r = YouTubeReferenceParser::parseStartSeconds(
            QString::fromLatin1(c.text), QStringLiteral("S"));
        if (!c.seconds) {
            ASSERT_FALSE(r);
            EXPECT_EQ(r.error().code, NodeNoteValidationError::Code::invalidYouTubeStart);
            EXPECT_EQ(r.error().path, QStringLiteral("S"));
            EXPECT_EQ(r.error().message,
                      QStringLiteral("YouTube start time must be a bounded number of seconds or a "
                                     "value such as 1m30s."));
            continue;
        }
        ASSERT_TRUE(r);
        EXPECT_EQ(r.value(), *c.seconds);
    }
}

TEST(YouTubeReferenceParserTest, TheHostsAreTheServiceSettings)
{
    const VideoService saved = VideoService::current();
    VideoService other;
    other.shortLinkHost = QStringLiteral("v.example");
    other.watchPageDomain = QStringLiteral("video.example");
    VideoService::setCurrent(other);
    EXPECT_TRUE(YouTubeReferenceParser::parse(QStringLiteral("v.example/dQw4w9WgXcQ"), "P"));
    EXPECT_TRUE(
        YouTubeReferenceParser::parse(QStringLiteral("m.video.example/watch?v=dQw4w9WgXcQ"), "P"));
    const auto refused = YouTubeReferenceParser::parse(QStringLiteral("youtu.be/dQw4w9WgXcQ"), "P");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message,
              QStringLiteral("Enter a valid YouTube video ID or video.example/v.example URL."));
    VideoService::setCurrent(saved);
}
