#include "base/calendar/AgendaDoGoogle.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>
#include <QTimer>

#include "base/config/Log.h"
#include "base/tasks/FusoFixo.h"
#include "fakes/FakeAgenda.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

using Evento = AgendaDoGoogle::Evento;

class AgendaDoGoogleTest : public HomeTest
{
};

// A client of the fake service with a clock the test moves, and a key in the key file.
class ClienteDaAgendaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        home.write(QStringLiteral(".quenvar/agenda.key"), "K\n");
        servico.responder("/api/events/day", {{200, R"({"events":[]})"}});
    }

    std::unique_ptr<AgendaDoGoogle> cliente(const QString &endereco = {})
    {
        return std::make_unique<AgendaDoGoogle>(AgendaDoGoogle::Pecas{
            [this] { return agora; }, endereco.isEmpty() ? servico.endereco() : endereco, {}});
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }
    // Waits for the change's answer.
    template <typename T>
    static Result<T>
    esperarResposta(const std::function<void(std::function<void(const Result<T> &)>)> &pedir)
    {
        std::optional<Result<T>> resposta;
        pedir([&](const Result<T> &r) { resposta = r; });
        EXPECT_TRUE(FakeAgenda::esperar([&] { return resposta.has_value(); }));
        return resposta.value_or(Result<T>(Error{-1, QStringLiteral("sem resposta")}));
    }

    FusoFixo fuso{"America/Sao_Paulo"};
    QDateTime agora{QDate(2025, 1, 14), QTime(12, 0)};
    FakeAgenda servico;
};

const char *kEventoDaAgenda
    = R"({"id":"e1","summary":"Reunião","allDay":false,)"
      R"("start":"2025-01-14T09:00:00-03:00","end":"2025-01-14T10:00:00-03:00"})";

Evento eventoDaAgenda(const QString &id, bool diaTodo, const QString &inicio)
{
    Evento e;
    e.id = id;
    e.allDay = diaTodo;
    e.start = inicio;
    e.end = inicio;
    return e;
}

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

TEST_F(AgendaDoGoogleTest, TheKeyComesFromTheTrimmedFileElseTheVariableAsItIs)
{
    const struct
    {
        const char *arquivo; // nullptr: no file
        const char *ambiente;
        std::optional<QString> chave;
    } casos[] = {
        {"K\n", nullptr, QStringLiteral("K")},
        {"  K \r\n", " k ", QStringLiteral("K")},
        {" \n\t", " k ", QStringLiteral(" k ")},
        {nullptr, " k ", QStringLiteral(" k ")},
        {nullptr, "", std::nullopt},
        {"", nullptr, std::nullopt},
        // A key that would split the header line is no key.
        {"a\nb", nullptr, std::nullopt},
        {"a\nb", "k", QStringLiteral("k")},
        {nullptr, "k\r\nX-Outro: 1", std::nullopt},
        {"a\x01"
         "b",
         nullptr,
         std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.arquivo ? c.arquivo : "(none)") + " | "
                     + (c.ambiente ? c.ambiente : "(unset)"));
        QFile::remove(home.file(QStringLiteral(".quenvar/agenda.key")));
        if (c.arquivo)
            home.write(QStringLiteral(".quenvar/agenda.key"), c.arquivo);
        if (c.ambiente)
            qputenv("AGENDA_API_KEY", c.ambiente);
        else
            qunsetenv("AGENDA_API_KEY");
        EXPECT_EQ(AgendaDoGoogle::chaveDaAPI(), c.chave);
    }
}

TEST_F(ClienteDaAgendaTest, EveryRequestCarriesTheKeyAndWithoutOneTheDayFailsQuietly)
{
    home.write(QStringLiteral(".quenvar/agenda.key"), " \n");
    qputenv("AGENDA_API_KEY", " k ");
    auto agenda = cliente();
    agenda->pedir(agora, false);
    ASSERT_TRUE(FakeAgenda::esperar([&] { return agenda->eventos(agora).has_value(); }));
    ASSERT_EQ(servico.quantos(), 1u);
    const FakeAgenda::Pedido p = servico.pedidos().at(0);
    EXPECT_EQ(p.metodo, "GET");
    EXPECT_EQ(p.alvo, "/api/events/day?date=2025-01-14");
    EXPECT_TRUE(p.cru.contains("\r\nAuthorization: Bearer  k \r\n")) << p.cru.toStdString();
    EXPECT_TRUE(agenda->buscando().isEmpty());

    // Without a key nothing leaves, nothing waits and nothing is logged; a key file made
    // afterwards works at the next ask.
    qunsetenv("AGENDA_API_KEY");
    const QString antes = log();
    const QDateTime amanha = agora.addDays(1);
    agenda->pedir(amanha, false);
    EXPECT_EQ(agenda->falha(amanha), QStringLiteral("sem chave da agenda (~/.quenvar/agenda.key)"));
    EXPECT_TRUE(agenda->buscando().isEmpty());
    EXPECT_EQ(log(), antes);
    EXPECT_FALSE(log().contains(QStringLiteral(" k ")));
    home.write(QStringLiteral(".quenvar/agenda.key"), "K\n");
    agenda->pedir(amanha, false);
    ASSERT_TRUE(FakeAgenda::esperar([&] { return !agenda->falha(amanha); }));
    EXPECT_EQ(servico.pedidos().at(1).cabecalhos.at("authorization"), "Bearer K");
    EXPECT_FALSE(log().contains(QStringLiteral("Bearer")));
}

TEST_F(ClienteDaAgendaTest, TheKeyTravelsOnlyOverHttpsOrToThisComputer)
{
    for (const QString &endereco : {QStringLiteral("http://example.com"),
                                    QStringLiteral("http://localhost:1"),
                                    QStringLiteral("ftp://127.0.0.1"),
                                    QStringLiteral("nada")}) {
        SCOPED_TRACE(endereco.toStdString());
        auto agenda = cliente(endereco);
        agenda->pedir(agora, true);
        EXPECT_TRUE(agenda->buscando().isEmpty());
        EXPECT_EQ(agenda->falha(agora),
                  QStringLiteral("sem chave da agenda (~/.quenvar/agenda.key)"));
    }
    EXPECT_EQ(servico.quantos(), 0u);
}

TEST_F(ClienteDaAgendaTest, ADayIsAskedAgainOnlyAfter300SecondsAndNeverWhileInFlight)
{
    auto agenda = cliente();
    agenda->pedir(agora, false);
    // In flight: neither an unforced nor a forced ask sends anything.
    agenda->pedir(agora, false);
    agenda->pedir(agora.addSecs(3600), true);
    EXPECT_EQ(agenda->buscando(), QSet<QString>{QStringLiteral("2025-01-14")});
    ASSERT_TRUE(FakeAgenda::esperar([&] { return agenda->buscando().isEmpty(); }));
    EXPECT_EQ(agenda->dias().value(QStringLiteral("2025-01-14")).buscadoEm, agora);

    const QDateTime buscadoEm = agora;
    agora = buscadoEm.addSecs(299);
    agenda->pedir(agora, false);
    EXPECT_TRUE(agenda->buscando().isEmpty());
    // The clock set back: still fresh.
    agora = buscadoEm.addSecs(-10);
    agenda->pedir(agora, false);
    EXPECT_TRUE(agenda->buscando().isEmpty());
    agora = buscadoEm.addSecs(300);
    agenda->pedir(agora, false);
    ASSERT_TRUE(FakeAgenda::esperar([&] { return agenda->buscando().isEmpty(); }));
    EXPECT_EQ(servico.quantos(), 2u);

    // A forced ask goes out at any age, and so does the timer's tick, for today.
    agenda->pedir(agora, true);
    ASSERT_TRUE(FakeAgenda::esperar([&] { return servico.quantos() == 3u; }));
    ASSERT_TRUE(FakeAgenda::esperar([&] { return agenda->buscando().isEmpty(); }));
    EXPECT_EQ(agenda->relogioDeRenovacao()->interval(), 300000);
    EXPECT_TRUE(agenda->relogioDeRenovacao()->isActive());
    agora = agora.addDays(1);
    QMetaObject::invokeMethod(agenda->relogioDeRenovacao(), "timeout");
    ASSERT_TRUE(FakeAgenda::esperar([&] { return servico.quantos() == 4u; }));
    EXPECT_EQ(servico.pedidos().back().alvo, "/api/events/day?date=2025-01-15");
}

TEST_F(ClienteDaAgendaTest, AFailedFetchKeepsTheEventsAndASuccessClearsTheFailure)
{
    servico.responder("/api/events/day",
                      {{200, QByteArray(R"({"events":[)") + kEventoDaAgenda + "]}"},
                       {201, "{}"},
                       {200, "{\"events\":[{\"id\":\"x\"}]}"},
                       {200, QByteArray(R"({"events":[)") + kEventoDaAgenda + "]}"}});
    auto agenda = cliente();
    const auto buscar = [&] {
        agenda->pedir(agora, true);
        EXPECT_TRUE(FakeAgenda::esperar([&] { return agenda->buscando().isEmpty(); }));
    };
    buscar();
    ASSERT_EQ(agenda->eventos(agora).value_or(QList<Evento>()).size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("agenda: 2025-01-14 — eventos: 1")));

    buscar();
    EXPECT_EQ(agenda->falha(agora), QStringLiteral("servidor respondeu 201"));
    EXPECT_EQ(agenda->eventos(agora).value_or(QList<Evento>()).size(), 1);
    EXPECT_TRUE(
        log().contains(QStringLiteral("agenda: falha em 2025-01-14 — servidor respondeu 201")));

    // An event missing its members fails the whole answer.
    buscar();
    EXPECT_EQ(agenda->falha(agora), QStringLiteral("a agenda respondeu algo que não consegui ler"));
    EXPECT_EQ(agenda->eventos(agora).value_or(QList<Evento>()).size(), 1);

    // The same events again: no log line, but a new fetch time and a rewritten cache.
    QFile::remove(AgendaDoGoogle::caminhoDoCache());
    const int linhas = log().count(QLatin1Char('\n'));
    agora = agora.addSecs(60);
    buscar();
    EXPECT_FALSE(agenda->falha(agora));
    EXPECT_EQ(log().count(QLatin1Char('\n')), linhas);
    EXPECT_EQ(agenda->dias().value(QStringLiteral("2025-01-14")).buscadoEm, agora);
    EXPECT_TRUE(QFile::exists(AgendaDoGoogle::caminhoDoCache()));
}

TEST_F(ClienteDaAgendaTest, ChangesSendTheEventObjectAndTheEscapedId)
{
    servico.responder("/api/events", {{200, R"({"event":{"id":"novo-1"}})"}});
    servico.responder("/api/events/e1", {{200, "<html>"}});
    servico.responder("/api/events/a%2Fb%23c%3Fd", {{200, ""}});
    servico.responder("/api/events/%2E%2E", {{200, ""}});
    auto agenda = cliente();
    const QDateTime dia(QDate(2025, 1, 14), QTime(23, 30));
    using Fim = std::function<void(const Result<QString> &)>;
    using FimSemValor = std::function<void(const Result<void> &)>;

    const Result<QString> criado = esperarResposta<QString>([&](Fim f) {
        agenda->criar({QStringLiteral("Foco"), dia, 1400, 40, std::nullopt}, true, f);
    });
    EXPECT_EQ(criado.valueOr(QString()), QStringLiteral("novo-1"));
    EXPECT_TRUE(esperarResposta<QString>([&](Fim f) {
                    agenda->criar(
                        {QStringLiteral("Noite"), dia, 1380, 120, QStringLiteral("c1")}, false, f);
                }).ok());
    EXPECT_TRUE(esperarResposta<void>([&](FimSemValor f) {
                    agenda->mudarHorario(QStringLiteral("e1"),
                                         {QStringLiteral("M"), dia, 570, 30, std::nullopt},
                                         false,
                                         f);
                }).ok());
    EXPECT_TRUE(esperarResposta<void>([&](FimSemValor f) {
                    agenda->mudarHorario(QStringLiteral("e1"),
                                         {QStringLiteral("M"), dia, 570, 30, std::nullopt},
                                         std::nullopt,
                                         f);
                }).ok());
    EXPECT_TRUE(esperarResposta<void>([&](FimSemValor f) {
                    agenda->apagar(QStringLiteral("e1"), QStringLiteral("c/1"), f);
                }).ok());
    EXPECT_TRUE(esperarResposta<void>([&](FimSemValor f) {
                    agenda->apagar(QStringLiteral("a/b#c?d"), std::nullopt, f);
                }).ok());
    EXPECT_TRUE(esperarResposta<void>([&](FimSemValor f) {
                    agenda->apagar(QStringLiteral(".."), std::nullopt, f);
                }).ok());

    const std::vector<FakeAgenda::Pedido> p = servico.pedidos();
    ASSERT_EQ(p.size(), 7u);
    const auto corpo = [](const FakeAgenda::Pedido &pedido) {
        return QJsonDocument::fromJson(pedido.corpo).object();
    };
    EXPECT_EQ(p[0].metodo, "POST");
    EXPECT_EQ(p[0].alvo, "/api/events");
    EXPECT_EQ(p[0].cabecalhos.at("content-type"), "application/json");
    EXPECT_EQ(p[0].cabecalhos.at("authorization"), "Bearer K");
    EXPECT_FALSE(p[0].corpo.contains('\n')) << "compact";
    EXPECT_EQ(corpo(p[0]),
              (QJsonObject{{"summary", "Foco"},
                           {"date", "2025-01-14"},
                           {"startTime", "23:20"},
                           {"endTime", "23:59"},
                           {"transparency", "transparent"}}));
    EXPECT_EQ(corpo(p[1]),
              (QJsonObject{{"summary", "Noite"},
                           {"date", "2025-01-14"},
                           {"startTime", "23:00"},
                           {"endTime", "23:59"},
                           {"calendarId", "c1"}}));
    EXPECT_EQ(p[2].metodo, "PATCH");
    EXPECT_EQ(p[2].alvo, "/api/events/e1");
    EXPECT_EQ(corpo(p[2]).value("transparency").toString(), QStringLiteral("opaque"));
    EXPECT_EQ(corpo(p[2]).value("startTime").toString(), QStringLiteral("09:30"));
    EXPECT_FALSE(corpo(p[3]).contains("transparency"));
    EXPECT_EQ(p[4].metodo, "DELETE");
    EXPECT_EQ(p[4].alvo, "/api/events/e1?calendarId=c%2F1");
    EXPECT_TRUE(p[4].corpo.isEmpty());
    EXPECT_EQ(p[5].alvo, "/api/events/a%2Fb%23c%3Fd");
    // Dot segments would name another route once removed.
    EXPECT_EQ(p[6].alvo, "/api/events/%2E%2E");
    EXPECT_EQ(AgendaDoGoogle::escapado(QStringLiteral(".")), QStringLiteral("%2E"));
    EXPECT_EQ(AgendaDoGoogle::escapado(QStringLiteral("a.b_c~d-é")),
              QStringLiteral("a.b_c~d-%C3%A9"));
}

TEST_F(ClienteDaAgendaTest, ARefusedChangeFailsWithTheServicesMessageElseTheStatus)
{
    servico.responder("/api/events",
                      {{400, R"({"message":"x"})"},
                       {500, "<html>oops</html>"},
                       {302, "{}"},
                       {200, R"({"event":{}})"}});
    auto agenda = cliente();
    using Fim = std::function<void(const Result<QString> &)>;
    const auto criar = [&] {
        return esperarResposta<QString>([&](Fim f) {
            agenda->criar({QStringLiteral("T"), agora, 600, 30, std::nullopt}, false, f);
        });
    };
    const Result<QString> recusado = criar();
    EXPECT_EQ(recusado.message(), QStringLiteral("x"));
    EXPECT_EQ(recusado.code(), AgendaDoGoogle::FalhaDaAgenda::kCodigo);
    EXPECT_EQ(criar().message(), QStringLiteral("servidor respondeu 500"));
    // No redirect is followed.
    EXPECT_EQ(criar().message(), QStringLiteral("servidor respondeu 302"));
    EXPECT_EQ(criar().message(), QStringLiteral("a agenda respondeu algo que não consegui ler"));

    // Without a key the change fails at once.
    QFile::remove(home.file(QStringLiteral(".quenvar/agenda.key")));
    std::optional<Result<void>> apagado;
    agenda->apagar(QStringLiteral("e1"), std::nullopt, [&](const Result<void> &r) { apagado = r; });
    ASSERT_TRUE(apagado);
    EXPECT_EQ(apagado->message(), QStringLiteral("sem chave da agenda (~/.quenvar/agenda.key)"));
    EXPECT_EQ(servico.quantos(), 4u);
}

TEST_F(ClienteDaAgendaTest, TheCacheKeepsThe60LatestDaysAndOneBadMemberEmptiesIt)
{
    QMap<QString, AgendaDoGoogle::Dia> dias;
    const QDateTime buscado(QDate(2024, 5, 1), QTime(13, 4, 5), QTimeZone::utc());
    for (int i = 0; i < 61; ++i) {
        const QString k = QDate(2024, 5, 1).addDays(i).toString(Qt::ISODate);
        dias.insert(
            k,
            {{eventoDaAgenda(QStringLiteral("e%1").arg(i), false, QStringLiteral("x"))}, buscado});
    }
    const QByteArray cache = AgendaDoGoogle::cacheDosDias(dias);
    EXPECT_FALSE(cache.contains('\n'));
    EXPECT_FALSE(cache.contains("\"2024-05-01\""));
    EXPECT_TRUE(cache.startsWith(
        R"({"2024-05-02":{"buscadoEm":"2024-05-01T13:04:05Z","eventos":[{"allDay":false,"end":"x","id":"e1","start":"x","summary":""}]})"));
    const QMap<QString, AgendaDoGoogle::Dia> lidos = AgendaDoGoogle::diasDoCache(cache);
    EXPECT_EQ(lidos.size(), 60);
    EXPECT_EQ(lidos.firstKey(), QStringLiteral("2024-05-02"));
    EXPECT_EQ(lidos.value(QStringLiteral("2024-06-30")), dias.value(QStringLiteral("2024-06-30")));

    for (const char *ruim : {
             R"({"2024-05-01":{"buscadoEm":"2024-05-01T13:04:05Z","eventos":[]},"2024-05-02":3})",
             R"({"2024-05-01":{"eventos":[]}})",
             R"({"2024-05-01":{"buscadoEm":"ontem","eventos":[]}})",
             R"({"2024-05-01":{"buscadoEm":"2024-05-01T13:04:05Z","eventos":[{"id":"a"}]}})",
             "[]",
             "não é json",
         }) {
        SCOPED_TRACE(ruim);
        EXPECT_TRUE(AgendaDoGoogle::diasDoCache(ruim).isEmpty());
    }

    // The client starts from the file, its fetch times included.
    home.write(QStringLiteral(".quenvar/agenda-cache.json"), cache);
    agora = buscado.addSecs(115);
    auto agenda = cliente();
    EXPECT_EQ(agenda->dias().size(), 60);
    agenda->pedir(QDateTime(QDate(2024, 6, 30), QTime(12, 0)), false);
    EXPECT_TRUE(agenda->buscando().isEmpty()) << "fetched 115 s ago";
}

TEST_F(ClienteDaAgendaTest, WritableCalendarsReplaceTheListOnlyWhenIdsOrNamesChange)
{
    const QByteArray lista
        = R"({"calendars":[{"id":"w","summary":"Trabalho","primary":true,"writable":true},)"
          R"({"id":"r","summary":"Feriados","writable":false},{"id":"s","summary":"Sem campo"},)"
          R"({"id":"p","summary":"Pessoal","writable":true}]})";
    servico.responder("/api/calendars", {{500, lista}, {200, lista}, {200, "{}"}});
    auto agenda = cliente();
    int avisos = 0;
    QObject::connect(agenda.get(), &AgendaDoGoogle::calendariosMudaram, [&] { ++avisos; });
    // Two refreshes asked in a row start one request; the status is not examined.
    agenda->renovarCalendarios();
    agenda->renovarCalendarios();
    ASSERT_TRUE(FakeAgenda::esperar([&] { return avisos == 1; }));
    EXPECT_EQ(servico.quantos(), 1u);
    ASSERT_EQ(agenda->calendariosGravaveis().size(), 2);
    EXPECT_EQ(agenda->calendariosGravaveis().at(0).id, QStringLiteral("w"));
    EXPECT_EQ(agenda->calendariosGravaveis().at(1).id, QStringLiteral("p"));

    // The same list again publishes nothing but is stored again.
    UserDefaults::remove(QStringLiteral("agendaCalendarios"));
    agenda->renovarCalendarios();
    ASSERT_TRUE(FakeAgenda::esperar(
        [&] { return UserDefaults::contains(QStringLiteral("agendaCalendarios")); }));
    EXPECT_EQ(avisos, 1);
    // A failure changes nothing, and the next refresh may start.
    agenda->renovarCalendarios();
    EXPECT_TRUE(agenda->renovandoCalendarios());
    ASSERT_TRUE(FakeAgenda::esperar([&] { return !agenda->renovandoCalendarios(); }));
    EXPECT_EQ(servico.quantos(), 3u);
    EXPECT_EQ(agenda->calendariosGravaveis().size(), 2);

    // A new client starts from the stored list.
    auto outro = cliente();
    EXPECT_EQ(outro->calendariosGravaveis(), agenda->calendariosGravaveis());
    UserDefaults::setString(QStringLiteral("agendaCalendarios"), QStringLiteral("[{\"id\":1}]"));
    EXPECT_TRUE(cliente()->calendariosGravaveis().isEmpty());
}

TEST_F(AgendaDoGoogleTest, EventsListAllDayFirstThenByStartKeepingTheServicesOrder)
{
    const QList<Evento> eventos{
        eventoDaAgenda(QStringLiteral("tarde"), false, QStringLiteral("2025-01-14T15:00:00Z")),
        eventoDaAgenda(QStringLiteral("d2"), true, QStringLiteral("2025-01-14")),
        eventoDaAgenda(QStringLiteral("cedo-a"), false, QStringLiteral("2025-01-14T09:00:00Z")),
        eventoDaAgenda(QStringLiteral("ilegivel"), false, QStringLiteral("?")),
        eventoDaAgenda(QStringLiteral("d1"), true, QStringLiteral("2025-01-13")),
        eventoDaAgenda(
            QStringLiteral("cedo-b"), false, QStringLiteral("2025-01-14T06:00:00-03:00")),
    };
    QStringList ids;
    for (const Evento &e : AgendaDoGoogle::ordenados(eventos))
        ids.append(e.id);
    EXPECT_EQ(ids, (QStringList{"d1", "d2", "ilegivel", "cedo-a", "cedo-b", "tarde"}));
}
