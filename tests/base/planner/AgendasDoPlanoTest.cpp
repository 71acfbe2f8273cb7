#include "PlanoDeTeste.h"
#include "fakes/FakeAgenda.h"

namespace {

const char *kTrabalhoEPessoal
    = R"([{"id":"t","summary":"Trabalho","primary":true,"writable":true},)"
      R"({"id":"p","summary":"Agenda Pessoal","writable":true}])";

class AgendasDoPlanoTest : public PlanoDeTeste
{
protected:
    PlanejamentoModelo &comBloco(const BlocoPlanejado &bloco,
                                 const char *calendarios = kTrabalhoEPessoal)
    {
        calendariosGravaveis(calendarios);
        PlanoDoDia plano;
        plano.blocos = {bloco};
        escreverPlano(plano);
        return abrir();
    }
};

} // namespace

TEST_F(AgendasDoPlanoTest, SwitchingGoesBetweenTheWorkAndThePersonalCalendar)
{
    PlanejamentoModelo &m = comBloco(blocoEm(QStringLiteral("tar-1"), 540));
    m.alternarAgenda(QStringLiteral("tar-1"));
    BlocoPlanejado b = *m.bloco(QStringLiteral("tar-1"));
    EXPECT_EQ(b.calendario, QStringLiteral("p"));
    EXPECT_EQ(b.naAgenda, QString());
    EXPECT_FALSE(b.calendarioSincronizado);
    m.alternarAgenda(QStringLiteral("tar-1"));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->calendario, QStringLiteral("t"));
    EXPECT_EQ(home.read(arquivoDoPlano), PlanosDoDia::codificado(m.plano()));
    EXPECT_EQ(bipes, 0);
}

TEST_F(AgendasDoPlanoTest, ABlockInTheCalendarRecordsWhereItsEventLivesAndComesBackToIt)
{
    const struct
    {
        const char *caso;
        std::optional<QString> calendario;
        const char *calendarios;
        std::optional<QString> depoisDeUma;
        std::optional<QString> depoisDeDuas;
        QString sincronizado;
    } casos[] = {
        {"sem calendário", std::nullopt, kTrabalhoEPessoal, QStringLiteral("p"), std::nullopt, ""},
        {"no de trabalho",
         QStringLiteral("t"),
         kTrabalhoEPessoal,
         QStringLiteral("p"),
         QStringLiteral("t"),
         "t"},
        {"no pessoal",
         QStringLiteral("p"),
         kTrabalhoEPessoal,
         QStringLiteral("t"),
         QStringLiteral("p"),
         "p"},
        {"no pessoal sem principal",
         QStringLiteral("p"),
         R"([{"id":"p","summary":"Pessoal","writable":true}])",
         std::nullopt,
         QStringLiteral("p"),
         "p"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        BlocoPlanejado bloco = blocoEm(QStringLiteral("tar-1"), 540);
        bloco.naAgenda = QStringLiteral("ev1");
        bloco.calendario = c.calendario;
        modelo.reset();
        agenda.reset();
        PlanejamentoModelo &m = comBloco(bloco, c.calendarios);
        m.alternarAgenda(QStringLiteral("tar-1"));
        EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->calendario, c.depoisDeUma);
        EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->calendarioSincronizado, c.sincronizado);
        EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->naAgenda, QStringLiteral("ev1"));
        m.alternarAgenda(QStringLiteral("tar-1"));
        EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->calendario, c.depoisDeDuas);
        EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->calendarioSincronizado, c.sincronizado);
    }
}

TEST_F(AgendasDoPlanoTest, ThePersonalCalendarIsTheFirstWhoseFoldedNameSaysPessoal)
{
    const struct
    {
        const char *calendarios;
        std::optional<QString> pessoal;
    } casos[] = {
        {R"([{"id":"a","summary":"PESSOAL"}])", QStringLiteral("a")},
        {R"([{"id":"a","summary":"Trabalho"},{"id":"b","summary":"Pessoal e família"}])",
         QStringLiteral("b")},
        {R"([{"id":"a","summary":"Minha agenda PÉSSOAL"},{"id":"b","summary":"Pessoal"}])",
         QStringLiteral("a")},
        {R"([{"id":"a","summary":"Personal"}])", std::nullopt},
        {R"([])", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.calendarios);
        calendariosGravaveis(c.calendarios);
        modelo.reset();
        agenda.reset();
        const std::optional<AgendaDoGoogle::Calendario> achado = abrir().agendaPessoal();
        EXPECT_EQ(achado ? std::optional<QString>(achado->id) : std::nullopt, c.pessoal);
    }
}

TEST_F(AgendasDoPlanoTest, WithoutAPersonalCalendarSwitchingAsksForTheListAndBeeps)
{
    home.write(QStringLiteral(".quenvar/agenda.key"), "K\n");
    FakeAgenda servico;
    servico.responder("/api/calendars", {{200, R"({"calendars":[]})"}});
    calendariosGravaveis(R"([{"id":"t","summary":"Trabalho","primary":true}])");
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540)};
    escreverPlano(plano);
    agenda = std::make_unique<AgendaDoGoogle>(
        AgendaDoGoogle::Pecas{[this] { return agora; }, servico.endereco(), {}});
    PlanejamentoModelo &m = abrir();

    m.alternarAgenda(QStringLiteral("tar-1"));
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(cliente().renovandoCalendarios());
    EXPECT_EQ(*m.bloco(QStringLiteral("tar-1")), blocoEm(QStringLiteral("tar-1"), 540));
    m.alternarAgenda(QStringLiteral("sem-bloco"));
    EXPECT_EQ(bipes, 2);
    EXPECT_TRUE(FakeAgenda::esperar(
        [this] { return !cliente().renovandoCalendarios() && cliente().buscando().isEmpty(); }));
}

TEST_F(AgendasDoPlanoTest, TheLaunchFlagTogglesUntilTheEventExists)
{
    BlocoPlanejado bloco = blocoEm(QStringLiteral("tar-1"), 540);
    bloco.naAgenda = QString();
    PlanoDoDia plano;
    BlocoPlanejado lancado = blocoEm(QStringLiteral("tar-2"), 600);
    lancado.naAgenda = QStringLiteral("ev2");
    plano.blocos = {bloco, lancado};
    plano.falhas = QMap<QString, QString>{{QStringLiteral("tar-1"), QStringLiteral("recusado")},
                                          {QStringLiteral("tar-2"), QStringLiteral("outra")}};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();

    m.alternarLancamento(QStringLiteral("tar-1"));
    EXPECT_FALSE(m.bloco(QStringLiteral("tar-1"))->naAgenda);
    EXPECT_EQ(m.plano().falhas->keys(), QStringList{"tar-2"});
    m.alternarLancamento(QStringLiteral("tar-1"));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->naAgenda, QString());
    EXPECT_EQ(m.plano().falhas->keys(), QStringList{"tar-2"});
    EXPECT_EQ(home.read(arquivoDoPlano), PlanosDoDia::codificado(m.plano()));

    m.alternarLancamento(QStringLiteral("tar-2"));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-2"))->naAgenda, QStringLiteral("ev2"));
    EXPECT_EQ(bipes, 1);
    m.alternarLancamento(QStringLiteral("sem-bloco"));
    EXPECT_EQ(bipes, 1);
}

TEST_F(AgendasDoPlanoTest, ANewEventIsAPlanItemWhoseBlockWaitsForTheSync)
{
    PlanejamentoModelo &m = comBloco(blocoEm(QStringLiteral("tar-1"), 540));
    const struct
    {
        int inicio;
        int duracao;
        bool livre;
        int gravada;
    } casos[] = {{1400, 90, false, 40}, {600, 10, true, 15}, {1430, 60, false, 15}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio);
        RascunhoDeEvento r;
        r.titulo = QStringLiteral("Foco");
        r.inicio = c.inicio;
        r.duracao = c.duracao;
        r.livre = c.livre;
        r.calendario = QStringLiteral("p");
        m.cadastrar(r);
        const BlocoPlanejado b = m.plano().blocos.last();
        EXPECT_EQ(b.inicio, c.inicio);
        EXPECT_EQ(b.duracao, c.gravada);
        EXPECT_EQ(b.naAgenda, QString());
        EXPECT_EQ(b.calendario, QStringLiteral("p"));
        EXPECT_EQ(b.livre, c.livre ? std::optional<bool>(true) : std::nullopt);
        EXPECT_FALSE(b.sincronizado || b.calendarioSincronizado || b.privado || b.alterado);
        EXPECT_EQ(m.plano().itens.last(), (ItemDoPlano{b.tarefa, QStringLiteral("Foco")}));
        EXPECT_EQ(m.naGrade(), b.tarefa);
        EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::grade);
    }
    EXPECT_EQ(m.plano().blocos.first().tarefa, QStringLiteral("tar-1"));
    EXPECT_EQ(home.read(arquivoDoPlano), PlanosDoDia::codificado(m.plano()));
    EXPECT_TRUE(log().contains(
        QStringLiteral("planejamento: evento \"Foco\" no plano às 23:20, a sincronizar")));
    EXPECT_TRUE(log().contains(QStringLiteral("no plano às 10:00, a sincronizar")));
}

TEST_F(AgendasDoPlanoTest, CalendarNamesCompleteTheSentenceOfTheDifferencesList)
{
    calendariosGravaveis(R"([{"id":"t","summary":"Trabalho","primary":true},)"
                         R"({"id":"p","summary":"Pessoal"},{"id":"x","summary":"Clube"}])");
    PlanejamentoModelo &m = abrir();
    EXPECT_EQ(m.agendaDeTrabalho(), QStringLiteral("t"));
    EXPECT_EQ(m.nomeDaAgenda(std::nullopt), QStringLiteral("de trabalho"));
    EXPECT_EQ(m.nomeDaAgenda(QString()), QStringLiteral("de trabalho"));
    EXPECT_EQ(m.nomeDaAgenda(QStringLiteral("t")), QStringLiteral("de trabalho"));
    EXPECT_EQ(m.nomeDaAgenda(QStringLiteral("p")), QStringLiteral("pessoal"));
    EXPECT_EQ(m.nomeDaAgenda(QStringLiteral("x")), QStringLiteral("Clube"));
    EXPECT_EQ(m.nomeDaAgenda(QStringLiteral("sumiu")), QStringLiteral("sumiu"));
}
