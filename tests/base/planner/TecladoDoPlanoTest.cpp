#include "PlanoDeTeste.h"

namespace {

Tecla letra(const char *texto)
{
    return Tecla::letraSimples(QString::fromUtf8(texto));
}

const Tecla kEsc = Tecla::de(Tecla::esc);
const Tecla kRetorno = Tecla::de(Tecla::retorno);
const Tecla kTab = Tecla::de(Tecla::tab);
const Tecla kBaixo = Tecla::de(Tecla::baixo);
const Tecla kCima = Tecla::de(Tecla::cima);

class TecladoDoPlanoTest : public PlanoDeTeste
{
protected:
    // Varnel's tasks tar-1 and tar-2 and a plan-only item, all on the day's list; tar-1 and the
    // item on the grid.
    PlanejamentoModelo &diaComTarefas()
    {
        CaixaDeTarefas::gravar(
            {{QStringLiteral("Varnel"),
              {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00")),
               tarefaDoDia(QStringLiteral("tar-2"), local("2024-05-01 09:00"))}}});
        PlanoDoDia plano;
        plano.itens = {ItemDoPlano{QStringLiteral("plano-00000001"), QStringLiteral("Almoço")}};
        plano.blocos = {blocoEm(QStringLiteral("tar-1"), 540),
                        blocoEm(QStringLiteral("plano-00000001"), 720)};
        escreverPlano(plano);
        return abrir();
    }

    // Presses the keys in order, answering whether each was used.
    static QList<bool> teclar(PlanejamentoModelo &m, const QList<Tecla> &teclas)
    {
        QList<bool> usadas;
        for (const Tecla &t : teclas)
            usadas.append(m.tecla(t));
        return usadas;
    }

    static QStringList rotulos(const QList<PlanejamentoModelo::AcaoDaGrade> &linhas)
    {
        QStringList r;
        for (const auto &l : linhas)
            r.append(l.rotulo);
        return r;
    }
};

} // namespace

TEST_F(TecladoDoPlanoTest, PlacingMovesTheCursorWithinTheDayAndSwallowsEveryOtherKey)
{
    PlanejamentoModelo &m = diaComTarefas();
    m.setNaLista(QStringLiteral("tar-2"));
    ASSERT_TRUE(m.tecla(kRetorno));
    ASSERT_EQ(m.colocando(), QStringLiteral("tar-2"));
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::grade);
    const int antes = m.cursor();

    EXPECT_TRUE(m.tecla(letra("j")));
    EXPECT_EQ(m.cursor(), antes + 30);
    EXPECT_TRUE(m.tecla(letra("J")));
    EXPECT_EQ(m.cursor(), antes + 90);
    EXPECT_TRUE(m.tecla(letra("K")));
    EXPECT_TRUE(m.tecla(kCima));
    EXPECT_EQ(m.cursor(), antes);
    for (int i = 0; i < 30; ++i)
        m.tecla(letra("J"));
    EXPECT_EQ(m.cursor(), 1410);
    m.tecla(kBaixo);
    EXPECT_EQ(m.cursor(), 1410);

    // Keys of the other tables do nothing here, and are still used up.
    const PlanejamentoModelo::Estado parado = m.estado();
    EXPECT_EQ(teclar(m, {letra("S"), letra("x"), letra("d"), letra("d"), letra("n"), kTab}),
              QList<bool>(6, true));
    EXPECT_EQ(m.estado(), parado);

    EXPECT_TRUE(m.tecla(kEsc));
    EXPECT_FALSE(m.colocando());
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::lista);
    EXPECT_FALSE(m.bloco(QStringLiteral("tar-2")));

    // Return places the item at the cursor and leaves placing mode.
    m.tecla(kRetorno);
    m.tecla(letra("J"));
    const int onde = m.cursor();
    EXPECT_TRUE(m.tecla(kRetorno));
    EXPECT_FALSE(m.colocando());
    ASSERT_TRUE(m.bloco(QStringLiteral("tar-2")));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-2"))->inicio, onde);
}

TEST_F(TecladoDoPlanoTest, TheGridDeletesOnlyOnTwoDsWithinSixTenthsOfASecond)
{
    PlanejamentoModelo &m = diaComTarefas();
    m.setFoco(PlanejamentoModelo::Foco::grade);
    m.setNaGrade(QStringLiteral("tar-1"));

    EXPECT_TRUE(m.tecla(letra("d")));
    EXPECT_FALSE(m.apagando());
    agora = agora.addMSecs(599);
    EXPECT_TRUE(m.tecla(letra("d")));
    EXPECT_EQ(m.apagando(), QStringLiteral("tar-1"));
    m.setApagando(std::nullopt);

    // Another key between the two cancels the pair; the last "d" only starts a new one.
    teclar(m, {letra("d"), letra("x"), letra("d")});
    EXPECT_FALSE(m.apagando());
    m.setNaGrade(QStringLiteral("plano-00000001"));
    agora = agora.addMSecs(600);
    m.tecla(letra("d"));
    EXPECT_FALSE(m.apagando());
    agora = agora.addMSecs(100);
    m.tecla(letra("d"));
    EXPECT_EQ(m.apagando(), QStringLiteral("plano-00000001"));
    m.setApagando(std::nullopt);

    // A press while a panel owns the keyboard neither counts nor cancels.
    m.tecla(letra("d"));
    m.setSincronizando(true);
    EXPECT_FALSE(m.tecla(letra("x")));
    m.setSincronizando(false);
    m.tecla(letra("d"));
    EXPECT_EQ(m.apagando(), QStringLiteral("plano-00000001"));
}

TEST_F(TecladoDoPlanoTest, TwoDsInTheListDeletePlanOnlyItemsAtOnceAndBeepForTasks)
{
    PlanejamentoModelo &m = diaComTarefas();
    m.setNaLista(QStringLiteral("tar-2"));
    EXPECT_EQ(teclar(m, {letra("d"), letra("d")}), QList<bool>({true, true}));
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(m.tarefa(QStringLiteral("tar-2")));
    EXPECT_FALSE(m.apagando());

    m.setNaLista(QStringLiteral("plano-00000001"));
    teclar(m, {letra("d"), letra("d")});
    EXPECT_TRUE(m.plano().itens.isEmpty());
    EXPECT_TRUE(planoNoDisco().itens.isEmpty());
    EXPECT_EQ(bipes, 1);

    // No selection: the key is left to the window.
    m.setNaLista(std::nullopt);
    EXPECT_FALSE(m.tecla(letra("d")));
}

TEST_F(TecladoDoPlanoTest, TabEscapeAndTheSyncKeyAreCommonToBothColumns)
{
    agora = local("2024-05-01 11:00");
    PlanejamentoModelo &m = diaComTarefas();
    ASSERT_EQ(m.foco(), PlanejamentoModelo::Foco::lista);
    ASSERT_FALSE(m.naGrade());

    EXPECT_TRUE(m.tecla(kTab));
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::grade);
    EXPECT_EQ(m.naGrade(), m.pontoDePartidaNaGrade());
    EXPECT_EQ(m.naGrade(), QStringLiteral("plano-00000001"));
    m.tecla(letra("k"));
    EXPECT_EQ(m.naGrade(), QStringLiteral("tar-1"));
    m.tecla(kTab);
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::lista);
    m.tecla(kTab);
    EXPECT_EQ(m.naGrade(), QStringLiteral("tar-1"));

    // While a length is edited, "S" and Escape belong to the editing; Tab still leaves it.
    m.tecla(letra("e"));
    ASSERT_EQ(m.editandoDuracao(), QStringLiteral("tar-1"));
    EXPECT_TRUE(m.tecla(letra("S")));
    EXPECT_FALSE(m.sincronizando());
    EXPECT_TRUE(m.tecla(kEsc));
    EXPECT_FALSE(m.editandoDuracao());
    EXPECT_EQ(m.naGrade(), QStringLiteral("tar-1"));
    m.tecla(letra("e"));
    m.tecla(kTab);
    EXPECT_FALSE(m.editandoDuracao());
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::lista);

    // Escape in the list clears the grid's selection and keeps the focus.
    EXPECT_TRUE(m.tecla(kEsc));
    EXPECT_FALSE(m.naGrade());
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::lista);

    EXPECT_TRUE(m.tecla(letra("S")));
    EXPECT_TRUE(m.sincronizando());
}

TEST_F(TecladoDoPlanoTest, APanelOrATextFieldLeavesEveryKeyToTheWindow)
{
    PlanejamentoModelo &m = diaComTarefas();
    m.setNaLista(QStringLiteral("tar-2"));
    const PlanejamentoModelo::Estado antes = m.estado();
    for (const Tecla &t : {letra("j"), letra("S"), letra("n"), kTab, kEsc, kRetorno}) {
        EXPECT_FALSE(m.tecla(t, true));
    }
    EXPECT_EQ(m.estado(), antes);

    const std::function<void(PlanejamentoModelo &, bool)> paineis[] = {
        [](PlanejamentoModelo &x, bool a) {
            x.setNovoEvento(a ? std::optional<RascunhoDeEvento>(RascunhoDeEvento()) : std::nullopt);
        },
        [](PlanejamentoModelo &x, bool a) {
            x.setLigandoEvento(a ? std::optional<Evento>(Evento()) : std::nullopt);
        },
        [](PlanejamentoModelo &x, bool a) { x.setSincronizando(a); },
        [](PlanejamentoModelo &x, bool a) {
            x.setApagando(a ? std::optional<QString>(QStringLiteral("tar-1")) : std::nullopt);
        },
        [](PlanejamentoModelo &x, bool a) {
            x.setAdiando(a ? std::optional<QString>(QStringLiteral("tar-1")) : std::nullopt);
        },
        [](PlanejamentoModelo &x, bool a) {
            x.setMigrando(a ? std::optional<QString>(QStringLiteral("tar-1")) : std::nullopt);
        },
        [](PlanejamentoModelo &x, bool a) { x.setCriandoItem(a); },
    };
    for (const auto &painel : paineis) {
        painel(m, true);
        EXPECT_FALSE(m.tecla(letra("j")));
        EXPECT_FALSE(m.tecla(kTab));
        painel(m, false);
        EXPECT_EQ(m.estado(), antes);
    }
}

TEST_F(TecladoDoPlanoTest, ANewEventStartsAfterTheSelectionOrTheNextHalfHour)
{
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"),
                             {tarefaDoDia(QStringLiteral("tar-1"), local("2024-05-01 09:00"))}}});
    const struct
    {
        const char *agora;
        int inicioDoBloco; // of a selected 30-minute block; -1: nothing selected
        int esperado;
    } casos[] = {
        {"2024-05-01 14:10", -1, 870},
        {"2024-05-01 14:30", -1, 900},
        {"2024-05-01 23:20", -1, 1410},
        {"2024-05-01 14:10", 575, 615},   // ends 10:05
        {"2024-05-01 14:10", 570, 600},   // ends on a quarter: kept
        {"2024-05-01 14:10", 1400, 1410}, // ends 23:50
        {"2024-05-02 14:10", -1, 540},    // another day
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.agora) + " " + std::to_string(c.inicioDoBloco));
        agora = local(c.agora);
        PlanoDoDia plano;
        if (c.inicioDoBloco >= 0)
            plano.blocos = {blocoEm(QStringLiteral("tar-1"), c.inicioDoBloco)};
        escreverPlano(plano);
        PlanejamentoModelo &m = abrir();
        m.setFoco(PlanejamentoModelo::Foco::grade);
        if (c.inicioDoBloco >= 0)
            m.setNaGrade(QStringLiteral("tar-1"));
        ASSERT_TRUE(m.tecla(letra(c.inicioDoBloco >= 0 ? "o" : "n")));
        ASSERT_TRUE(m.novoEvento());
        const RascunhoDeEvento &r = *m.novoEvento();
        EXPECT_EQ(r.inicio, c.esperado);
        EXPECT_EQ(r.duracao, 30);
        EXPECT_TRUE(r.titulo.isEmpty());
        EXPECT_FALSE(r.livre);
        EXPECT_FALSE(r.editando);
        EXPECT_FALSE(r.calendario);
    }
}

TEST_F(TecladoDoPlanoTest, ABlockOfATaskHasItsRowsInOrderWithTheirKeys)
{
    PlanejamentoModelo &m = diaComTarefas();
    using Linha = std::tuple<QString, std::optional<QString>, std::optional<QString>, bool, bool>;
    QList<Linha> linhas;
    for (const auto &a : m.acoesDaGrade(QStringLiteral("tar-1")))
        linhas.append({a.rotulo, a.tecla, a.teclaVisivel, a.destrutiva, a.separada});
    const auto s = [](const char *t) { return std::optional<QString>(QString::fromUtf8(t)); };
    const QList<Linha> esperadas{
        {QStringLiteral("Editar…"), s("e"), s("e e"), false, false},
        {QStringLiteral("Marcar como livre"), std::nullopt, std::nullopt, false, false},
        {QStringLiteral("Lançar na agenda"), s("a"), s("a"), false, false},
        {QStringLiteral("Passar para a agenda pessoal"), s("p"), s("p"), false, false},
        {QStringLiteral("Feita"), s(" "), s("espaço"), false, false},
        {QStringLiteral("Migrar…"), s("m"), s("m"), false, false},
        {QStringLiteral("Adiar…"), std::nullopt, std::nullopt, false, false},
        {QStringLiteral("Tirar do horário"), s("x"), s("x"), false, true},
        {QStringLiteral("Apagar…"), s("d"), s("d d"), true, false},
    };
    EXPECT_EQ(linhas, esperadas);

    // Launched: the row turns; with a difference to send the sync row comes before "Apagar…";
    // once the event exists there is no launch row at all.
    m.alternarLancamento(QStringLiteral("tar-1"));
    QStringList r = rotulos(m.acoesDaGrade(QStringLiteral("tar-1")));
    EXPECT_EQ(r.at(2), QStringLiteral("Não lançar na agenda"));
    EXPECT_EQ(r.mid(r.size() - 2),
              QStringList({QStringLiteral("Sincronizar…"), QStringLiteral("Apagar…")}));
    PlanoDoDia lancado = m.plano();
    lancado.blocos[0].naAgenda = QStringLiteral("ev-9");
    lancado.blocos[0].sincronizado = AjusteDeEvento{540, 30, std::nullopt, std::nullopt};
    escreverPlano(lancado);
    PlanejamentoModelo &n = abrir();
    r = rotulos(n.acoesDaGrade(QStringLiteral("tar-1")));
    EXPECT_FALSE(r.contains(QStringLiteral("Lançar na agenda")));
    EXPECT_FALSE(r.contains(QStringLiteral("Não lançar na agenda")));
    EXPECT_EQ(r.at(2), QStringLiteral("Passar para a agenda pessoal"));

    // A plan-only item is no task: no completion, migration or postponement.
    EXPECT_EQ(rotulos(n.acoesDaGrade(QStringLiteral("plano-00000001"))),
              QStringList({QStringLiteral("Editar…"),
                           QStringLiteral("Marcar como livre"),
                           QStringLiteral("Lançar na agenda"),
                           QStringLiteral("Passar para a agenda pessoal"),
                           QStringLiteral("Tirar do horário"),
                           QStringLiteral("Apagar…")}));
    // An item that left the grid keeps the rows every item has.
    EXPECT_EQ(rotulos(n.acoesDaGrade(QStringLiteral("tar-2"))),
              QStringList({QStringLiteral("Editar…"),
                           QStringLiteral("Marcar como livre"),
                           QStringLiteral("Apagar…")}));
}

TEST_F(TecladoDoPlanoTest, AnEventsRowsFollowItsAdjustmentItsFreedomAndThePersonalCalendar)
{
    calendariosGravaveis(R"([{"id":"trab","summary":"Trabalho","primary":true},)"
                         R"({"id":"pes1","summary":"Agenda Pessoal"},)"
                         R"({"id":"pes2","summary":"Pessoal 2"}])");
    PlanejamentoModelo &m = diaComTarefas();
    Evento livre = eventoAs(QStringLiteral("ev-1"), "10:00", "11:00");
    livre.transparency = QStringLiteral("transparent");
    naAgenda({livre});
    const QString id = QStringLiteral("evento:ev-1");
    EXPECT_EQ(rotulos(m.acoesDaGrade(id)),
              QStringList({QStringLiteral("Editar…"),
                           QStringLiteral("Marcar como ocupado"),
                           QStringLiteral("Associar a um projeto…"),
                           QStringLiteral("Tirar do plano — a agenda não muda"),
                           QStringLiteral("Apagar…")}));
    const auto associar = m.acoesDaGrade(id).at(2);
    EXPECT_EQ(associar.tecla, QStringLiteral("P"));
    EXPECT_EQ(associar.teclaVisivel, QStringLiteral("⇧P"));
    EXPECT_TRUE(m.acoesDaGrade(id).at(3).separada);

    m.mover(id, 1);
    QStringList r = rotulos(m.acoesDaGrade(id));
    EXPECT_EQ(r.at(2), QStringLiteral("Voltar ao que está na agenda"));

    // Only the first calendar named "pessoal" counts.
    PlanoDoDia plano = m.plano();
    plano.blocos[0].calendario = QStringLiteral("pes1");
    plano.blocos[1].calendario = QStringLiteral("pes2");
    escreverPlano(plano);
    PlanejamentoModelo &n = abrir();
    EXPECT_TRUE(rotulos(n.acoesDaGrade(QStringLiteral("tar-1")))
                    .contains(QStringLiteral("Passar para a agenda de trabalho")));
    EXPECT_TRUE(rotulos(n.acoesDaGrade(QStringLiteral("plano-00000001")))
                    .contains(QStringLiteral("Passar para a agenda pessoal")));
}

TEST_F(TecladoDoPlanoTest, TheOpenMenuOwnsTheKeyboardAndRunsItsRowsAfterClosing)
{
    PlanejamentoModelo &m = diaComTarefas();
    m.setFoco(PlanejamentoModelo::Foco::grade);
    // No selection: "." never reaches the menu.
    EXPECT_FALSE(m.tecla(letra(".")));
    EXPECT_EQ(bipes, 0);
    m.abrirMenuDaGrade();
    EXPECT_EQ(bipes, 1);
    EXPECT_FALSE(m.menuDaGrade());

    // An item that left the grid has three rows.
    m.setNaGrade(QStringLiteral("tar-2"));
    m.setMenuEmFoco(5);
    EXPECT_TRUE(m.tecla(letra(".")));
    ASSERT_EQ(m.menuDaGrade(), QStringLiteral("tar-2"));
    EXPECT_EQ(m.menuEmFoco(), 0);
    EXPECT_EQ(m.acoesDaGrade(QStringLiteral("tar-2")).size(), 3);
    EXPECT_TRUE(m.tecla(kCima));
    EXPECT_EQ(m.menuEmFoco(), 0);
    teclar(m, {letra("j"), kBaixo, kBaixo});
    EXPECT_EQ(m.menuEmFoco(), 2);

    // A key no row has beeps and leaves it open; so does "S" with nothing to sync; the
    // planner's other keys do nothing meanwhile.
    EXPECT_EQ(teclar(m, {letra("q"), letra("S"), kTab, letra("x")}), QList<bool>(4, true));
    EXPECT_EQ(bipes, 5);
    EXPECT_EQ(m.menuDaGrade(), QStringLiteral("tar-2"));
    EXPECT_EQ(m.foco(), PlanejamentoModelo::Foco::grade);
    EXPECT_TRUE(m.tecla(kEsc));
    EXPECT_FALSE(m.menuDaGrade());

    // Return runs the highlighted row, and the menu is closed by the time it runs.
    m.setNaGrade(QStringLiteral("tar-1"));
    m.tecla(letra("."));
    teclar(m, {kBaixo, kBaixo, kBaixo, kBaixo, kBaixo}); // "Migrar…"
    std::optional<QString> menuAoMigrar = QStringLiteral("?");
    QObject::connect(&m, &PlanejamentoModelo::mudou, &m, [&] {
        if (m.migrando() && menuAoMigrar == QStringLiteral("?"))
            menuAoMigrar = m.menuDaGrade();
    });
    EXPECT_TRUE(m.tecla(kRetorno));
    EXPECT_EQ(m.migrando(), QStringLiteral("tar-1"));
    EXPECT_EQ(menuAoMigrar, std::nullopt);
    m.setMigrando(std::nullopt);

    // A row's key runs it; space marks the task done.
    m.tecla(letra("."));
    EXPECT_TRUE(m.tecla(letra(" ")));
    EXPECT_FALSE(m.menuDaGrade());
    const CaixaDeTarefas::Mapa tudo = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa());
    ASSERT_EQ(tudo.value(QStringLiteral("Varnel")).size(), 2);
    EXPECT_TRUE(tudo.value(QStringLiteral("Varnel")).first().concluida());

    // With a difference to send, "S" runs the sync row.
    m.alternarLancamento(QStringLiteral("tar-1"));
    m.tecla(letra("."));
    EXPECT_TRUE(m.tecla(letra("S")));
    EXPECT_TRUE(m.sincronizando());
    EXPECT_FALSE(m.menuDaGrade());
}

TEST_F(TecladoDoPlanoTest, ARowRunAfterItsModelIsGoneDoesNothing)
{
    QList<PlanejamentoModelo::AcaoDaGrade> linhas
        = diaComTarefas().acoesDaGrade(QStringLiteral("plano-00000001"));
    modelo.reset();
    for (const auto &l : linhas)
        l.fazer();
    EXPECT_EQ(planoNoDisco().blocos.size(), 2);
    EXPECT_EQ(bipes, 0);
}

TEST_F(TecladoDoPlanoTest, GridKeysActOnTheSelectedBlockOrEvent)
{
    PlanejamentoModelo &m = diaComTarefas();
    naAgenda({eventoAs(QStringLiteral("ev-1"), "10:00", "11:00")});
    m.setFoco(PlanejamentoModelo::Foco::grade);

    // No selection: "j" and "k" select where the grid starts (at 10:10, the first item not
    // begun); other keys are left.
    EXPECT_FALSE(m.tecla(letra("x")));
    EXPECT_TRUE(m.tecla(letra("k")));
    EXPECT_EQ(m.naGrade(), QStringLiteral("plano-00000001"));

    teclar(m, {letra("j"), letra("j"), letra("j")});
    EXPECT_EQ(m.naGrade(), QStringLiteral("plano-00000001"));
    EXPECT_TRUE(m.tecla(letra("K")));
    EXPECT_EQ(m.bloco(QStringLiteral("plano-00000001"))->inicio, 690);
    teclar(m, {letra("L"), letra("+"), letra("=")});
    EXPECT_EQ(m.bloco(QStringLiteral("plano-00000001"))->duracao, 120);
    teclar(m, {letra("H"), letra("-")});
    EXPECT_EQ(m.bloco(QStringLiteral("plano-00000001"))->duracao, 60);

    // Length editing: 15 minutes a key, half an hour a move; everything else is swallowed.
    m.tecla(letra("e"));
    EXPECT_EQ(teclar(m, {letra("j"), kBaixo, letra("k"), letra("J"), letra("x"), letra("d")}),
              QList<bool>(6, true));
    EXPECT_EQ(m.bloco(QStringLiteral("plano-00000001"))->duracao, 75);
    EXPECT_EQ(m.bloco(QStringLiteral("plano-00000001"))->inicio, 720);
    EXPECT_TRUE(m.tecla(letra("e")));
    EXPECT_FALSE(m.editandoDuracao());
    ASSERT_TRUE(m.novoEvento());
    EXPECT_EQ(m.novoEvento()->editando, QStringLiteral("plano-00000001"));
    m.setNovoEvento(std::nullopt);

    // Block-only keys on an event: Return and "p" beep, "a", space and "m" are left.
    m.setNaGrade(QStringLiteral("evento:ev-1"));
    EXPECT_TRUE(m.tecla(kRetorno));
    EXPECT_TRUE(m.tecla(letra("p")));
    EXPECT_EQ(bipes, 2);
    EXPECT_FALSE(m.colocando());
    for (const char *t : {"a", " ", "m"})
        EXPECT_FALSE(m.tecla(letra(t))) << t;
    EXPECT_FALSE(m.tecla(kBaixo));
    EXPECT_TRUE(m.tecla(letra("J")));
    EXPECT_TRUE(m.foiRearranjado(QStringLiteral("evento:ev-1")));
    EXPECT_TRUE(m.tecla(letra("r")));
    EXPECT_FALSE(m.foiRearranjado(QStringLiteral("evento:ev-1")));
    EXPECT_TRUE(m.tecla(letra("P")));
    ASSERT_TRUE(m.ligandoEvento());
    EXPECT_EQ(m.ligandoEvento()->id, QStringLiteral("ev-1"));
    m.setLigandoEvento(std::nullopt);
    EXPECT_TRUE(m.tecla(letra("x")));
    EXPECT_TRUE(m.plano().foraDeHoje.contains(QStringLiteral("evento:ev-1")));

    // Event-only keys on a block are left; "x" takes the block off the grid.
    m.setNaGrade(QStringLiteral("tar-1"));
    EXPECT_FALSE(m.tecla(letra("r")));
    EXPECT_FALSE(m.tecla(letra("P")));
    EXPECT_TRUE(m.tecla(letra("a")));
    EXPECT_EQ(m.bloco(QStringLiteral("tar-1"))->naAgenda, QString());
    EXPECT_TRUE(m.tecla(letra("x")));
    EXPECT_FALSE(m.bloco(QStringLiteral("tar-1")));
}

TEST_F(TecladoDoPlanoTest, ListKeysWalkWithoutWrappingAndActOnTheSelectedRow)
{
    PlanejamentoModelo &m = diaComTarefas();
    m.setNaLista(std::nullopt);
    EXPECT_TRUE(m.tecla(kCima));
    EXPECT_EQ(m.naLista(), QStringLiteral("tar-1"));
    EXPECT_TRUE(m.tecla(letra("k")));
    EXPECT_EQ(m.naLista(), QStringLiteral("tar-1"));
    teclar(m, {letra("j"), kBaixo, letra("j"), letra("j")});
    EXPECT_EQ(m.naLista(), QStringLiteral("plano-00000001"));

    // Not tasks: space and "P" are left, "m" and "p" beep.
    EXPECT_FALSE(m.tecla(letra(" ")));
    EXPECT_FALSE(m.tecla(letra("P")));
    EXPECT_TRUE(m.tecla(letra("m")));
    EXPECT_TRUE(m.tecla(letra("p")));
    EXPECT_EQ(bipes, 2);
    EXPECT_FALSE(m.migrando());
    EXPECT_FALSE(m.adiando());

    m.setNaLista(QStringLiteral("tar-2"));
    EXPECT_TRUE(m.tecla(letra("p")));
    EXPECT_EQ(m.adiando(), QStringLiteral("tar-2"));
    m.setAdiando(std::nullopt);
    EXPECT_TRUE(m.tecla(letra("m")));
    EXPECT_EQ(m.migrando(), QStringLiteral("tar-2"));
    m.setMigrando(std::nullopt);

    EXPECT_TRUE(m.tecla(letra("x")));
    EXPECT_TRUE(m.plano().foraDeHoje.contains(QStringLiteral("tar-2")));
    EXPECT_TRUE(m.tecla(letra("f")));
    EXPECT_TRUE(m.mostrarForaDeHoje());
    EXPECT_TRUE(m.tecla(letra("o")));
    EXPECT_TRUE(m.criandoItem());
    m.setCriandoItem(false);

    // Keys of no table are left, and so are selection keys without a selection.
    EXPECT_FALSE(m.tecla(letra("q")));
    m.setNaLista(std::nullopt);
    for (const char *t : {"m", "p", "x", " ", "P"})
        EXPECT_FALSE(m.tecla(letra(t))) << t;
    EXPECT_TRUE(m.tecla(kRetorno));
    EXPECT_FALSE(m.colocando());
}

TEST_F(TecladoDoPlanoTest, CompletingARecurringTaskOpensTheDayOfItsNextOccurrence)
{
    Tarefa repete = tarefaDoDia(QStringLiteral("tar-r"), local("2024-05-01 09:00"));
    repete.repeticaoPadrao = QStringLiteral(R"({"type":"days","interval":2})");
    CaixaDeTarefas::gravar({{QStringLiteral("Varnel"), {repete}}});
    PlanejamentoModelo &m = abrir();
    std::optional<Tarefa> garantida;
    m.aoGarantirDia = [&garantida](const Tarefa &t) { garantida = t; };

    m.setNaLista(QStringLiteral("tar-r"));
    EXPECT_TRUE(m.tecla(letra(" ")));
    ASSERT_TRUE(garantida);
    EXPECT_NE(garantida->id, QStringLiteral("tar-r"));
    const QList<Tarefa> lista
        = CaixaDeTarefas::lido().value_or(CaixaDeTarefas::Mapa()).value(QStringLiteral("Varnel"));
    ASSERT_EQ(lista.size(), 2);
    EXPECT_TRUE(std::any_of(lista.begin(), lista.end(), [](const Tarefa &t) {
        return t.id == QStringLiteral("tar-r") && t.concluida();
    }));
    EXPECT_EQ(bipes, 0);

    // A task no list holds beeps.
    m.alternarConclusao(QStringLiteral("tar-nenhuma"));
    EXPECT_EQ(bipes, 1);
}
