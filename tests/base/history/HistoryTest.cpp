#include "base/history/History.h"

#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "HistoryLines.h"
#include "support/TestHome.h"

class HistoryTest : public HomeTest
{
protected:
    QList<QByteArray> rawLines() const
    {
        QByteArray all = home.read(QStringLiteral(".quenvar/history.jsonl"));
        EXPECT_TRUE(all.endsWith('\n'));
        all.chop(1);
        return all.split('\n');
    }
    QJsonObject onlyLine() const
    {
        const auto lines = rawLines();
        EXPECT_EQ(lines.size(), 1);
        return QJsonDocument::fromJson(lines.value(0)).object();
    }
};

TEST_F(HistoryTest, ARequestLineWithNothingOptionalHasTheFourteenKeys)
{
    History::Pedido p;
    p.transcript = QStringLiteral("corrija o menu");
    p.session = QStringLiteral("site-d7");
    p.title = QStringLiteral("Site");
    p.source = QStringLiteral("voz");
    p.at = QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53, 450), Qt::UTC);
    ASSERT_TRUE(History::append(p));

    const QJsonObject o = onlyLine();
    EXPECT_EQ(o.keys(),
              (QStringList{"at",
                           "audio",
                           "command",
                           "delivered",
                           "demandaId",
                           "exitCode",
                           "output",
                           "parent",
                           "session",
                           "source",
                           "thread",
                           "title",
                           "tituloDaThread",
                           "transcript"}));
    for (const char *key : {"parent", "thread", "demandaId", "tituloDaThread", "audio", "exitCode"})
        EXPECT_TRUE(o.value(QLatin1String(key)).isNull()) << key;
    EXPECT_EQ(o.value(QLatin1String("command")), QJsonArray());
    EXPECT_EQ(o.value(QLatin1String("output")), QString());
    EXPECT_EQ(o.value(QLatin1String("at")), QStringLiteral("2025-03-14T09:26:53Z"));
}

TEST_F(HistoryTest, OutputIsCutToTwoThousandCharactersNotBytes)
{
    const QString thumbs = QStringLiteral("👍🏽"); // one character, four UTF-16 units
    for (const QString &output : {QString(5000, u'x'), thumbs.repeated(2500)}) {
        History::Pedido p;
        p.at = QDateTime::currentDateTimeUtc();
        p.output = output;
        p.exitCode = 0;
        ASSERT_TRUE(History::append(p));
    }
    const auto lines = rawLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object().value(QLatin1String("output")).toString(),
              QString(2000, u'x'));
    EXPECT_EQ(QJsonDocument::fromJson(lines[1]).object().value(QLatin1String("output")).toString(),
              thumbs.repeated(2000));
    EXPECT_EQ(QJsonDocument::fromJson(lines[0]).object().value(QLatin1String("exitCode")), 0);
}

TEST_F(HistoryTest, ReportsAndAcknowledgementsHaveTheirKeys)
{
    ASSERT_TRUE(History::appendReport({.projeto = QStringLiteral("Site"),
                                       .resumo = QStringLiteral("pronto"),
                                       .ok = false,
                                       .demanda = QStringLiteral("site-c7f9.1")}));
    ASSERT_TRUE(History::appendReport({.projeto = QStringLiteral("Site"),
                                       .resumo = QStringLiteral("pronto"),
                                       .ok = true,
                                       .thread = QStringLiteral("site-c7f9"),
                                       .links = {QStringLiteral("https://x.com/a")}}));
    ASSERT_TRUE(History::appendAck(QStringLiteral("site-c7f9.1"), std::nullopt, std::nullopt));
    const auto lines = rawLines();
    ASSERT_EQ(lines.size(), 3);
    // Agents' scans look for the quoted reference: letters, digits, hyphens and dots stay plain.
    EXPECT_TRUE(lines[0].contains("\"demanda\":\"site-c7f9.1\""));
    EXPECT_TRUE(lines[0].contains("\"report\""));
    const QJsonObject semLinks = QJsonDocument::fromJson(lines[0]).object();
    const QJsonObject comLinks = QJsonDocument::fromJson(lines[1]).object();
    const QJsonObject ack = QJsonDocument::fromJson(lines[2]).object();
    EXPECT_EQ(semLinks.size(), 9);
    EXPECT_FALSE(semLinks.contains(QLatin1String("links")));
    EXPECT_EQ(semLinks.value(QLatin1String("delivered")), false);
    EXPECT_EQ(semLinks.value(QLatin1String("source")), QStringLiteral("conclusão"));
    EXPECT_TRUE(semLinks.value(QLatin1String("threadDoRelato")).isNull());
    EXPECT_EQ(comLinks.size(), 10);
    EXPECT_EQ(comLinks.value(QLatin1String("links")),
              QJsonArray{QStringLiteral("https://x.com/a")});
    EXPECT_TRUE(comLinks.value(QLatin1String("demanda")).isNull());
    EXPECT_EQ(ack.size(), 9);
    EXPECT_EQ(ack.value(QLatin1String("session")), QString());
    EXPECT_EQ(ack.value(QLatin1String("title")), QString());
    EXPECT_EQ(ack.value(QLatin1String("transcript")), QStringLiteral("recebido"));
    EXPECT_TRUE(lines[0].contains("conclusão")); // written as UTF-8, not escaped
}

TEST_F(HistoryTest, AppendsKeepWhatIsThereAndReportAFileThatCannotBeWritten)
{
    home.write(QStringLiteral(".quenvar/history.jsonl"), "{\"antiga\":1}\n");
    ASSERT_TRUE(History::appendAck(QStringLiteral("x.1"), std::nullopt, std::nullopt));
    EXPECT_TRUE(
        home.read(QStringLiteral(".quenvar/history.jsonl")).startsWith("{\"antiga\":1}\n{"));

    // A log that cannot be opened for writing (here a folder in its place) is left alone.
    QFile::remove(History::caminho());
    QDir().mkpath(History::caminho() + QStringLiteral("/dentro"));
    EXPECT_FALSE(History::appendAck(QStringLiteral("x.2"), std::nullopt, std::nullopt));
    EXPECT_TRUE(QFileInfo(History::caminho() + QStringLiteral("/dentro")).isDir());
}

// A history whose last line lost its end: start-up and the next append tell it once (file and
// offset), the torn line stays, and the new record is a line of its own the reader finds.
TEST_F(HistoryTest, ATornLastLineIsToldOnceKeptAndTheNextRecordIsNotGluedOntoIt)
{
    home.write(QStringLiteral(".quenvar/history.jsonl"), "{\"antiga\":1}\n{\"at\":\"2025-03-1");
    EXPECT_EQ(History::conferirFim(), 13);
    ASSERT_TRUE(History::appendAck(QStringLiteral("x.1"), std::nullopt, std::nullopt));
    ASSERT_TRUE(History::appendAck(QStringLiteral("x.2"), std::nullopt, std::nullopt));
    const QList<QByteArray> linhas = rawLines();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas[1], "{\"at\":\"2025-03-1");
    EXPECT_EQ(QJsonDocument::fromJson(linhas[2]).object().value(QLatin1String("demanda")),
              QStringLiteral("x.1"));
    EXPECT_EQ(History::conferirFim(), std::nullopt);
    QStringList contadas;
    for (const QString &l : home.linhasDoLog())
        if (l.contains(QStringLiteral("não tem fim")))
            contadas << l;
    ASSERT_EQ(contadas.size(), 1) << contadas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(contadas[0].contains(History::caminho() + QStringLiteral(": a última linha (do byte 13)")));
}

TEST_F(HistoryTest, ConcurrentAppendsLandWhole)
{
    constexpr int kThreads = 8;
    constexpr int kEach = 60;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                History::Pedido p;
                p.at = QDateTime::currentDateTimeUtc();
                p.transcript = QStringLiteral("%1-%2").arg(t).arg(i);
                // Some lines far beyond a pipe buffer.
                p.output = QString(i % 7 == 0 ? 1999 : 30, QChar(u'a' + t));
                p.session = QString(i % 5 == 0 ? 9000 : 10, QChar(u'a' + t));
                History::append(p);
            }
        });
    }
    for (auto &w : workers)
        w.join();
    const auto lines = rawLines();
    ASSERT_EQ(lines.size(), kThreads * kEach);
    QSet<QString> seen;
    for (const QByteArray &line : lines) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        ASSERT_FALSE(o.isEmpty()) << line.left(80).constData();
        seen.insert(o.value(QLatin1String("transcript")).toString());
    }
    EXPECT_EQ(seen.size(), kThreads * kEach);
}

TEST_F(HistoryTest, RecentDecodesLeniently)
{
    HistoryLines::escreverBytes(
        "{\"at\":\"2025-03-01T09:00:00Z\",\"transcript\":\"a\",\"exitCode\":0,"
        "\"command\":[\"claude\",\"-p\",\"o texto\"],\"audio\":\"x.m4a\"}\n"
        "{\"at\":\"2025-03-01T09:01:00Z\",\"transcript\":\"b\",\"exitCode\":1,\"command\":[\"-p\"]}"
        "\n"
        "{\"at\":\"2025-03-01T09:02:00Z\",\"transcript\":\"c\",\"exitCode\":null,\"session\":\"s\"}"
        "\n"
        "{\"at\":\"2025-03-01T09:03:00Z\",\"transcript\":7}\n"
        "não é json\n"
        "{\"transcript\":\"sem data\",\"kind\":\"ack\"}\n");
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const QList<History::Entry> entries = History::recent(6);
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0].transcript, QStringLiteral("sem data"));
    EXPECT_GE(entries[0].at, before);
    EXPECT_EQ(entries[0].session, QStringLiteral("?"));
    EXPECT_EQ(entries[0].title, QStringLiteral("?"));
    EXPECT_EQ(entries[0].kind, QStringLiteral("ack"));
    EXPECT_FALSE(entries[0].delivered);
    EXPECT_EQ(entries[1].title, QStringLiteral("s"));
    EXPECT_FALSE(entries[1].delivered);
    EXPECT_FALSE(entries[2].delivered);
    EXPECT_FALSE(entries[2].prompt);
    EXPECT_TRUE(entries[3].delivered);
    EXPECT_EQ(entries[3].prompt, QStringLiteral("o texto"));
    EXPECT_EQ(entries[3].audio, QStringLiteral("x.m4a"));
    EXPECT_EQ(entries[3].source, QStringLiteral("voz"));
    EXPECT_EQ(entries[3].kind, QStringLiteral("command"));
    EXPECT_EQ(entries[3].at, QDateTime(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC));

    EXPECT_TRUE(History::recent(0).isEmpty());
    EXPECT_EQ(History::recent(1).size(), 1);
}

TEST_F(HistoryTest, TheTailWindowGrowsUntilItHoldsWholeLines)
{
    QByteArray content;
    for (int i = 0; i < 40000; ++i)
        content += "{\"n\":" + QByteArray::number(i) + "}\n";
    const QByteArray longLine = "{\"long\":\"" + QByteArray(600 * 1024, 'z') + "\"}";
    content += longLine + "\n";
    home.write(QStringLiteral(".quenvar/history.jsonl"), content);
    ASSERT_GT(content.size(), 1024 * 1024);

    const QStringList last = History::ultimasLinhas(3);
    ASSERT_EQ(last.size(), 3);
    EXPECT_EQ(last[0], QStringLiteral("{\"n\":39998}"));
    EXPECT_EQ(last[1], QStringLiteral("{\"n\":39999}"));
    EXPECT_EQ(last[2], QString::fromLatin1(longLine));
    EXPECT_EQ(History::ultimasLinhas(1), QStringList{QString::fromLatin1(longLine)});
    EXPECT_EQ(History::ultimasLinhas(50000).size(), 40001);
}

TEST_F(HistoryTest, DatesReadOnlyTheInternetForm)
{
    EXPECT_EQ(History::lerData(u"2025-03-01T09:30:00Z"),
              QDateTime(QDate(2025, 3, 1), QTime(9, 30), Qt::UTC));
    EXPECT_EQ(History::lerData(u"2025-03-01T09:30:00-03:00"),
              QDateTime(QDate(2025, 3, 1), QTime(12, 30), Qt::UTC));
    for (const char16_t *bad : {u"2025-03-01T09:30:00.5Z",
                                u"2025-03-01 09:30:00Z",
                                u"2025-02-30T09:30:00Z",
                                u"2025-03-01T09:30:00",
                                u""})
        EXPECT_FALSE(History::lerData(QStringView(bad))) << QString::fromUtf16(bad).toStdString();
}
