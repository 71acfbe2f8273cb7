#include <QRegularExpression>

#include "PlanoDeTeste.h"

namespace {

class EdicoesDoPlanoTest : public PlanoDeTeste
{
protected:
    // A model over a plan with these blocks (and their items when they are plan-only).
    PlanejamentoModelo &comBlocos(const QList<BlocoPlanejado> &blocos)
    {
        PlanoDoDia plano;
        plano.blocos = blocos;
        for (const BlocoPlanejado &b : blocos) {
            if (b.tarefa.startsWith(QStringLiteral("plano-")))
                plano.itens.append({b.tarefa, QStringLiteral("Item ") + b.tarefa});
        }
        escreverPlano(plano);
        return abrir();
    }
};

std::optional<int> inicioDoBloco(const PlanejamentoModelo &m, const char *id)
{
    const std::optional<BlocoPlanejado> b = m.bloco(QString::fromLatin1(id));
    return b ? std::optional<int>(b->inicio) : std::nullopt;
}

} // namespace

TEST_F(EdicoesDoPlanoTest, PlacingRoundsDownToTheHalfHourAndKeepsABlockInsideTheDay)
{
    PlanejamentoModelo &m = comBlocos({blocoEm(QStringLiteral("tar-longa"), 600, 90)});
    const struct
    {
        const char *id;
        int minuto;
        int inicio;
        int duracao;
    } casos[] = {
        {"tar-1", 545, 540, 30},
        {"tar-2", 1439, 1410, 30},
        {"tar-3", -45, 0, 30},
        {"tar-longa", 1410, 1350, 90},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.id);
        m.colocar(QString::fromLatin1(c.id), c.minuto);
        const std::optional<BlocoPlanejado> b = m.bloco(QString::fromLatin1(c.id));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->inicio, c.inicio);
        EXPECT_EQ(b->duracao, c.duracao);
        EXPECT_EQ(m.naGrade(), QString::fromLatin1(c.id));
    }
    EXPECT_EQ(home.read(arquivoDoPlano), PlanosDoDia::codificado(m.plano()));
    EXPECT_EQ(m.plano().blocos.size(), 4);
}

TEST_F(EdicoesDoPlanoTest, PlacingBringsAnItemBackToTodayAndAnEventOnlyBack)
{
    PlanoDoDia plano;
    plano.foraDeHoje
        = {QStringLiteral("tar-1"), QStringLiteral("evento:e"), QStringLiteral("tar-1")};
    escreverPlano(plano);
    naAgenda({eventoAs(QStringLiteral("e"), "09:00", "10:00")});
    PlanejamentoModelo &m = abrir();
    m.colocar(QStringLiteral("tar-1"), 700);
    m.colocar(QStringLiteral("evento:e"), 700);
    EXPECT_TRUE(m.plano().foraDeHoje.isEmpty());
    EXPECT_EQ(m.plano().blocos.size(), 1);
    EXPECT_FALSE(m.foiRearranjado(QStringLiteral("evento:e")));
    EXPECT_EQ(m.horario(m.eventos().first())->inicio, 540);
}

TEST_F(EdicoesDoPlanoTest, MovingAndResizingBlocksStayWithinTheDayAndTheShortestLength)
{
    const struct
    {
        int inicio;
        int duracao;
        bool redimensionar;
        int quanto;
        int inicioDepois;
        int duracaoDepois;
    } casos[] = {
        {1320, 60, false, 2, 1380, 60},
        {1380, 60, false, 2, 1380, 60},
        {600, 30, false, -100, 0, 30},
        {600, 30, true, -60, 600, 15},
        {1200, 30, true, 600, 1200, 240},
        {1430, 15, true, 30, 1430, 15},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message()
                     << c.inicio << (c.redimensionar ? " +min " : " +passos ") << c.quanto);
        PlanejamentoModelo &m = comBlocos({blocoEm(QStringLiteral("tar-1"), c.inicio, c.duracao)});
        if (c.redimensionar)
            m.redimensionar(QStringLiteral("tar-1"), c.quanto);
        else
            m.mover(QStringLiteral("tar-1"), c.quanto);
        EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->inicio, c.inicioDepois);
        EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->duracao, c.duracaoDepois);
        EXPECT_EQ(home.read(arquivoDoPlano), PlanosDoDia::codificado(m.plano()));
    }
}

TEST_F(EdicoesDoPlanoTest, AnEventIsMovedResizedAndFreedInThePlanOnlyAndComesBack)
{
    Evento e = eventoAs(QStringLiteral("e"), "09:00", "10:00");
    e.transparency = QStringLiteral("transparent");
    naAgenda({e, eventoAs(QStringLiteral("sem"), "09:00", "09:00")});
    PlanejamentoModelo &m = abrir();
    const QString id = QStringLiteral("evento:e");

    m.mover(id, 2);
    EXPECT_EQ(m.plano().eventosAjustados->value(id),
              (AjusteDeEvento{600, 60, std::nullopt, std::nullopt}));
    m.redimensionar(id, -50);
    m.alternarLivre(id);
    const AjusteDeEvento esperado{600, 15, std::nullopt, false};
    EXPECT_EQ(m.plano().eventosAjustados->value(id), esperado);
    EXPECT_FALSE(m.ehLivre(id));
    EXPECT_EQ(planoNoDisco().eventosAjustados->value(id), esperado);
    EXPECT_EQ(m.eventos().first().start, e.start);

    m.voltarAoHorarioDaAgenda(id);
    EXPECT_FALSE(m.foiRearranjado(id));
    EXPECT_EQ(m.horario(m.eventos().first()), (PlanejamentoModelo::Horario{540, 600}));
    EXPECT_EQ(bipes, 0);
    m.voltarAoHorarioDaAgenda(id);
    EXPECT_EQ(bipes, 1);

    // An event that left the day's list is not adjusted.
    naAgenda({});
    m.mover(id, 1);
    EXPECT_FALSE(m.foiRearranjado(id));
}

TEST_F(EdicoesDoPlanoTest, FreeingABlockMarksItChangedOnlyOnceItIsInTheCalendar)
{
    BlocoPlanejado noCalendario = blocoEm(QStringLiteral("tar-1"), 540);
    noCalendario.naAgenda = QStringLiteral("ev1");
    PlanejamentoModelo &m = comBlocos({noCalendario, blocoEm(QStringLiteral("tar-2"), 600)});
    m.alternarLivre(QStringLiteral("tar-1"));
    m.alternarLivre(QStringLiteral("tar-2"));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->livre, true);
    EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->alterado, true);
    EXPECT_EQ(m.bloco(QStringLiteral("tar-2"))->livre, true);
    EXPECT_FALSE(m.bloco(QStringLiteral("tar-2"))->alterado);
    m.alternarLivre(QStringLiteral("tar-2"));
    EXPECT_FALSE(m.bloco(QStringLiteral("tar-2"))->livre);
    EXPECT_FALSE(planoNoDisco().blocos[1].livre);
}

TEST_F(EdicoesDoPlanoTest, TheEventFormOpensOnAGridItemAndSavesBackIntoThePlan)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    BlocoPlanejado daTarefa = blocoEm(QStringLiteral("tar-1"), 540);
    daTarefa.naAgenda = QStringLiteral("ev1");
    daTarefa.calendario = QStringLiteral("c1");
    BlocoPlanejado doItem = blocoEm(QStringLiteral("plano-1"), 600, 45);
    doItem.livre = true;
    Evento e = eventoAs(QStringLiteral("e"), "13:00", "14:00");
    e.calendarId = QStringLiteral("c9");
    naAgenda({e});
    PlanejamentoModelo &m = comBlocos({daTarefa, doItem});

    m.abrirEdicao(QStringLiteral("evento:e"));
    ASSERT_TRUE(m.novoEvento());
    RascunhoDeEvento r = *m.novoEvento();
    EXPECT_EQ(r.titulo, QStringLiteral("Evento e"));
    EXPECT_EQ(r.calendario, QStringLiteral("c9"));
    EXPECT_EQ(std::tuple(r.inicio, r.duracao, r.livre, r.tituloFixo, r.calendarioFixo),
              std::tuple(780, 60, false, false, true));
    // Its own title and free state with a new start: only the time is the plan's.
    r.inicio = 800;
    m.salvarEdicao(r);
    EXPECT_EQ(m.plano().eventosAjustados->value(QStringLiteral("evento:e")),
              (AjusteDeEvento{800, 60, std::nullopt, std::nullopt}));

    m.abrirEdicao(QStringLiteral("plano-1"));
    r = *m.novoEvento();
    EXPECT_EQ(std::tuple(r.titulo, r.inicio, r.duracao, r.livre, r.tituloFixo, r.calendarioFixo),
              std::tuple(QStringLiteral("Item plano-1"), 600, 45, true, false, false));
    r.titulo = QStringLiteral("Ler o relatório");
    r.livre = false;
    r.duracao = 2000;
    m.salvarEdicao(r);
    EXPECT_EQ(m.plano().itens.first().titulo, QStringLiteral("Ler o relatório"));
    EXPECT_EQ(m.bloco(QStringLiteral("plano-1"))->duracao, 840);
    EXPECT_FALSE(m.bloco(QStringLiteral("plano-1"))->livre);
    EXPECT_FALSE(m.bloco(QStringLiteral("plano-1"))->alterado);

    // A task's title is never touched; a new calendar notes the old one once.
    m.abrirEdicao(QStringLiteral("tar-1"));
    r = *m.novoEvento();
    EXPECT_TRUE(r.tituloFixo);
    r.titulo = QStringLiteral("Outro");
    r.calendario = QStringLiteral("c2");
    m.salvarEdicao(r);
    r.calendario = QStringLiteral("c3");
    m.salvarEdicao(r);
    const BlocoPlanejado salvo = *m.bloco(QStringLiteral("tar-1"));
    EXPECT_EQ(salvo.calendario, QStringLiteral("c3"));
    EXPECT_EQ(salvo.calendarioSincronizado, QStringLiteral("c1"));
    EXPECT_FALSE(salvo.alterado);
    EXPECT_EQ(m.titulo(QStringLiteral("tar-1")), QStringLiteral("Tarefa tar-1"));
    EXPECT_EQ(home.read(arquivoDoPlano), PlanosDoDia::codificado(m.plano()));

    EXPECT_EQ(bipes, 0);
    m.setEditandoDuracao(QStringLiteral("tar-1"));
    m.abrirEdicao(QStringLiteral("tar-sem-bloco"));
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m.editandoDuracao(), QStringLiteral("tar-1"));
    m.abrirEdicao(QStringLiteral("tar-1"));
    EXPECT_FALSE(m.editandoDuracao());
}

TEST_F(EdicoesDoPlanoTest, ANewItemIsTrimmedSelectedAndNamedByAFreshId)
{
    PlanejamentoModelo &m = abrir();
    m.setCriandoItem(true);
    m.setFoco(PlanejamentoModelo::Foco::grade);
    m.criarItem(QStringLiteral("  Ler \n"));
    ASSERT_EQ(m.plano().itens.size(), 1);
    const ItemDoPlano item = m.plano().itens.first();
    EXPECT_EQ(item.titulo, QStringLiteral("Ler"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^plano-[0-9a-f]{8}$")).match(item.id).hasMatch())
        << item.id.toStdString();
    EXPECT_EQ(m.naLista(), item.id);
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::lista);
    EXPECT_FALSE(m.criandoItem());
    EXPECT_EQ(planoNoDisco().itens, m.plano().itens);

    m.setCriandoItem(true);
    m.criarItem(QStringLiteral(" \n\t"));
    EXPECT_EQ(m.plano().itens.size(), 1);
    EXPECT_FALSE(m.criandoItem());
    m.criarItem(QStringLiteral("Ler"));
    EXPECT_NE(m.plano().itens[1].id, item.id);
}

TEST_F(EdicoesDoPlanoTest, DeletingAnItemSelectsTheRowThatTakesItsPlace)
{
    PlanoDoDia plano;
    for (int i = 1; i <= 5; ++i)
        plano.itens.append({QStringLiteral("plano-%1").arg(i), QStringLiteral("Item %1").arg(i)});
    plano.blocos = {blocoEm(QStringLiteral("plano-3"), 540)};
    escreverPlano(plano);
    PlanejamentoModelo &m = abrir();
    m.setNaLista(QStringLiteral("plano-1"));
    m.apagarItem(QStringLiteral("plano-3"));
    EXPECT_EQ(m.naLista(), QStringLiteral("plano-4"));
    EXPECT_FALSE(m.bloco(QStringLiteral("plano-3")));
    m.apagarItem(QStringLiteral("plano-5"));
    EXPECT_EQ(m.naLista(), QStringLiteral("plano-4"));
    for (const char *id : {"plano-1", "plano-2", "plano-4"})
        m.apagarItem(QString::fromLatin1(id));
    EXPECT_FALSE(m.naLista());
    EXPECT_TRUE(planoNoDisco().itens.isEmpty());

    EXPECT_EQ(bipes, 0);
    m.apagarItem(QStringLiteral("tar-1"));
    EXPECT_EQ(bipes, 1);
}

TEST_F(EdicoesDoPlanoTest, SettingAsideMovesTheGridSelectionToTheItemNowInItsPlace)
{
    PlanejamentoModelo &m = comBlocos({blocoEm(QStringLiteral("plano-a"), 540),
                                       blocoEm(QStringLiteral("plano-b"), 600),
                                       blocoEm(QStringLiteral("plano-c"), 660),
                                       blocoEm(QStringLiteral("plano-d"), 720)});
    m.setNaGrade(QStringLiteral("plano-b"));
    m.setNaLista(QStringLiteral("plano-b"));
    m.alternarForaDeHoje(QStringLiteral("plano-b"));
    EXPECT_FALSE(m.bloco(QStringLiteral("plano-b")));
    EXPECT_EQ(m.naGrade(), QStringLiteral("plano-c"));
    EXPECT_EQ(m.naLista(), QStringLiteral("plano-c"));
    EXPECT_EQ(planoNoDisco().foraDeHoje, QStringList{"plano-b"});

    // With the not-today list shown the row stays visible and selected.
    m.setMostrarForaDeHoje(true);
    m.setNaLista(QStringLiteral("plano-d"));
    m.setNaGrade(QStringLiteral("plano-d"));
    m.alternarForaDeHoje(QStringLiteral("plano-d"));
    EXPECT_EQ(m.naLista(), QStringLiteral("plano-d"));
    EXPECT_EQ(m.naGrade(), QStringLiteral("plano-c"));

    m.alternarForaDeHoje(QStringLiteral("plano-b"));
    EXPECT_EQ(m.plano().foraDeHoje, QStringList{"plano-d"});
    EXPECT_FALSE(m.bloco(QStringLiteral("plano-b")));

    m.setNaGrade(QStringLiteral("plano-a"));
    m.tirarDoHorario(QStringLiteral("plano-a"));
    EXPECT_EQ(m.naGrade(), QStringLiteral("plano-c"));
    m.tirarDoHorario(QStringLiteral("plano-c"));
    EXPECT_FALSE(m.naGrade());
}

TEST_F(EdicoesDoPlanoTest, ThePlacingCursorStartsNowOnTodayAndStaysInsideTheDay)
{
    agora = local("2024-05-01 10:47");
    PlanejamentoModelo &m = comBlocos({blocoEm(QStringLiteral("tar-1"), 900)});
    m.comecarAColocar(QStringLiteral("tar-2"));
    EXPECT_EQ(m.colocando(), QStringLiteral("tar-2"));
    EXPECT_EQ(m.cursor(), 630);
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::grade);
    m.andarComCursor(50);
    EXPECT_EQ(m.cursor(), 1410);
    m.andarComCursor(-3);
    m.confirmarCursor();
    EXPECT_FALSE(m.colocando());
    EXPECT_EQ(inicioDoBloco(m, "tar-2"), 1320);
    EXPECT_EQ(m.naGrade(), QStringLiteral("tar-2"));

    m.comecarAColocar(QStringLiteral("tar-1"));
    EXPECT_EQ(m.cursor(), 900);
    agora = local("2024-04-30 10:47");
    m.comecarAColocar(QStringLiteral("tar-3"));
    EXPECT_EQ(m.cursor(), 480);
    m.andarComCursor(-50);
    EXPECT_EQ(m.cursor(), 0);

    naAgenda({eventoAs(QStringLiteral("e"), "09:00", "10:00")});
    m.alternarForaDeHoje(QStringLiteral("tar-4"));
    m.comecarAColocar(QStringLiteral("evento:e"));
    m.comecarAColocar(QStringLiteral("tar-4"));
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(m.colocando(), QStringLiteral("tar-3"));
}

TEST_F(EdicoesDoPlanoTest, ResettingStartsThePlanOverAndShowsEventsAtTheirCalendarTimes)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    PlanoDoDia plano;
    plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540)};
    plano.foraDeHoje = {QStringLiteral("evento:f")};
    plano.falhas = QMap<QString, QString>{{QStringLiteral("tar-1"), QStringLiteral("x")}};
    escreverPlano(plano);
    naAgenda({eventoAs(QStringLiteral("e"), "09:00", "10:00"),
              eventoAs(QStringLiteral("f"), "11:00", "12:00")});
    PlanejamentoModelo &m = abrir();
    m.mover(QStringLiteral("evento:e"), 4);
    m.comecarAColocar(QStringLiteral("tar-1"));
    m.setNaGrade(QStringLiteral("tar-1"));

    m.resetar();
    EXPECT_EQ(m.plano(), PlanoDoDia());
    EXPECT_EQ(planoNoDisco(), PlanoDoDia());
    EXPECT_FALSE(m.colocando());
    EXPECT_FALSE(m.naGrade());
    EXPECT_TRUE(log().contains(QStringLiteral("planejamento: plano de 2024-05-01 resetado")));
    EXPECT_EQ(m.paraHoje().size(), 1);
    EXPECT_EQ(m.naOrdemDaGrade(), (QStringList{"evento:e", "evento:f"}));
    EXPECT_EQ(m.horario(m.eventos().first())->inicio, 540);
}
