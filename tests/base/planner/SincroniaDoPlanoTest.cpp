#include <QJsonObject>
#include <QThreadPool>

#include "PlanoDeTeste.h"
#include "fakes/FakeAgenda.h"

namespace {

using PendenciaDoPlano = PlanejamentoModelo::Pendencia;
using TipoDaPendenciaDoPlano = PlanejamentoModelo::Pendencia::Tipo;

const char *kAgendasDaSincronia
    = R"([{"id":"t","summary":"Trabalho","primary":true,"writable":true},)"
      R"({"id":"p","summary":"Agenda Pessoal","writable":true}])";

class SincroniaDoPlanoTest : public PlanoDeTeste
{
protected:
    void SetUp() override
    {
        PlanoDeTeste::SetUp();
        calendariosGravaveis(kAgendasDaSincronia);
    }

    PlanejamentoModelo::Sincronia sincronizado(PlanejamentoModelo &m)
    {
        std::optional<PlanejamentoModelo::Sincronia> fim;
        m.sincronizar([&fim](const PlanejamentoModelo::Sincronia &s) { fim = s; });
        EXPECT_TRUE(
            FakeAgenda::esperar([&] { return fim.has_value() && cliente().buscando().isEmpty(); }));
        return fim.value_or(PlanejamentoModelo::Sincronia{-1, -1});
    }

    static QJsonObject corpoDoPedido(const FakeAgenda::Pedido &p)
    {
        return QJsonDocument::fromJson(p.corpo).object();
    }

    static BlocoPlanejado noCalendario(const QString &tarefa,
                                       int inicio,
                                       int duracao,
                                       const QString &evento,
                                       std::optional<AjusteDeEvento> sincronizado)
    {
        BlocoPlanejado b = blocoEm(tarefa, inicio, duracao);
        b.naAgenda = evento;
        b.sincronizado = sincronizado;
        return b;
    }

    // A block's start and length as last sent.
    static AjusteDeEvento enviadoEm(int inicio, int duracao)
    {
        return AjusteDeEvento{inicio, duracao, std::nullopt, std::nullopt};
    }

    static BlocoPlanejado aCriar(const QString &tarefa, int inicio, int duracao)
    {
        BlocoPlanejado b = blocoEm(tarefa, inicio, duracao);
        b.naAgenda = QString();
        return b;
    }

    FakeAgenda servico;
};

} // namespace

TEST_F(SincroniaDoPlanoTest, BlocksListWhatTheSyncWouldDoInPlanOrder)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Almoço")}};

    BlocoPlanejado livre = aCriar(QStringLiteral("tar-1"), 840, 45);
    livre.livre = true;
    const BlocoPlanejado movido = noCalendario(
        QStringLiteral("plano-00000001"), 660, 90, QStringLiteral("ev-1"), enviadoEm(510, 30));
    BlocoPlanejado retitulado = noCalendario(
        QStringLiteral("tar-sumiu"), 300, 60, QStringLiteral("ev-2"), enviadoEm(300, 60));
    retitulado.alterado = true;
    BlocoPlanejado trocado = noCalendario(
        QStringLiteral("tar-troca"), 420, 60, QStringLiteral("ev-3"), enviadoEm(360, 30));
    trocado.calendarioSincronizado = QString();
    trocado.calendario = QStringLiteral("p");
    const BlocoPlanejado tarde = aCriar(QStringLiteral("tar-tarde"), 1410, 90);
    // None of these differ: plan only, in the calendar but never synced, back at its times,
    // and recorded on the work calendar with no calendar chosen.
    BlocoPlanejado semDiferenca = noCalendario(
        QStringLiteral("tar-igual"), 600, 30, QStringLiteral("ev-4"), enviadoEm(600, 30));
    semDiferenca.calendarioSincronizado = QString();
    plano.blocos = {livre,
                    movido,
                    retitulado,
                    trocado,
                    tarde,
                    blocoEm(QStringLiteral("tar-so-plano"), 500),
                    noCalendario(QStringLiteral("tar-nunca"), 520, 30, QStringLiteral("ev-5"), {}),
                    semDiferenca};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);

    const QList<PendenciaDoPlano> esperadas{
        {QStringLiteral("tar-sumiu"),
         TipoDaPendenciaDoPlano::mudar,
         QStringLiteral("?"),
         QStringLiteral("título ou livre mudou")},
        {QStringLiteral("tar-troca"),
         TipoDaPendenciaDoPlano::trocarAgenda,
         QStringLiteral("?"),
         QStringLiteral("passar da agenda de trabalho para a pessoal")},
        {QStringLiteral("plano-00000001"),
         TipoDaPendenciaDoPlano::mudar,
         QStringLiteral("Almoço"),
         QStringLiteral("de 08:30–09:00 para 11:00–12:30")},
        {QStringLiteral("tar-1"),
         TipoDaPendenciaDoPlano::criar,
         QStringLiteral("Tarefa tar-1"),
         QStringLiteral("criar 14:00–14:45 · livre")},
        {QStringLiteral("tar-tarde"),
         TipoDaPendenciaDoPlano::criar,
         QStringLiteral("?"),
         QStringLiteral("criar 23:30–25:00")},
    };
    EXPECT_EQ(m.pendencias(), esperadas);
    EXPECT_EQ(m.aSincronizar(),
              (QSet<QString>{"tar-sumiu", "tar-troca", "plano-00000001", "tar-1", "tar-tarde"}));
}

TEST_F(SincroniaDoPlanoTest, AdjustedEventsOfTheOrganiserAreSentAndInvitationsStayInThePlan)
{
    PlanoDoDia plano;
    plano.blocos = {aCriar(QStringLiteral("tar-1"), 600, 30)};
    plano.eventosAjustados = QMap<QString, AjusteDeEvento>{
        {QStringLiteral("evento:org"), AjusteDeEvento{540, 60, QStringLiteral("Novo nome"), {}}},
        {QStringLiteral("evento:tudo"), AjusteDeEvento{600, 30, QStringLiteral("Outro"), true}},
        {QStringLiteral("evento:convite"), AjusteDeEvento{480, 30, {}, {}}},
        {QStringLiteral("evento:fora-do-dia"), AjusteDeEvento{700, 30, {}, {}}},
    };
    plano.falhas = QMap<QString, QString>{{QStringLiteral("tar-1"), QStringLiteral("recusado")}};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    Evento org = eventoAs(QStringLiteral("org"), "09:00", "10:00");
    org.selfResponseStatus = QStringLiteral("organizer");
    Evento tudo = eventoAs(QStringLiteral("tudo"), "09:00", "10:00");
    tudo.selfResponseStatus = QStringLiteral("organizer");
    Evento convite = eventoAs(QStringLiteral("convite"), "13:00", "14:00");
    convite.selfResponseStatus = QStringLiteral("accepted");
    Evento igual = eventoAs(QStringLiteral("igual"), "16:00", "17:00");
    igual.selfResponseStatus = QStringLiteral("organizer");
    naAgenda({org, tudo, convite, igual});
    // Moved away and back: the adjustment equals the calendar until the next delivery.
    m.mover(QStringLiteral("evento:igual"), 1);
    m.mover(QStringLiteral("evento:igual"), -1);

    const QList<PendenciaDoPlano> esperadas{
        {QStringLiteral("evento:convite"),
         TipoDaPendenciaDoPlano::soNoPlano,
         QStringLiteral("Evento convite"),
         QStringLiteral("convite de outra pessoa: a mudança fica só no plano")},
        {QStringLiteral("evento:org"),
         TipoDaPendenciaDoPlano::mudarEvento,
         QStringLiteral("Evento org"),
         QStringLiteral("título: Novo nome")},
        {QStringLiteral("tar-1"),
         TipoDaPendenciaDoPlano::criar,
         QStringLiteral("?"),
         QStringLiteral("criar 10:00–10:30")},
        {QStringLiteral("evento:tudo"),
         TipoDaPendenciaDoPlano::mudarEvento,
         QStringLiteral("Evento tudo"),
         QStringLiteral("de 09:00–10:00 para 10:00–10:30 · título: Outro · marcar livre")},
        {QStringLiteral("evento:igual"),
         TipoDaPendenciaDoPlano::mudarEvento,
         QStringLiteral("Evento igual"),
         QStringLiteral("igual à agenda")},
    };
    EXPECT_EQ(m.pendencias(), esperadas);
    EXPECT_FALSE(m.aSincronizar().contains(QStringLiteral("evento:convite")));
    EXPECT_EQ(m.falha(QStringLiteral("tar-1")), QStringLiteral("recusado"));
    EXPECT_FALSE(m.falha(QStringLiteral("evento:org")));
}

TEST_F(SincroniaDoPlanoTest, ACreatedBlockRecordsTheEventTheServiceMade)
{
    falarCom(servico);
    servico.responder("/api/events", {{200, R"({"event":{"id":"ev-novo"}})"}});
    BlocoPlanejado livre = aCriar(QStringLiteral("plano-00000001"), 780, 45);
    livre.livre = true;
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Foco")}};
    plano.blocos = {livre};
    plano.falhas
        = QMap<QString, QString>{{QStringLiteral("plano-00000001"), QStringLiteral("velha")}};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);

    EXPECT_EQ(sincronizado(m), (PlanejamentoModelo::Sincronia{1, 0}));
    const std::vector<FakeAgenda::Pedido> criados = servico.pedidos("POST");
    ASSERT_EQ(criados.size(), 1u);
    const QJsonObject corpo = corpoDoPedido(criados.at(0));
    EXPECT_EQ(corpo.value(QLatin1String("summary")).toString(), QStringLiteral("Foco"));
    EXPECT_EQ(corpo.value(QLatin1String("startTime")).toString(), QStringLiteral("13:00"));
    EXPECT_EQ(corpo.value(QLatin1String("endTime")).toString(), QStringLiteral("13:45"));
    EXPECT_EQ(corpo.value(QLatin1String("transparency")).toString(), QStringLiteral("transparent"));
    EXPECT_FALSE(corpo.contains(QLatin1String("calendarId")));

    const BlocoPlanejado b = *m.bloco(QStringLiteral("plano-00000001"));
    EXPECT_EQ(b.naAgenda, QStringLiteral("ev-novo"));
    EXPECT_EQ(b.calendarioSincronizado, QString());
    EXPECT_EQ(b.sincronizado, (AjusteDeEvento{780, 45, {}, {}}));
    EXPECT_TRUE(m.pendencias().isEmpty());
    EXPECT_EQ(m.plano().falhas, (QMap<QString, QString>{}));
    EXPECT_EQ(home.read(arquivoDoPlano), PlanosDoDia::codificado(m.plano()));
}

TEST_F(SincroniaDoPlanoTest, ARefusedItemIsRecordedAndTheNextOnesStillGoOut)
{
    falarCom(servico);
    servico.responder("/api/events",
                      {{200, R"({"event":{"id":"ev-a"}})"},
                       {400, R"({"message":"horário inválido"})"},
                       {200, R"({"event":{"id":"ev-c"}})"}});
    PlanoDoDia plano;
    plano.blocos = {aCriar(QStringLiteral("tar-a"), 540, 30),
                    aCriar(QStringLiteral("tar-b"), 600, 30),
                    aCriar(QStringLiteral("tar-c"), 660, 30)};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    const size_t diasAntes = servico.pedidos("GET").size();

    EXPECT_EQ(sincronizado(m), (PlanejamentoModelo::Sincronia{2, 1}));
    EXPECT_EQ(servico.pedidos("POST").size(), 3u);
    EXPECT_EQ(servico.pedidos("GET").size(), diasAntes + 1);
    EXPECT_EQ(m.falha(QStringLiteral("tar-b")), QStringLiteral("horário inválido"));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-b"))->naAgenda, QString());
    EXPECT_EQ(m.bloco(QStringLiteral("tar-c"))->naAgenda, QStringLiteral("ev-c"));
    EXPECT_EQ(m.aSincronizar(), QSet<QString>{"tar-b"});
    EXPECT_TRUE(log().contains(
        QStringLiteral("planejamento: sincronia com a agenda — feitas: 2, falhas: 1\n")));
}

TEST_F(SincroniaDoPlanoTest, MovesAndOrganisersChangesGoOutAsPatches)
{
    falarCom(servico);
    servico.responder("/api/events/ev-1", {{200, "{}"}});
    servico.responder("/api/events/org", {{200, "{}"}});
    BlocoPlanejado movido = noCalendario(
        QStringLiteral("tar-1"), 600, 60, QStringLiteral("ev-1"), enviadoEm(540, 60));
    movido.alterado = true;
    movido.calendario = QStringLiteral("p");
    movido.calendarioSincronizado = QStringLiteral("p");
    PlanoDoDia plano;
    plano.blocos = {movido};
    plano.eventosAjustados = QMap<QString, AjusteDeEvento>{
        {QStringLiteral("evento:org"), AjusteDeEvento{720, 30, {}, {}}}};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    Evento org = eventoAs(QStringLiteral("org"), "11:00", "12:00");
    org.selfResponseStatus = QStringLiteral("organizer");
    org.calendarId = QStringLiteral("t");
    naAgenda({org});

    EXPECT_EQ(sincronizado(m), (PlanejamentoModelo::Sincronia{2, 0}));
    const std::vector<FakeAgenda::Pedido> mudados = servico.pedidos("PATCH");
    ASSERT_EQ(mudados.size(), 2u);
    EXPECT_EQ(mudados.at(0).alvo, "/api/events/ev-1");
    QJsonObject corpo = corpoDoPedido(mudados.at(0));
    EXPECT_EQ(corpo.value(QLatin1String("startTime")).toString(), QStringLiteral("10:00"));
    EXPECT_EQ(corpo.value(QLatin1String("calendarId")).toString(), QStringLiteral("p"));
    EXPECT_EQ(corpo.value(QLatin1String("transparency")).toString(), QStringLiteral("opaque"));
    EXPECT_EQ(mudados.at(1).alvo, "/api/events/org");
    corpo = corpoDoPedido(mudados.at(1));
    EXPECT_EQ(corpo.value(QLatin1String("summary")).toString(), QStringLiteral("Evento org"));
    EXPECT_EQ(corpo.value(QLatin1String("startTime")).toString(), QStringLiteral("12:00"));
    EXPECT_EQ(corpo.value(QLatin1String("calendarId")).toString(), QStringLiteral("t"));
    EXPECT_FALSE(corpo.contains(QLatin1String("transparency")));

    const BlocoPlanejado b = *m.bloco(QStringLiteral("tar-1"));
    EXPECT_EQ(b.sincronizado, (AjusteDeEvento{600, 60, {}, {}}));
    EXPECT_FALSE(b.alterado);
    // The refreshed day (no events here) decides when the adjustment goes.
    EXPECT_TRUE(m.plano().eventosAjustados->contains(QStringLiteral("evento:org")));
}

TEST_F(SincroniaDoPlanoTest, ACalendarSwitchCreatesAnewAndThenDeletesTheOldEvent)
{
    BlocoPlanejado trocado = noCalendario(
        QStringLiteral("tar-1"), 540, 60, QStringLiteral("ev-velho"), enviadoEm(540, 60));
    trocado.calendarioSincronizado = QStringLiteral("t");
    trocado.calendario = QStringLiteral("p");
    trocado.alterado = true;
    PlanoDoDia plano;
    plano.blocos = {trocado};

    {
        SCOPED_TRACE("the creation fails");
        falarCom(servico);
        servico.responder("/api/events", {{403, R"({"message":"sem acesso"})"}});
        PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
        EXPECT_EQ(sincronizado(m), (PlanejamentoModelo::Sincronia{0, 1}));
        EXPECT_TRUE(servico.pedidos("DELETE").empty());
        const BlocoPlanejado b = *m.bloco(QStringLiteral("tar-1"));
        EXPECT_EQ(b.naAgenda, QStringLiteral("ev-velho"));
        EXPECT_EQ(b.calendarioSincronizado, QStringLiteral("t"));
        EXPECT_EQ(m.falha(QStringLiteral("tar-1")), QStringLiteral("sem acesso"));
    }
    {
        SCOPED_TRACE("the old event's delete fails");
        servico.responder("/api/events", {{200, R"({"event":{"id":"ev-novo"}})"}});
        servico.responder("/api/events/ev-velho", {{500, R"({"message":"falhou"})"}});
        PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
        EXPECT_EQ(sincronizado(m), (PlanejamentoModelo::Sincronia{1, 0}));
        const std::vector<FakeAgenda::Pedido> apagados = servico.pedidos("DELETE");
        ASSERT_EQ(apagados.size(), 1u);
        EXPECT_EQ(apagados.at(0).alvo, "/api/events/ev-velho?calendarId=t");
        EXPECT_EQ(corpoDoPedido(servico.pedidos("POST").back())
                      .value(QLatin1String("calendarId"))
                      .toString(),
                  QStringLiteral("p"));
        const BlocoPlanejado b = *m.bloco(QStringLiteral("tar-1"));
        EXPECT_EQ(b.naAgenda, QStringLiteral("ev-novo"));
        EXPECT_EQ(b.calendarioSincronizado, QStringLiteral("p"));
        EXPECT_EQ(b.sincronizado, (AjusteDeEvento{540, 60, {}, {}}));
        EXPECT_FALSE(b.alterado);
        EXPECT_FALSE(m.falha(QStringLiteral("tar-1")));
        EXPECT_TRUE(m.pendencias().isEmpty());
        EXPECT_TRUE(log().contains(
            QStringLiteral("planejamento: não apaguei o evento antigo ev-velho — falhou\n")));
    }
}

TEST_F(SincroniaDoPlanoTest, WithoutAKeyEveryItemFailsWithTheClientsText)
{
    PlanoDoDia plano;
    plano.blocos = {
        aCriar(QStringLiteral("tar-a"), 540, 30),
        noCalendario(QStringLiteral("tar-b"), 600, 30, QStringLiteral("ev-b"), enviadoEm(570, 30))};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);

    EXPECT_EQ(sincronizado(m), (PlanejamentoModelo::Sincronia{0, 2}));
    const QString semChave = QStringLiteral("sem chave da agenda (~/.quenvar/agenda.key)");
    EXPECT_EQ(m.plano().falhas,
              (QMap<QString, QString>{{QStringLiteral("tar-a"), semChave},
                                      {QStringLiteral("tar-b"), semChave}}));
    EXPECT_EQ(planoNoDisco().falhas, m.plano().falhas);
}

TEST_F(SincroniaDoPlanoTest, APlannerClosedDuringTheSyncGetsNothing)
{
    falarCom(servico);
    servico.responder("/api/events", {{200, R"({"event":{"id":"ev-novo"}})"}});
    PlanoDoDia plano;
    plano.blocos
        = {aCriar(QStringLiteral("tar-a"), 540, 30), aCriar(QStringLiteral("tar-b"), 600, 30)};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    bool terminou = false;
    m.sincronizar([&terminou](const PlanejamentoModelo::Sincronia &) { terminou = true; });
    modelo.reset();

    EXPECT_TRUE(FakeAgenda::esperar([this] { return !servico.pedidos("POST").empty(); }));
    // The answer reaches the client, which has no model left to hand it to.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(terminou);
    EXPECT_EQ(servico.pedidos("POST").size(), 1u);
}

TEST_F(SincroniaDoPlanoTest, NothingIsSentWhileTheDayFileCannotTakeTheRecordOfIt)
{
    falarCom(servico);
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Almoço")}};
    plano.blocos = {aCriar(QStringLiteral("plano-00000001"), 720, 60)};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    // Spoiled behind the planner's back: the event would be made, its id never recorded,
    // and the next sync would make it again.
    home.write(arquivoDoPlano, "{");

    const PlanejamentoModelo::Sincronia s = sincronizado(m);
    ASSERT_TRUE(s.recusada);
    EXPECT_TRUE(
        s.recusada->startsWith(home.file(arquivoDoPlano) + QStringLiteral(" está ilegível (")));
    EXPECT_EQ(m.avisoDoArquivo(), s.recusada);
    EXPECT_TRUE(servico.pedidos("POST").empty());
    EXPECT_EQ(home.read(arquivoDoPlano), "{");
    EXPECT_EQ(m.plano(), plano);
}
