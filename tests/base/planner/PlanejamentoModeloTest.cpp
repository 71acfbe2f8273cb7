#include "base/planner/PlanejamentoModelo.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "PlanoDeTeste.h"
#include "base/planner/TarefasDoPlano.h"
#include "support/AmbienteDoPlanoDeTeste.h"

namespace {

class PlanejamentoModeloTest : public PlanoDeTeste
{
};

QStringList idsDasEntradas(const QList<PlanejamentoModelo::Entrada> &linhas)
{
    QStringList ids;
    for (const PlanejamentoModelo::Entrada &e : linhas)
        ids << e.id;
    return ids;
}

QStringList idsDosEventosDoPlano(const QList<AgendaDoGoogle::Evento> &eventos)
{
    QStringList ids;
    for (const AgendaDoGoogle::Evento &e : eventos)
        ids << e.id;
    return ids;
}

// The real store, counting how often the day's tasks are read.
class TarefasContadas final : public TarefasDoPlano
{
public:
    std::optional<QString> assinatura() const override { return m_caixa->assinatura(); }
    std::optional<CaixaDeTarefas::Mapa> lido() const override { return m_caixa->lido(); }
    TarefasDoDia::Resultado montar(const QDateTime &dia, bool comConcluidas) const override
    {
        ++leituras;
        return m_caixa->montar(dia, comConcluidas);
    }

    mutable int leituras = 0;

private:
    std::shared_ptr<TarefasDoPlano> m_caixa = TarefasDoPlano::daCaixa();
};

} // namespace

TEST_F(PlanejamentoModeloTest, ItPlansTheLocalDayOfTheMomentAndFollowsTheClientsDays)
{
    naAgenda({eventoAs("a", "09:00", "10:00")});
    PlanejamentoModelo &m = abrir(local("2024-05-01 15:20"));
    EXPECT_EQ(m.dia(), local("2024-05-01 00:00"));
    EXPECT_EQ(idsDosEventosDoPlano(m.eventos()), QStringList{"a"});

    naAgenda({eventoAs("a", "09:00", "10:00"), eventoAs("b", "11:00", "12:00")});
    EXPECT_EQ(idsDosEventosDoPlano(m.eventos()), (QStringList{"a", "b"}));
    naAgenda({eventoAs("c", "09:00", "10:00")}, QStringLiteral("2024-05-02"));
    EXPECT_EQ(idsDosEventosDoPlano(m.eventos()), (QStringList{"a", "b"}));

    // A delivery queued for a planner that closed meanwhile reaches nothing.
    cliente().receber(QStringLiteral("2024-05-01"), {});
    modelo.reset();
    QCoreApplication::processEvents();
}

TEST_F(PlanejamentoModeloTest, ADayFileThatHoldsNoPlanIsShownEmptyAndNeverWrittenOverByAnyRoad)
{
    struct Defeito
    {
        const char *nome;
        QByteArray bytes; // empty: a folder where the file should be, so reading it fails
        QString falha;
    };
    const QList<Defeito> defeitos{
        {"not JSON",
         R"({"blocos":[],"itens":[],"foraDeHoje":[],})",
         QStringLiteral("na linha 1, coluna ")},
        {"not a plan", R"({"blocos":{},"itens":[],"foraDeHoje":[]})", QStringLiteral("forma")},
        {"not readable", {}, QString()},
    };
    struct Caminho
    {
        const char *nome;
        std::function<void(PlanejamentoModelo &)> fazer;
    };
    const QList<Caminho> caminhos{
        {"opening, the calendar delivering the day",
         [this](PlanejamentoModelo &) { naAgenda({eventoAs("ev-1", "09:00", "10:00")}); }},
        {"placing an item", [](PlanejamentoModelo &m) { m.colocar(QStringLiteral("tar-1"), 600); }},
        {"creating an item", [](PlanejamentoModelo &m) { m.criarItem(QStringLiteral("novo")); }},
        {"resetting", [](PlanejamentoModelo &m) { m.resetar(); }},
        {"postponing a task off the day",
         [](PlanejamentoModelo &m) {
             EXPECT_EQ(m.adiar(QStringLiteral("tar-1"), QStringLiteral("amanhã")),
                       m.avisoDoArquivo());
         }},
        {"deleting an event from the grid",
         [this](PlanejamentoModelo &m) {
             naAgenda({eventoAs("ev-1", "09:00", "10:00")});
             std::optional<QString> erro;
             m.apagarDaGrade(QStringLiteral("evento:ev-1"),
                             [&erro](const Result<void> &r) { erro = r.message(); });
             EXPECT_EQ(erro, m.avisoDoArquivo());
         }},
        {"syncing",
         [](PlanejamentoModelo &m) {
             std::optional<PlanejamentoModelo::Sincronia> feita;
             m.sincronizar([&feita](const PlanejamentoModelo::Sincronia &s) { feita = s; });
             ASSERT_TRUE(feita);
             EXPECT_EQ(feita->recusada, m.avisoDoArquivo());
         }},
    };
    const QString caminho = home.file(arquivoDoPlano);
    for (const Defeito &d : defeitos) {
        for (const Caminho &c : caminhos) {
            SCOPED_TRACE(std::string(d.nome) + ", " + c.nome);
            QDir(caminho).removeRecursively();
            QFile::remove(caminho);
            if (d.bytes.isEmpty())
                ASSERT_TRUE(QDir().mkpath(caminho));
            else
                home.write(arquivoDoPlano, d.bytes);
            CaixaDeTarefas::gravar(
                {{QStringLiteral("Varnel"),
                  {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
            PlanejamentoModelo &m = abrir();
            c.fazer(m);
            QCoreApplication::processEvents();

            EXPECT_EQ(m.plano(), PlanoDoDia());
            ASSERT_TRUE(m.avisoDoArquivo().has_value());
            EXPECT_TRUE(
                m.avisoDoArquivo()->startsWith(caminho + QStringLiteral(" está ilegível (")))
                << m.avisoDoArquivo()->toStdString();
            EXPECT_TRUE(m.avisoDoArquivo()->contains(d.falha));
            if (d.bytes.isEmpty())
                EXPECT_TRUE(QFileInfo(caminho).isDir());
            else
                EXPECT_EQ(home.read(arquivoDoPlano), d.bytes);
            EXPECT_EQ(QDir(home.file(QStringLiteral(".quenvar/planejamento")))
                          .entryList(QDir::Files)
                          .size(),
                      d.bytes.isEmpty() ? 0 : 1);
            // The task was not moved to another day behind the plan's back.
            EXPECT_EQ(CaixaDeTarefas::lido()->value(QStringLiteral("Varnel")).at(0).vence,
                      local("2024-05-01 09:00"));
        }
    }
    // Logged once for each fault, however many roads met it.
    EXPECT_EQ(log().count(QStringLiteral("planejamento: arquivo ilegível — não gravei por cima (")
                          + caminho),
              3);
}

TEST_F(PlanejamentoModeloTest, ADayFileThatReadsAgainIsTakenBeforeAnyChangeIsWritten)
{
    home.write(arquivoDoPlano, R"({"blocos":[{"tarefa":"tar-1","inicio":540}],"itens":[],)");
    PlanejamentoModelo &m = abrir();
    m.colocar(QStringLiteral("tar-2"), 600);
    EXPECT_EQ(bipes, 1);

    // Mended outside while the window is open: the next change does not go over it.
    PlanoDoDia noDisco;
    noDisco.blocos = {blocoEm(QStringLiteral("tar-1"), 540)};
    home.write(arquivoDoPlano, PlanosDoDia::codificado(noDisco));
    m.colocar(QStringLiteral("tar-2"), 600);
    EXPECT_EQ(m.plano(), noDisco);
    EXPECT_FALSE(m.avisoDoArquivo());
    m.colocar(QStringLiteral("tar-2"), 600);
    EXPECT_EQ(planoNoDisco().blocos.size(), 2);

    // So is a file mended while nothing is done: the periodic check takes it.
    home.write(arquivoDoPlano, "[1]");
    PlanejamentoModelo &outro = abrir();
    ASSERT_TRUE(outro.avisoDoArquivo());
    home.write(arquivoDoPlano, PlanosDoDia::codificado(noDisco));
    outro.relerPlanoIlegivel();
    EXPECT_EQ(outro.plano(), noDisco);
    EXPECT_FALSE(outro.avisoDoArquivo());
}

TEST_F(PlanejamentoModeloTest, TheEarlierBlockArrayIsReadAndReplacedByAPlanObject)
{
    home.write(
        arquivoDoPlano,
        R"([{"tarefa":"a","inicio":600,"duracao":30},{"tarefa":"b","inicio":540,"duracao":60}])");
    PlanejamentoModelo &m = abrir();
    ASSERT_EQ(m.plano().blocos.size(), 2);
    EXPECT_EQ(m.plano().blocos[1].duracao, 60);

    m.mover(QStringLiteral("a"), 1);
    EXPECT_TRUE(home.read(arquivoDoPlano).startsWith("{"));
    EXPECT_EQ(planoNoDisco().blocos[1].inicio, 630);
    EXPECT_FALSE(log().contains(QStringLiteral("ilegível")));
}

TEST_F(PlanejamentoModeloTest, AFailedWriteIsLoggedOnceUntilAWriteSucceedsAndTheChangeStays)
{
    // A file where the folder should be: no plan file can be written.
    home.write(QStringLiteral(".quenvar/planejamento"), "x");
    PlanejamentoModelo &m = abrir();
    m.colocar(QStringLiteral("tar-1"), 540);
    m.colocar(QStringLiteral("tar-2"), 600);
    EXPECT_EQ(m.plano().blocos.size(), 2);
    EXPECT_EQ(log().count(QStringLiteral("planejamento: não consegui gravar 2024-05-01.json (")),
              1);

    QFile::remove(home.file(QStringLiteral(".quenvar/planejamento")));
    m.colocar(QStringLiteral("tar-3"), 660);
    EXPECT_EQ(planoNoDisco().blocos.size(), 3);

    QDir(home.file(QStringLiteral(".quenvar/planejamento"))).removeRecursively();
    home.write(QStringLiteral(".quenvar/planejamento"), "x");
    m.colocar(QStringLiteral("tar-4"), 690);
    EXPECT_EQ(log().count(QStringLiteral("não consegui gravar")), 2);
}

TEST_F(PlanejamentoModeloTest, EventTimesInMinutesOfThePlansDay)
{
    PlanoDoDia plano;
    plano.eventosAjustados = QMap<QString, AjusteDeEvento>{
        {QStringLiteral("evento:ajustado"), AjusteDeEvento{700, 20, std::nullopt, std::nullopt}}};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    const struct
    {
        const char *inicio;
        const char *fim;
        std::optional<PlanejamentoModelo::Horario> horario;
    } casos[] = {
        {"2024-05-01T09:00:00-03:00", "2024-05-01T09:05:00-03:00", {{540, 555}}},
        {"2024-04-30T23:00:00-03:00", "2024-05-01T01:00:00-03:00", {{0, 60}}},
        {"2024-05-01T22:00:00-03:00", "2024-05-02T02:00:00-03:00", {{1320, 1440}}},
        {"2024-05-01T12:00:00Z", "2024-05-01T13:30:00Z", {{540, 630}}},
        {"2024-05-01", "2024-05-02", {{0, 1440}}},
        {"2024-05-01T09:00:00-03:00", "amanhã", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio);
        Evento e = eventoAs(QStringLiteral("x"), "00:00", "00:00");
        e.start = QString::fromLatin1(c.inicio);
        e.end = QString::fromLatin1(c.fim);
        EXPECT_EQ(m.horario(e), c.horario);
    }
    // The plan's adjustment wins over the calendar's times.
    EXPECT_EQ(m.horario(eventoAs(QStringLiteral("ajustado"), "09:00", "10:00")),
              (PlanejamentoModelo::Horario{700, 720}));
}

TEST_F(PlanejamentoModeloTest, TaskRowsShowTheirTimeAndRecurrenceAndLeaveSectionRowsOut)
{
    Tarefa comHora = tarefaDoDia(QStringLiteral("tar-hora"), local("2024-05-01 14:05"));
    comHora.comHora = true;
    Tarefa atrasada = tarefaDoDia(QStringLiteral("tar-atrasada"), local("2024-04-28 08:30"));
    atrasada.comHora = true;
    Tarefa semHora = tarefaDoDia(QStringLiteral("tar-sem-hora"), local("2024-05-01 00:00"));
    Tarefa repetida = tarefaDoDia(QStringLiteral("tar-repete"), local("2024-05-01 00:00"));
    repetida.repeticaoTipo = QStringLiteral("relative");
    repetida.repeticaoPadrao = Repeticao::Padrao::dias(1).json();
    Tarefa secao = tarefaDoDia(QStringLiteral("tar-secao"), local("2024-05-01 00:00"));
    secao.tipo = Tarefa::Tipo::cabecalho;
    CaixaDeTarefas::gravar(
        {{QStringLiteral("Varnel"), {comHora, atrasada, semHora, repetida, secao}}});
    PlanoDoDia plano;
    plano.itens = {{QStringLiteral("plano-00000001"), QStringLiteral("Ler")}};
    escreverPlano(plano);

    PlanejamentoModelo &m = abrir();
    QHash<QString, PlanejamentoModelo::Entrada> porId;
    for (const PlanejamentoModelo::Entrada &e : m.paraHoje())
        porId.insert(e.id, e);
    EXPECT_FALSE(porId.contains(QStringLiteral("tar-secao")));
    EXPECT_EQ(porId.size(), 5);
    EXPECT_EQ(porId.value(QStringLiteral("tar-hora")).hora, QStringLiteral("14:05"));
    EXPECT_EQ(porId.value(QStringLiteral("tar-hora")).dono, QStringLiteral("Varnel"));
    EXPECT_EQ(porId.value(QStringLiteral("tar-atrasada")).hora, QStringLiteral("28/04 08:30"));
    EXPECT_FALSE(porId.value(QStringLiteral("tar-sem-hora")).hora);
    EXPECT_EQ(porId.value(QStringLiteral("tar-repete")).repeticao,
              (Repeticao{Repeticao::Tipo::relativa, Repeticao::Padrao::dias(1)}.descricaoNaTela()));
    EXPECT_EQ(porId.value(QStringLiteral("plano-00000001")),
              (PlanejamentoModelo::Entrada{
                  QStringLiteral("plano-00000001"), QStringLiteral("Ler"), {}, {}, {}}));
    EXPECT_EQ(idsDasEntradas(m.paraHoje()).last(), QStringLiteral("plano-00000001"));
    EXPECT_FALSE(m.evento(QStringLiteral("tar-secao")));
}

TEST_F(PlanejamentoModeloTest, TheNotTodayListAndTheEventListsLeaveOutWhatIsSetAside)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    Evento diaTodo = eventoAs(QStringLiteral("feriado"), "00:00", "00:00");
    diaTodo.allDay = true;
    diaTodo.start = QStringLiteral("2024-05-01");
    diaTodo.end = QStringLiteral("2024-05-02");
    Evento semHora = eventoAs(QStringLiteral("sem-hora"), "00:00", "00:00");
    semHora.start = QStringLiteral("logo");
    PlanoDoDia plano;
    plano.foraDeHoje = {QStringLiteral("evento:reuniao"),
                        QStringLiteral("tar-1"),
                        QStringLiteral("evento:sem-hora"),
                        QStringLiteral("evento:sumiu"),
                        QStringLiteral("evento:feriado")};
    BlocoPlanejado lancado = blocoEm(QStringLiteral("plano-1"), 600);
    lancado.naAgenda = QStringLiteral("criado");
    BlocoPlanejado aLancar = blocoEm(QStringLiteral("plano-2"), 660);
    aLancar.naAgenda = QString();
    plano.blocos = {lancado, aLancar};
    escreverPlano(plano);
    naAgenda({diaTodo,
              eventoAs(QStringLiteral("reuniao"), "09:30", "10:00"),
              semHora,
              eventoAs(QStringLiteral("criado"), "10:00", "10:30"),
              eventoAs(QStringLiteral("solto"), "11:00", "11:30")});

    PlanejamentoModelo &m = abrir();
    QStringList titulos;
    for (const PlanejamentoModelo::Entrada &e : m.foraDeHoje())
        titulos << e.titulo;
    EXPECT_EQ(titulos,
              (QStringList{
                  "09:30 · Evento reuniao", "Tarefa tar-1", "Evento sem-hora", "Evento feriado"}));
    EXPECT_TRUE(m.paraHoje().isEmpty());
    // A block sent to the calendar stands in for its event; one still to send hides nothing.
    EXPECT_EQ(idsDosEventosDoPlano(m.eventosComHora()), (QStringList{"solto"}));
    EXPECT_TRUE(m.eventosDoDiaInteiro().isEmpty());
    plano.foraDeHoje.removeAll(QStringLiteral("evento:feriado"));
    modelo.reset();
    escreverPlano(plano);
    EXPECT_EQ(idsDosEventosDoPlano(abrir().eventosDoDiaInteiro()), (QStringList{"feriado"}));
}

TEST_F(PlanejamentoModeloTest, GridOrderAndWhereGridNavigationStarts)
{
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-b"), 660),
                    blocoEm(QStringLiteral("plano-a"), 540),
                    blocoEm(QStringLiteral("tar-a"), 540)};
    escreverPlano(plano);
    naAgenda({eventoAs(QStringLiteral("z"), "09:00", "09:30"),
              eventoAs(QStringLiteral("m"), "10:00", "11:00")});
    PlanejamentoModelo &m = abrir();
    EXPECT_EQ(m.naOrdemDaGrade(),
              (QStringList{"evento:z", "plano-a", "tar-a", "evento:m", "tar-b"}));

    const struct
    {
        const char *agora;
        const char *inicio;
    } casos[] = {
        {"2024-05-01 10:10", "tar-b"},
        {"2024-05-01 09:00", "evento:z"},
        {"2024-05-01 10:00", "evento:m"},
        {"2024-05-01 12:00", "tar-b"},
        {"2024-05-02 10:10", "evento:z"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.agora);
        agora = local(c.agora);
        EXPECT_EQ(m.pontoDePartidaNaGrade(), QString::fromLatin1(c.inicio));
    }
}

TEST_F(PlanejamentoModeloTest, ASelectedRowSurvivesAReloadWhileItIsStillAmongTheRows)
{
    const Tarefa a = tarefaDoDia(QStringLiteral("tar-a"), local("2024-05-01 09:00"));
    const Tarefa b = tarefaDoDia(QStringLiteral("tar-b"), local("2024-05-01 10:00"));
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {a, b}}});
    PlanoDoDia plano;
    plano.foraDeHoje = {QStringLiteral("tar-b")};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    EXPECT_EQ(m.naLista(), QStringLiteral("tar-a"));

    m.setNaLista(QStringLiteral("tar-b"));
    m.recarregar();
    EXPECT_EQ(m.naLista(), QStringLiteral("tar-b"));

    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {a}}});
    m.recarregar();
    EXPECT_EQ(m.naLista(), QStringLiteral("tar-a"));
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {}}});
    m.recarregar();
    EXPECT_FALSE(m.naLista());
}

TEST_F(PlanejamentoModeloTest, TasksAreFoundByIdAmongTheDaysAfterEveryReloadThenInTheWholeStore)
{
    const auto comTitulo = [](Tarefa t, const QString &titulo) {
        t.titulo = titulo;
        return t;
    };
    const Tarefa a = tarefaDoDia(QStringLiteral("tar-a"), local("2024-05-01 09:00"));
    const Tarefa b = tarefaDoDia(QStringLiteral("tar-b"), local("2024-05-01 10:00"));
    // Due on another day: not among the day's rows, still in the store.
    const Tarefa c = tarefaDoDia(QStringLiteral("tar-c"), local("2024-06-10 10:00"));
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {a, b, c}}});
    PlanejamentoModelo &m = abrir();
    ASSERT_TRUE(m.tarefaDoDia(QStringLiteral("tar-b")));
    EXPECT_EQ(m.tarefaDoDia(QStringLiteral("tar-b"))->titulo, QStringLiteral("Tarefa tar-b"));
    EXPECT_FALSE(m.tarefaDoDia(QStringLiteral("tar-c")));
    ASSERT_TRUE(m.tarefa(QStringLiteral("tar-c")));
    EXPECT_EQ(m.tarefa(QStringLiteral("tar-c"))->titulo, QStringLiteral("Tarefa tar-c"));
    EXPECT_FALSE(m.tarefa(QStringLiteral("nenhuma")));

    // The rows move, one goes, one comes and one is renamed: each id names its own task still.
    const Tarefa d = tarefaDoDia(QStringLiteral("tar-d"), local("2024-05-01 08:00"));
    CaixaDeTarefas::gravar(
        {{QStringLiteral("Varnel"), {d, comTitulo(b, QStringLiteral("B nova")), c}}});
    m.recarregar();
    EXPECT_FALSE(m.tarefaDoDia(QStringLiteral("tar-a")));
    EXPECT_FALSE(m.tarefa(QStringLiteral("tar-a")));
    ASSERT_TRUE(m.tarefaDoDia(QStringLiteral("tar-b")));
    EXPECT_EQ(m.tarefaDoDia(QStringLiteral("tar-b"))->titulo, QStringLiteral("B nova"));
    EXPECT_EQ(m.tarefa(QStringLiteral("tar-b"))->titulo, QStringLiteral("B nova"));
    ASSERT_TRUE(m.tarefaDoDia(QStringLiteral("tar-d")));
    EXPECT_EQ(m.tarefaDoDia(QStringLiteral("tar-d"))->id, QStringLiteral("tar-d"));
}

TEST_F(PlanejamentoModeloTest, TheClockReloadsOnlyWhenTheTaskFileChanged)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-a"), local("2024-05-01 09:00"))}}});
    auto tarefas = std::make_shared<TarefasContadas>();
    PlanejamentoModelo m(local("2024-05-01 08:00"),
                         PlanejamentoModelo::Pecas{
                             &cliente(),
                             tarefas,
                             std::make_shared<AmbienteDoPlanoDeTeste>(
                                 AmbienteDoPlanoDeTeste::Ganchos{[this] { return agora; }, {}})});
    EXPECT_EQ(tarefas->leituras, 1);
    EXPECT_FALSE(m.relogio());
    m.ligarRelogio();
    ASSERT_TRUE(m.relogio());
    EXPECT_EQ(m.relogio()->interval(), 1500);
    EXPECT_TRUE(m.relogio()->isActive());

    QMetaObject::invokeMethod(m.relogio(), "timeout");
    EXPECT_EQ(tarefas->leituras, 1);

    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-a"), local("2024-05-01 09:00")),
                              tarefaDoDia(QStringLiteral("tar-b"), local("2024-05-01 10:00"))}}});
    QMetaObject::invokeMethod(m.relogio(), "timeout");
    EXPECT_EQ(tarefas->leituras, 2);
    EXPECT_EQ(m.tarefas().size(), 2);
    QMetaObject::invokeMethod(m.relogio(), "timeout");
    EXPECT_EQ(tarefas->leituras, 2);

    m.desligarRelogio();
    EXPECT_FALSE(m.relogio());
}

TEST_F(PlanejamentoModeloTest, AnAdjustmentTheCalendarAlreadyShowsIsDroppedAndTheFileWritten)
{
    PlanoDoDia plano;
    plano.eventosAjustados = QMap<QString, AjusteDeEvento>{
        {QStringLiteral("evento:a"), AjusteDeEvento{600, 60, QStringLiteral("Novo"), true}},
        {QStringLiteral("evento:b"), AjusteDeEvento{600, 30, std::nullopt, std::nullopt}},
        {QStringLiteral("evento:fora"), AjusteDeEvento{0, 15, std::nullopt, std::nullopt}}};
    escreverPlano(plano);
    naAgenda({eventoAs(QStringLiteral("a"), "09:00", "10:00"),
              eventoAs(QStringLiteral("b"), "09:00", "10:00")});
    PlanejamentoModelo &m = abrir();
    EXPECT_EQ(m.plano().eventosAjustados->size(), 3);

    Evento a = eventoAs(QStringLiteral("a"), "10:00", "11:00");
    a.summary = QStringLiteral("Novo");
    a.transparency = QStringLiteral("transparent");
    naAgenda({a, eventoAs(QStringLiteral("b"), "10:00", "11:00")});
    EXPECT_EQ(m.plano().eventosAjustados->keys(), (QStringList{"evento:b", "evento:fora"}));
    EXPECT_EQ(planoNoDisco().eventosAjustados->keys(), (QStringList{"evento:b", "evento:fora"}));
}

// The rows are read again whenever what they are made of changes, whichever change comes after
// the rows were asked for: a task's title and list, an item of the plan, a row set aside.
TEST_F(PlanejamentoModeloTest, TheRowsFollowEveryChangeOfTheTasksAndThePlan)
{
    Tarefa a = tarefaDoDia(QStringLiteral("tar-a"), local("2024-05-01 09:00"));
    const Tarefa b = tarefaDoDia(QStringLiteral("tar-b"), local("2024-05-01 10:00"));
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {a, b}}});
    PlanejamentoModelo &m = abrir();
    const auto linhas = [](const QList<PlanejamentoModelo::Entrada> &entradas) {
        QStringList t;
        for (const PlanejamentoModelo::Entrada &e : entradas)
            t << e.id + QLatin1Char('=') + e.titulo + QLatin1Char('@') + e.dono.value_or(QString());
        t.sort();
        return t;
    };
    EXPECT_EQ(linhas(m.paraHoje()),
              (QStringList{"tar-a=Tarefa tar-a@Varnel", "tar-b=Tarefa tar-b@Varnel"}));

    a.titulo = QStringLiteral("outro título");
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {b}}, {QStringLiteral("Casa"), {a}}});
    m.recarregar();
    EXPECT_EQ(linhas(m.paraHoje()),
              (QStringList{"tar-a=outro título@Casa", "tar-b=Tarefa tar-b@Varnel"}));

    m.criarItem(QStringLiteral("Ler"));
    ASSERT_EQ(m.paraHoje().size(), 3);
    EXPECT_EQ(m.paraHoje().last().titulo, QStringLiteral("Ler"));
    const QString item = m.paraHoje().last().id;

    m.alternarForaDeHoje(QStringLiteral("tar-b"));
    QStringList hoje = idsDasEntradas(m.paraHoje());
    hoje.sort();
    EXPECT_EQ(hoje, (QStringList{item, "tar-a"}));
    EXPECT_EQ(idsDasEntradas(m.foraDeHoje()), QStringList{"tar-b"});
}
