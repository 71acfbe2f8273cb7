#include "base/agents/SeguidorDeTranscrito.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/TestHome.h"

namespace {

const QDateTime kTranscriptStart = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

class SeguidorDeTranscritoTest : public HomeTest
{
protected:
    void session(const QString &file, const QJsonObject &record)
    {
        home.write(QStringLiteral(".claude/sessions/") + file,
                   QJsonDocument(record).toJson(QJsonDocument::Compact));
    }
    void liveSession(const QString &name,
                     const QString &id = QStringLiteral("s-1"),
                     const QString &status = QStringLiteral("busy"))
    {
        session(name + QStringLiteral(".json"),
                {{QStringLiteral("name"), name},
                 {QStringLiteral("pid"), qint64(QCoreApplication::applicationPid())},
                 {QStringLiteral("sessionId"), id},
                 {QStringLiteral("status"), status}});
    }
    QString transcript(const QString &id = QStringLiteral("s-1"))
    {
        return home.file(QStringLiteral(".claude/projects/-home-ana-horta/") + id
                         + QStringLiteral(".jsonl"));
    }
    void append(const QByteArray &bytes, const QString &id = QStringLiteral("s-1"))
    {
        home.write(QStringLiteral(".claude/projects/-home-ana-horta/.keep"), "");
        QFile file(transcript(id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        file.write(bytes);
    }
    static QByteArray speech(const QString &text,
                             const QString &stamp = QStringLiteral("2026-03-02T10:00:01.000Z"))
    {
        const QJsonObject record{
            {QStringLiteral("type"), QStringLiteral("assistant")},
            {QStringLiteral("timestamp"), stamp},
            {QStringLiteral("message"),
             QJsonObject{{QStringLiteral("content"),
                          QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                                 {QStringLiteral("text"), text}}}}}}};
        return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    }
    std::unique_ptr<SeguidorDeTranscrito> follow(const QString &name = QStringLiteral("horta"))
    {
        auto seguidor = std::make_unique<SeguidorDeTranscrito>(
            QStringLiteral("Horta"), QStringLiteral("demanda-7"), name, kTranscriptStart, [this] {
                return now;
            });
        seguidor->iniciar();
        seguidor->esperarLeituras();
        return seguidor;
    }
    static QStringList details(const SeguidorDeTranscrito &s)
    {
        QStringList out;
        for (const EventoDoStream &e : s.eventos())
            out.append(e.detalhe);
        return out;
    }
    void tick(SeguidorDeTranscrito &s)
    {
        s.tique();
        s.esperarLeituras();
    }

    QDateTime now = kTranscriptStart.addSecs(65);
};

} // namespace

TEST_F(SeguidorDeTranscritoTest, AMissingSessionGivesOneErrorEventAndNoReading)
{
    const QString message = QStringLiteral(
        "Não encontrei a sessão horta aberta — sem ela não há transcrito para seguir.");
    {
        const auto seguidor = follow();
        ASSERT_EQ(seguidor->eventos().size(), 1);
        const EventoDoStream e = seguidor->eventos().first();
        EXPECT_EQ(e.tipo, EventoDoStream::Tipo::erro);
        EXPECT_EQ(e.titulo, QStringLiteral("sessão"));
        EXPECT_EQ(e.detalhe, message);
        EXPECT_TRUE(e.falhou);
        EXPECT_EQ(e.em, now);
        EXPECT_FALSE(seguidor->arquivo());
        EXPECT_FALSE(seguidor->trabalhando());
    }
    // A record without its session id, or whose id has no transcript, fails the same way.
    session(QStringLiteral("a.json"), {{QStringLiteral("name"), QStringLiteral("horta")}});
    EXPECT_EQ(details(*follow()), QStringList{message});
    liveSession(QStringLiteral("horta"), QStringLiteral("sem-transcrito"));
    EXPECT_EQ(details(*follow()), QStringList{message});
}

TEST_F(SeguidorDeTranscritoTest, TheTranscriptFixtureFeedsSpeechTasksAndTheBusyState)
{
    QFile fixture(QStringLiteral(QUENVAR_TEST_FIXTURES "/transcripts/tarefas.jsonl"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    append(fixture.readAll());
    liveSession(QStringLiteral("horta"));

    const auto seguidor = follow();
    EXPECT_EQ(seguidor->nome(), QStringLiteral("Horta"));
    EXPECT_EQ(seguidor->chaveDaJanela(), QStringLiteral("demanda-7"));
    EXPECT_EQ(seguidor->segundos(), 65);
    EXPECT_TRUE(seguidor->trabalhando());
    EXPECT_EQ(details(*seguidor),
              (QStringList{QStringLiteral("Rode os testes e corrija o que falhar"),
                           QStringLiteral("Vou **rodar** os testes primeiro."),
                           QStringLiteral("\uFF0B Rodar os testes"),
                           QStringLiteral("\u25B8 Rodando os testes"),
                           QStringLiteral("Run the test suite"),
                           QStringLiteral("3 passing"),
                           QStringLiteral("\u2713 Rodar os testes"),
                           QStringLiteral("Todos os testes passaram.")}));
    EXPECT_EQ(seguidor->eventos().at(1).em,
              QDateTime(QDate(2026, 3, 2), QTime(10, 0, 2, 120), Qt::UTC));
    EXPECT_EQ(seguidor->tarefas(),
              (QList<TarefaDoAgente>{{QStringLiteral("4"),
                                      QStringLiteral("Rodar os testes"),
                                      QStringLiteral("Rodando os testes"),
                                      QStringLiteral("completed")}}));

    // The busy state follows the record at each tick; an unreadable record changes nothing.
    liveSession(QStringLiteral("horta"), QStringLiteral("s-1"), QStringLiteral("idle"));
    tick(*seguidor);
    EXPECT_FALSE(seguidor->trabalhando());
    liveSession(QStringLiteral("horta"), QStringLiteral("s-1"), QStringLiteral("busy"));
    tick(*seguidor);
    EXPECT_TRUE(seguidor->trabalhando());
    home.write(QStringLiteral(".claude/sessions/horta.json"), "{not json");
    tick(*seguidor);
    EXPECT_TRUE(seguidor->trabalhando());
    session(QStringLiteral("horta.json"), {{QStringLiteral("name"), QStringLiteral("horta")}});
    tick(*seguidor);
    EXPECT_FALSE(seguidor->trabalhando());
}

TEST_F(SeguidorDeTranscritoTest, OnlyTheLastSixMillionBytesAreReadAndACutFirstLineIsDropped)
{
    const QByteArray first = speech(QStringLiteral("primeira"));
    const QByteArray last = speech(QStringLiteral("última"));
    const QByteArray filler(SeguidorDeTranscrito::kJanelaInicial - first.size() - last.size() - 1,
                            ' ');
    liveSession(QStringLiteral("horta"));

    append(first + filler + '\n' + last);
    ASSERT_EQ(QFileInfo(transcript()).size(), SeguidorDeTranscrito::kJanelaInicial);
    {
        const auto whole = follow();
        EXPECT_EQ(whole->posicao(), quint64(SeguidorDeTranscrito::kJanelaInicial));
        EXPECT_EQ(details(*whole),
                  (QStringList{QStringLiteral("primeira"), QStringLiteral("última")}));
    }

    // One byte more in front: reading starts at byte 1, inside the first line.
    QFile::remove(transcript());
    append(' ' + first + filler + '\n' + last);
    const auto cut = follow();
    EXPECT_EQ(details(*cut), QStringList{QStringLiteral("última")});
    EXPECT_EQ(cut->posicao(), quint64(SeguidorDeTranscrito::kJanelaInicial + 1));
}

TEST_F(SeguidorDeTranscritoTest, ACutFirstLineIsDroppedEvenWhenItsLineFeedComesLater)
{
    // From byte 1 on, the cut line would read as a whole record.
    QByteArray ghost = speech(QStringLiteral("fantasma"));
    ghost.chop(1);
    ghost.insert(ghost.size() - 1,
                 ",\"pad\":\""
                     + QByteArray(SeguidorDeTranscrito::kJanelaInicial - ghost.size() - 9, 'x')
                     + '"');
    ASSERT_EQ(ghost.size(), SeguidorDeTranscrito::kJanelaInicial);
    liveSession(QStringLiteral("horta"));
    append('[' + ghost);

    const auto seguidor = follow();
    EXPECT_TRUE(seguidor->eventos().isEmpty());
    append('\n' + speech(QStringLiteral("real")));
    tick(*seguidor);
    EXPECT_EQ(details(*seguidor), QStringList{QStringLiteral("real")});
}

TEST_F(SeguidorDeTranscritoTest, LinesArriveWholeAndBadOrOldLinesYieldNothing)
{
    liveSession(QStringLiteral("horta"));
    append(QByteArray());
    const auto seguidor = follow();

    // A record written in two pieces is read once, when its line feed arrives.
    const QByteArray record = speech(QStringLiteral("inteira"));
    append(record.left(20));
    tick(*seguidor);
    EXPECT_TRUE(seguidor->eventos().isEmpty());
    append(record.mid(20));
    tick(*seguidor);
    tick(*seguidor);
    EXPECT_EQ(details(*seguidor), QStringList{QStringLiteral("inteira")});

    // Empty and broken lines are passed over; an early record moves the task list but shows
    // nothing, and the list is published with the next shown events.
    append("\nnot json\n[1,2]\n");
    append(
        R"({"type":"assistant","timestamp":"2026-03-02T09:00:00.000Z","message":{"content":[{"type":"tool_use","id":"t","name":"TodoWrite","input":{"todos":[{"content":"velha"}]}}]}})"
        "\n");
    tick(*seguidor);
    EXPECT_EQ(seguidor->eventos().size(), 1);
    EXPECT_TRUE(seguidor->tarefas().isEmpty());
    append(speech(QStringLiteral("depois"), QStringLiteral("2026-03-02T10:00:05+01:00")));
    tick(*seguidor);
    EXPECT_EQ(details(*seguidor),
              (QStringList{QStringLiteral("inteira"), QStringLiteral("depois")}));
    // Without a fraction of a second the stamp does not parse and counts as now.
    EXPECT_EQ(seguidor->eventos().last().em, now);
    ASSERT_EQ(seguidor->tarefas().size(), 1);
    EXPECT_EQ(seguidor->tarefas().first().assunto, QStringLiteral("velha"));
}

TEST_F(SeguidorDeTranscritoTest, TheFeedKeepsTheLastThousandEvents)
{
    liveSession(QStringLiteral("horta"));
    QByteArray lines;
    for (int i = 0; i <= SeguidorDeTranscrito::kMaximoDeEventos; ++i)
        lines += speech(QString::number(i));
    append(lines);
    const auto seguidor = follow();
    ASSERT_EQ(seguidor->eventos().size(), SeguidorDeTranscrito::kMaximoDeEventos);
    EXPECT_EQ(seguidor->eventos().first().detalhe, QStringLiteral("1"));
    EXPECT_EQ(seguidor->eventos().last().detalhe, QStringLiteral("1000"));
}

TEST_F(SeguidorDeTranscritoTest, AShrunkTranscriptYieldsNothingUntilItGrowsPastThePosition)
{
    liveSession(QStringLiteral("horta"));
    append(speech(QStringLiteral("a")) + speech(QStringLiteral("b")));
    const auto seguidor = follow();
    const quint64 read = seguidor->posicao();
    QFile::remove(transcript());
    append(speech(QStringLiteral("c")));
    tick(*seguidor);
    EXPECT_EQ(seguidor->posicao(), read);
    EXPECT_EQ(seguidor->eventos().size(), 2);
    append(speech(QStringLiteral("d")) + speech(QStringLiteral("e")));
    tick(*seguidor);
    EXPECT_GT(seguidor->posicao(), read);
}

TEST_F(SeguidorDeTranscritoTest, TheExactNameWinsThenTheLastLooseMatchAndDeadProcessesNever)
{
    append(speech(QStringLiteral("certo")), QStringLiteral("exato"));
    append(speech(QStringLiteral("solto")), QStringLiteral("solto"));
    append(speech(QStringLiteral("morto")), QStringLiteral("morto"));
    const qint64 pid = QCoreApplication::applicationPid();
    const qint64 dead = 2147483000;
    // Files named so that listing order cannot decide it.
    for (const QString &f : {QStringLiteral("a"), QStringLiteral("z")})
        session(f + QStringLiteral("-loose.json"),
                {{QStringLiteral("name"), QStringLiteral("meu-b7")},
                 {QStringLiteral("sessionId"), QStringLiteral("solto")}});
    session(QStringLiteral("m-exact.json"),
            {{QStringLiteral("name"), QStringLiteral("meu-app")},
             {QStringLiteral("pid"), pid},
             {QStringLiteral("sessionId"), QStringLiteral("exato")}});
    session(QStringLiteral("n-dead.json"),
            {{QStringLiteral("name"), QStringLiteral("meu-app")},
             {QStringLiteral("pid"), dead},
             {QStringLiteral("sessionId"), QStringLiteral("morto")}});
    session(QStringLiteral("empty.json"), {});
    EXPECT_EQ(details(*follow(QStringLiteral("meu-app"))), QStringList{QStringLiteral("certo")});

    // Without the exact record a loose one is taken; meu-projeto keeps its whole name.
    QFile::remove(home.file(QStringLiteral(".claude/sessions/m-exact.json")));
    EXPECT_EQ(details(*follow(QStringLiteral("meu-app"))), QStringList{QStringLiteral("solto")});
    EXPECT_EQ(follow(QStringLiteral("meu-projeto"))->eventos().first().tipo,
              EventoDoStream::Tipo::erro);
}

TEST(SeguidorDeTranscritoData, StampsNeedAFractionOfASecond)
{
    const struct
    {
        const char *text;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"2026-03-02T10:00:02.120Z", QDateTime(QDate(2026, 3, 2), QTime(10, 0, 2, 120), Qt::UTC)},
        {"2026-03-02T10:00:02.5+01:30",
         QDateTime(QDate(2026, 3, 2), QTime(8, 30, 2, 500), Qt::UTC)},
        {"2026-03-02T10:00:02Z", std::nullopt},
        {"2026-03-02 10:00:02.000Z", std::nullopt},
        {"2026-02-30T10:00:02.000Z", std::nullopt},
        {"2026-03-02T10:00:02.000", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SeguidorDeTranscrito::lerData(QString::fromLatin1(c.text)), c.expected);
    }
}
