#include "base/calendar/AgendaDoGoogle.h"

#include <QJsonDocument>
#include <QTimeZone>

#include "base/tasks/FusoFixo.h"
#include "support/TestHome.h"

namespace {

using Evento = AgendaDoGoogle::Evento;

class AgendaDoGoogleTest : public HomeTest
{
};

QJsonObject objetoDaAgenda(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

TEST_F(AgendaDoGoogleTest, OccurrencesOfASeriesShareTheKeyWithoutTheirLastSuffix)
{
    const struct
    {
        const char *id;
        const char *serie;
    } casos[] = {
        {"abc_20250114T130000Z", "abc"},
        {"abc_20250115T130000Z", "abc"},
        {"abc_20250116", "abc"},
        {"abc", "abc"},
        {"abc_2025011", "abc_2025011"},
        {"abc_20250114T1300Z", "abc_20250114T1300Z"},
        {"abc_20250114_20250115", "abc_20250114"},
        {"abc_20250114T130000Zx", "abc_20250114T130000Zx"},
        {"_20250114", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        Evento e;
        e.id = QString::fromLatin1(c.id);
        EXPECT_EQ(e.serie(), QString::fromLatin1(c.serie));
    }
}

TEST_F(AgendaDoGoogleTest, EventTimesReadAsInternetDateTimesElseAsLocalDays)
{
    EXPECT_EQ(Evento::data(QStringLiteral("2024-05-01T10:00:00-03:00")),
              QDateTime(QDate(2024, 5, 1), QTime(13, 0), QTimeZone::utc()));
    EXPECT_EQ(Evento::data(QStringLiteral("2024-05-01T13:00:00Z")),
              QDateTime(QDate(2024, 5, 1), QTime(13, 0), QTimeZone::utc()));
    EXPECT_EQ(Evento::data(QStringLiteral("2024-05-01")), QDate(2024, 5, 1).startOfDay());
    for (const char *ruim : {"",
                             "2024-05-01T10:00:00",
                             "2024-05-01T10:00:00.5Z",
                             "2024-13-01",
                             "2024-5-1",
                             "amanhã"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(Evento::data(QString::fromUtf8(ruim)));
    }
}

TEST_F(AgendaDoGoogleTest, DayKeyNamesTheLocalDay)
{
    const FusoFixo fuso("America/Sao_Paulo");
    const QDateTime tarde(QDate(2025, 5, 1), QTime(23, 30));
    EXPECT_EQ(AgendaDoGoogle::chave(tarde), QStringLiteral("2025-05-01"));
    EXPECT_EQ(AgendaDoGoogle::chave(tarde.toUTC()), QStringLiteral("2025-05-01"));
}

TEST_F(AgendaDoGoogleTest, JsonFormRequiresTheCoreMembersAndWritesOnlyPresentOptionals)
{
    const auto lido
        = Evento::fromJson(objetoDaAgenda(R"({"id": "a_20250114", "summary": "", "allDay": true,
        "start": "2025-01-14", "end": "2025-01-15", "location": null,
        "htmlLink": "https://x/y", "selfResponseStatus": "declined", "extra": 3})"));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->titulo(), QStringLiteral("(sem título)"));
    EXPECT_FALSE(lido->location);
    EXPECT_EQ(lido->htmlLink, QStringLiteral("https://x/y"));
    const QJsonObject escrito = lido->toJson();
    EXPECT_EQ(
        escrito.keys(),
        (QStringList{"allDay", "end", "htmlLink", "id", "selfResponseStatus", "start", "summary"}));
    EXPECT_EQ(Evento::fromJson(escrito), lido);

    for (const char *ruim : {
             R"({"id": "a", "summary": "s", "allDay": false, "start": "x"})",
             R"({"id": "a", "summary": "s", "allDay": "no", "start": "x", "end": "y"})",
             R"({"id": 1, "summary": "s", "allDay": false, "start": "x", "end": "y"})",
             R"({"id": "a", "summary": "s", "allDay": false, "start": "x", "end": "y",
                 "calendarName": 7})",
         }) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(Evento::fromJson(objetoDaAgenda(ruim)));
    }

    Evento espacos;
    espacos.summary = QStringLiteral("  ");
    EXPECT_EQ(espacos.titulo(), QStringLiteral("  "));
}

TEST_F(AgendaDoGoogleTest, AskingFetchesADayOnlyWhenStaleForcedAndNotInFlight)
{
    QDateTime agora(QDate(2025, 1, 14), QTime(9, 0));
    AgendaDoGoogle agenda([&] { return agora; });
    const QDateTime dia(QDate(2025, 1, 14), QTime(15, 0));

    // Without a fetcher nothing happens, and nothing stays marked as being fetched.
    agenda.pedir(dia, false);
    EXPECT_TRUE(agenda.dias().isEmpty());
    QStringList pedidos;
    agenda.setBusca([&](const QString &chave) { pedidos.append(chave); });
    agenda.pedir(dia, false);
    agenda.pedir(dia, true);
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("2025-01-14")});

    int avisos = 0;
    QObject::connect(&agenda, &AgendaDoGoogle::diasMudaram, [&] { ++avisos; });
    agenda.receber(QStringLiteral("2025-01-14"), {});
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(agenda.eventos(dia), QList<Evento>{});
    EXPECT_FALSE(agenda.eventos(dia.addDays(1)));

    agora = agora.addSecs(299);
    agenda.pedir(dia, false);
    EXPECT_EQ(pedidos.size(), 1);
    agenda.pedir(dia, true);
    EXPECT_EQ(pedidos.size(), 2);
    agenda.receber(QStringLiteral("2025-01-14"), {});
    agora = agora.addSecs(300);
    agenda.pedir(dia, false);
    EXPECT_EQ(pedidos.size(), 3);
}
