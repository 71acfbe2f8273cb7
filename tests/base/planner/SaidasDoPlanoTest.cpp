#include <QThreadPool>

#include "PlanoDeTeste.h"
#include "fakes/FakeAgenda.h"

namespace {

class SaidasDoPlanoTest : public PlanoDeTeste
{
protected:
    Result<void> apagado(PlanejamentoModelo &m, const QString &id)
    {
        std::optional<Result<void>> fim;
        m.apagarDaGrade(id, [&fim](const Result<void> &r) { fim = r; });
        EXPECT_TRUE(
            FakeAgenda::esperar([&] { return fim.has_value() && cliente().buscando().isEmpty(); }));
        return fim.value_or(Result<void>::failure(QStringLiteral("sem resposta")));
    }

    // Varnel's task tar-1 and the journal's tar-d, both due on the plan's day.
    void tarefasParaAdiar()
    {
        Tarefa doDiario = tarefaDoDia(QStringLiteral("tar-d"), local("2024-05-01 00:00"));
        CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                                 {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}},
                                {QStringLiteral("Diário"), {doDiario}}});
    }

    FakeAgenda servico;
};

BlocoPlanejado comEvento(BlocoPlanejado b, const QString &evento)
{
    b.naAgenda = evento;
    return b;
}

} // namespace

TEST_F(SaidasDoPlanoTest, TheConfirmationSaysWhatDeletingDoes)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00")),
                              tarefaDoDia(QStringLiteral("tar-2"), local("2024-05-01 09:00"))}}});
    PlanoDoDia plano;
    BlocoPlanejado aCriar = blocoEm(QStringLiteral("tar-1"), 540);
    aCriar.naAgenda = QString();
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Almoço")},
                   ItemDoPlano{QStringLiteral("plano-00000002"), QStringLiteral("Foco")}};
    plano.blocos
        = {aCriar,
           comEvento(blocoEm(QStringLiteral("tar-2"), 600), QStringLiteral("ev-2")),
           blocoEm(QStringLiteral("plano-00000001"), 660),
           comEvento(blocoEm(QStringLiteral("plano-00000002"), 720), QStringLiteral("ev-3"))};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    Evento meu = eventoAs(QStringLiteral("meu"), "08:00", "09:00");
    meu.selfResponseStatus = QStringLiteral("organizer");
    Evento aceito = eventoAs(QStringLiteral("aceito"), "08:00", "09:00");
    aceito.selfResponseStatus = QStringLiteral("accepted");
    naAgenda({meu, aceito, eventoAs(QStringLiteral("sem-status"), "08:00", "09:00")});

    const struct
    {
        const char *id;
        const char *frase;
    } casos[] = {
        {"evento:meu", "\"Evento meu\" será apagado da agenda do Google."},
        {"evento:aceito",
         "\"Evento aceito\" será apagado da agenda do Google. É convite de outra pessoa: some só "
         "da sua agenda."},
        {"evento:sem-status",
         "\"Evento sem-status\" será apagado da agenda do Google. É convite de outra pessoa: some "
         "só da sua agenda."},
        {"tar-1", "\"Tarefa tar-1\" sai da grade e volta para a lista."},
        {"tar-2", "\"Tarefa tar-2\" sai da agenda do Google e volta para a lista."},
        {"plano-00000001", "\"Almoço\" será apagado do plano."},
        {"plano-00000002", "\"Foco\" será apagado da agenda do Google e do plano."},
        {"plano-sumiu", "\"?\" será apagado do plano."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(m.descricaoDoApagar(QString::fromUtf8(c.id)), QString::fromUtf8(c.frase));
    }
}

TEST_F(SaidasDoPlanoTest, ARefusedDeleteChangesNothing)
{
    falarCom(servico);
    servico.responder("/api/events/ev-1", {{403, R"({"message":"não é seu"})"}});
    servico.responder("/api/events/org", {{403, R"({"message":"não é seu"})"}});
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Almoço")}};
    plano.blocos
        = {comEvento(blocoEm(QStringLiteral("plano-00000001"), 540), QStringLiteral("ev-1"))};
    plano.falhas
        = QMap<QString, QString>{{QStringLiteral("plano-00000001"), QStringLiteral("antes")}};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    naAgenda({eventoAs(QStringLiteral("org"), "11:00", "12:00")});
    m.setNaGrade(QStringLiteral("plano-00000001"));
    const PlanejamentoModelo::Estado antes = m.estado();
    const QByteArray noDisco = home.read(arquivoDoPlano);

    for (const char *id : {"plano-00000001", "evento:org"}) {
        SCOPED_TRACE(id);
        const Result<void> r = apagado(m, QString::fromUtf8(id));
        EXPECT_EQ(r.message(), QStringLiteral("não é seu"));
        EXPECT_EQ(m.estado(), antes);
        EXPECT_EQ(home.read(arquivoDoPlano), noDisco);
    }
}

TEST_F(SaidasDoPlanoTest, ADeletedEventLeavesTheDayAndTheSelectionMovesOn)
{
    falarCom(servico);
    servico.responder("/api/events/ev-1", {{200, "{}"}});
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 480), blocoEm(QStringLiteral("tar-2"), 660)};
    plano.eventosAjustados = QMap<QString, AjusteDeEvento>{
        {QStringLiteral("evento:ev-1"), AjusteDeEvento{600, 30, {}, {}}}};
    plano.falhas = QMap<QString, QString>{{QStringLiteral("evento:ev-1"), QStringLiteral("antes")}};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    Evento e = eventoAs(QStringLiteral("ev-1"), "09:00", "10:00");
    e.calendarId = QStringLiteral("t");
    naAgenda({e});
    m.setNaGrade(QStringLiteral("evento:ev-1"));
    const size_t diasAntes = servico.pedidos("GET").size();

    EXPECT_TRUE(apagado(m, QStringLiteral("evento:ev-1")));
    ASSERT_EQ(servico.pedidos("DELETE").size(), 1u);
    EXPECT_EQ(servico.pedidos("DELETE").at(0).alvo, "/api/events/ev-1?calendarId=t");
    EXPECT_TRUE(m.eventos().isEmpty());
    EXPECT_EQ(m.plano().eventosAjustados, (QMap<QString, AjusteDeEvento>{}));
    EXPECT_EQ(m.plano().falhas, (QMap<QString, QString>{}));
    EXPECT_EQ(m.naGrade(), QStringLiteral("tar-2"));
    EXPECT_EQ(planoNoDisco(), m.plano());
    EXPECT_EQ(servico.pedidos("GET").size(), diasAntes + 1);
    EXPECT_TRUE(
        log().contains(QStringLiteral("planejamento: evento \"Evento ev-1\" apagado da agenda\n")));
}

TEST_F(SaidasDoPlanoTest, ABlockInTheCalendarGoesFromTheCalendarItsEventLivesIn)
{
    falarCom(servico);
    servico.responder("/api/events/ev-1", {{200, "{}"}});
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    // Switched to the personal calendar and not synced: the event is still on "t".
    BlocoPlanejado trocado
        = comEvento(blocoEm(QStringLiteral("tar-1"), 540), QStringLiteral("ev-1"));
    trocado.calendario = QStringLiteral("p");
    trocado.calendarioSincronizado = QStringLiteral("t");
    PlanoDoDia plano;
    plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Almoço")}};
    plano.blocos = {trocado, blocoEm(QStringLiteral("plano-00000001"), 600)};
    plano.falhas = QMap<QString, QString>{{QStringLiteral("tar-1"), QStringLiteral("antes")}};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    m.setNaGrade(QStringLiteral("tar-1"));

    EXPECT_TRUE(apagado(m, QStringLiteral("tar-1")));
    ASSERT_EQ(servico.pedidos("DELETE").size(), 1u);
    EXPECT_EQ(servico.pedidos("DELETE").at(0).alvo, "/api/events/ev-1?calendarId=t");
    EXPECT_FALSE(m.bloco(QStringLiteral("tar-1")));
    EXPECT_EQ(m.plano().falhas, (QMap<QString, QString>{}));
    EXPECT_TRUE(m.tarefa(QStringLiteral("tar-1")));
    EXPECT_EQ(m.naGrade(), QStringLiteral("plano-00000001"));
    EXPECT_TRUE(
        log().contains(QStringLiteral("planejamento: \"Tarefa tar-1\" apagado da agenda\n")));

    {
        SCOPED_TRACE("a block synced to the work calendar names no calendar");
        servico.responder("/api/events/ev-2", {{200, "{}"}});
        BlocoPlanejado noTrabalho
            = comEvento(blocoEm(QStringLiteral("plano-00000001"), 600), QStringLiteral("ev-2"));
        noTrabalho.calendario = QStringLiteral("p");
        noTrabalho.calendarioSincronizado = QString();
        plano.blocos = {noTrabalho};
        PlanejamentoModelo &outro = abrirDepoisDaBusca(plano);
        EXPECT_TRUE(apagado(outro, QStringLiteral("plano-00000001")));
        EXPECT_EQ(servico.pedidos("DELETE").back().alvo, "/api/events/ev-2");
        EXPECT_TRUE(outro.plano().itens.isEmpty());
        EXPECT_TRUE(outro.plano().blocos.isEmpty());
        EXPECT_FALSE(outro.naGrade());
    }
}

TEST_F(SaidasDoPlanoTest, ABlockNeverCreatedLeavesTheGridWithoutACalendarCall)
{
    falarCom(servico);
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    BlocoPlanejado aCriar = blocoEm(QStringLiteral("tar-1"), 540);
    aCriar.naAgenda = QString();
    PlanoDoDia plano;
    plano.blocos = {aCriar};
    plano.foraDeHoje = {QStringLiteral("tar-1")};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    const size_t diasAntes = servico.pedidos("GET").size();

    EXPECT_TRUE(apagado(m, QStringLiteral("tar-1")));
    EXPECT_TRUE(servico.pedidos("DELETE").empty());
    EXPECT_TRUE(m.plano().blocos.isEmpty());
    EXPECT_EQ(m.plano().foraDeHoje, QStringList{"tar-1"});
    EXPECT_TRUE(m.tarefa(QStringLiteral("tar-1")));
    EXPECT_EQ(servico.pedidos("GET").size(), diasAntes + 1);
}

TEST_F(SaidasDoPlanoTest, APlannerClosedDuringADeleteGetsNothing)
{
    falarCom(servico);
    servico.responder("/api/events/ev-1", {{200, "{}"}});
    PlanoDoDia plano;
    plano.blocos = {comEvento(blocoEm(QStringLiteral("tar-1"), 540), QStringLiteral("ev-1"))};
    PlanejamentoModelo &m = abrirDepoisDaBusca(plano);
    bool respondeu = false;
    m.apagarDaGrade(QStringLiteral("tar-1"),
                    [&respondeu](const Result<void> &) { respondeu = true; });
    modelo.reset();

    EXPECT_TRUE(FakeAgenda::esperar([this] { return !servico.pedidos("DELETE").empty(); }));
    // The answer reaches the client, which has no model left to hand it to.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(respondeu);
}

TEST_F(SaidasDoPlanoTest, PostponingReadsTheTypedDateAndATaskLeavingTheDayLeavesTheGrid)
{
    tarefasParaAdiar();
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540), blocoEm(QStringLiteral("tar-d"), 600)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    std::vector<QString> garantidos;
    m.aoGarantirDia = [&garantidos](const Tarefa &t) { garantidos.push_back(t.id); };
    m.setAdiando(QStringLiteral("tar-1"));

    EXPECT_EQ(m.adiar(QStringLiteral("tar-1"), QStringLiteral("  xyz ")),
              QStringLiteral("Não reconhecido: “xyz”."));
    EXPECT_EQ(
        m.adiar(QStringLiteral("tar-d"), QStringLiteral(" ")),
        QStringLiteral("Tarefa do Diário vive da data — escreva o novo dia em vez de apagar."));
    EXPECT_EQ(m.adiar(QStringLiteral("tar-sumiu"), QStringLiteral("amanhã")),
              QStringLiteral("Tarefa não encontrada."));
    EXPECT_EQ(m.adiando(), QStringLiteral("tar-1"));
    EXPECT_EQ(m.plano(), plano);
    EXPECT_TRUE(garantidos.empty());

    m.setNaGrade(QStringLiteral("tar-1"));
    EXPECT_EQ(m.adiar(QStringLiteral("tar-1"), QStringLiteral(" amanhã ")), std::nullopt);
    EXPECT_EQ(CaixaDeTarefas::lido()->value(QStringLiteral("Varnel")).at(0).vence,
              local("2024-05-02 00:00"));
    EXPECT_EQ(garantidos, std::vector<QString>{"tar-1"});
    EXPECT_FALSE(m.bloco(QStringLiteral("tar-1")));
    EXPECT_EQ(planoNoDisco().blocos.size(), 1);
    EXPECT_EQ(m.naGrade(), QStringLiteral("tar-d"));
    EXPECT_FALSE(m.adiando());
    // The reload follows the store: the task is no longer among the day's.
    EXPECT_FALSE(std::any_of(m.tarefas().begin(), m.tarefas().end(), [](const Tarefa &t) {
        return t.id == QLatin1String("tar-1");
    }));
    EXPECT_TRUE(
        log().contains(QStringLiteral("planejamento: “Tarefa tar-1” adiada para amanhã\n")));
}

TEST_F(SaidasDoPlanoTest, ATaskPostponedWithinThePlansDayOrUndatedKeepsItsBlock)
{
    tarefasParaAdiar();
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540)};
    const QDateTime amanha = local("2024-05-02 00:00");
    ASSERT_TRUE(PlanosDoDia::gravar(plano, amanha));
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-02 09:00"))}}});
    PlanejamentoModelo &m = abrir(amanha);

    EXPECT_EQ(m.adiar(QStringLiteral("tar-1"), QStringLiteral("amanhã 14h")), std::nullopt);
    Tarefa salva = CaixaDeTarefas::lido()->value(QStringLiteral("Varnel")).at(0);
    EXPECT_EQ(salva.vence, local("2024-05-02 14:00"));
    EXPECT_EQ(salva.comHora, true);
    EXPECT_TRUE(m.bloco(QStringLiteral("tar-1")));

    EXPECT_EQ(m.adiar(QStringLiteral("tar-1"), QString()), std::nullopt);
    salva = CaixaDeTarefas::lido()->value(QStringLiteral("Varnel")).at(0);
    EXPECT_FALSE(salva.vence);
    EXPECT_FALSE(salva.comHora);
    EXPECT_TRUE(m.bloco(QStringLiteral("tar-1")));
    EXPECT_TRUE(
        log().contains(QStringLiteral("planejamento: “Tarefa tar-1” adiada para sem data\n")));
}

TEST_F(SaidasDoPlanoTest, ATaskGoneFromItsListBeforeTheSaveIsNotFoundAndNothingChanges)
{
    tarefasParaAdiar();
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    bool garantiu = false;
    m.aoGarantirDia = [&garantiu](const Tarefa &) { garantiu = true; };
    m.setAdiando(QStringLiteral("tar-1"));
    // Taken away behind the planner's back: its list still shows it.
    ASSERT_TRUE(CaixaDeTarefas::apagar(QStringLiteral("tar-1"), QStringLiteral("Varnel")));

    EXPECT_EQ(m.adiar(QStringLiteral("tar-1"), QStringLiteral("amanhã")),
              QStringLiteral("Tarefa não encontrada."));
    EXPECT_FALSE(garantiu);
    EXPECT_EQ(m.adiando(), QStringLiteral("tar-1"));
    EXPECT_EQ(m.plano(), plano);
    EXPECT_FALSE(log().contains(QStringLiteral("adiada para")));
}

TEST_F(SaidasDoPlanoTest, MigratingATaskToANewThreadOrAnotherProject)
{
    tarefasParaAdiar();
    escreverPlano(PlanoDoDia());
    PlanejamentoModelo &m = abrir();

    m.setMigrando(QStringLiteral("tar-1"));
    m.migrarParaProjeto(QStringLiteral("tar-1"), QStringLiteral("Varnel"));
    m.migrarParaThreadNova(QStringLiteral("tar-sumiu"));
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(m.migrando(), QStringLiteral("tar-1"));

    // A task added meanwhile shows once the action reloads the day.
    Tarefa nova = tarefaDoDia(QStringLiteral("tar-nova"), local("2024-05-01 08:00"));
    CaixaDeTarefas::gravar(
        {{QStringLiteral("Varnel"), {*m.tarefa(QStringLiteral("tar-1")), nova}}});
    m.migrarParaThreadNova(QStringLiteral("tar-1"));
    EXPECT_FALSE(m.migrando());
    EXPECT_TRUE(m.donos().contains(QStringLiteral("tar-nova")));
    EXPECT_TRUE(log().contains(
        QStringLiteral("planejamento: “Tarefa tar-1” virou thread nova em Varnel\n")));

    QStringList recebido;
    m.aoMigrarParaThread = [&recebido](const QString &p, const QString &t, const QString &pedido) {
        recebido = {p, t, pedido};
    };
    m.migrarParaThreadNova(QStringLiteral("tar-1"));
    const Tarefa t = *m.tarefa(QStringLiteral("tar-1"));
    EXPECT_EQ(
        recebido,
        (QStringList{"Varnel", "Tarefa tar-1", t.pedidoDeThread(QStringLiteral("Varnel"), true)}));

    m.setMigrando(QStringLiteral("tar-1"));
    m.migrarParaProjeto(QStringLiteral("tar-1"), QStringLiteral("Outro"));
    EXPECT_FALSE(m.migrando());
    EXPECT_EQ(m.donos().value(QStringLiteral("tar-1")), QStringLiteral("Outro"));
    EXPECT_TRUE(log().contains(QStringLiteral("planejamento: tarefa tar-1 de Varnel → Outro\n")));
    EXPECT_EQ(bipes, 2);
}
