#include "QuadroDeTeste.h"
#include "base/kanban/ModeloDoKanban.h"
#include "support/ArquivosPequenos.h"

namespace {

using TipoNasAcoes = ColunaDoKanban::Tipo;

class ModeloDoKanbanAcoesTest : public QuadroTest
{
protected:
    // Fazendo, a role agent's column, another project's column, Feito.
    std::unique_ptr<ModeloDoKanban> quadroComAgentes()
    {
        colunas({{"Fazendo", TipoNasAcoes::execucao, std::nullopt},
                 {"Arte", TipoNasAcoes::execucao, QStringLiteral("@arte")},
                 {"Na loja", TipoNasAcoes::execucao, QStringLiteral("Loja")},
                 {"Feito", TipoNasAcoes::concluidas, std::nullopt}});
        ganchos.cartoes = {cartao("a", 2), cartao("b", 1), cartao("v", 0, true)};
        return quadro();
    }
    LugaresDoKanban::Lugar lugar(const QString &chave) const
    {
        return LugaresDoKanban::todos().value(chave);
    }
};

TEST_F(ModeloDoKanbanAcoesTest, MovesStoreThePlaceAndArchiveOnlyThroughTheDeferral)
{
    const auto m = quadroComAgentes();
    ASSERT_EQ(ids(*m, 0), (QStringList{"a", "b"}));

    m->mover(QStringLiteral("a"), 3, std::nullopt);
    EXPECT_EQ(lugares(), QByteArray(R"({"a":{"coluna":"Feito"}})"));
    EXPECT_TRUE(ganchos.arquivados.isEmpty());
    EXPECT_EQ(ids(*m, 3), (QStringList{"a", "v"}));
    EXPECT_EQ(m->estado().cartaoEmFoco, QStringLiteral("a"));
    rodarAdiados();
    EXPECT_EQ(ganchos.arquivados, (QList<std::pair<QString, bool>>{{"a", true}}));
    EXPECT_TRUE(log().contains(QStringLiteral("kanban: Site — a em Feito")));

    // Out of the done column: reopened; within open columns: nothing to archive.
    m->mover(QStringLiteral("v"), 0, QStringLiteral("b"));
    m->mover(QStringLiteral("b"), 0, QStringLiteral("v"));
    rodarAdiados();
    EXPECT_EQ(ganchos.arquivados, (QList<std::pair<QString, bool>>{{"a", true}, {"v", false}}));
    EXPECT_EQ(ids(*m, 0), (QStringList{"b", "v"}));

    // Refused without a word: a column that does not exist, a card not on the board.
    const QByteArray antes = lugares();
    m->mover(QStringLiteral("b"), 9, std::nullopt);
    m->mover(QStringLiteral("nada"), 0, std::nullopt);
    EXPECT_EQ(lugares(), antes);
    EXPECT_EQ(bipes, 0);
}

TEST_F(ModeloDoKanbanAcoesTest, AMoveTheFileDidNotTakeLeavesTheCardWhereItWasWithTheNotice)
{
    const auto m = quadroComAgentes();
    const QByteArray antes = lugares();
    const QStringList primeira = ids(*m, 0);
    const QStringList alvo = ids(*m, 3);
    {
        const ArquivosPequenos limite(8);
        m->mover(QStringLiteral("b"), 3, std::nullopt);
    }
    rodarAdiados();
    EXPECT_EQ(lugares(), antes);
    EXPECT_EQ(ids(*m, 0), primeira);
    EXPECT_EQ(ids(*m, 3), alvo);
    EXPECT_EQ(bipes, 1);
    ASSERT_TRUE(m->estado().aviso);
    EXPECT_TRUE(m->estado().aviso->contains(LugaresDoKanban::url()));
    EXPECT_TRUE(ganchos.arquivados.isEmpty());

    // The next move that is written finds the place the file holds.
    m->mover(QStringLiteral("b"), 3, std::nullopt);
    EXPECT_EQ(ids(*m, 3).count(QStringLiteral("b")), 1);
    EXPECT_FALSE(m->estado().aviso);
}

TEST_F(ModeloDoKanbanAcoesTest, AnAgentThatAsksForInstructionsGetsThemTrimmed)
{
    ganchos.pedem.insert(QStringLiteral("@arte"), true);
    const auto m = quadroComAgentes();
    m->mover(QStringLiteral("a"), 1, std::nullopt);
    ASSERT_TRUE(m->estado().repasse);
    EXPECT_EQ(m->estado().repasse->agente, QStringLiteral("@arte"));
    EXPECT_EQ(m->estado().repasse->cartao.id, QStringLiteral("a"));
    EXPECT_TRUE(ganchos.chavesPedidas.isEmpty());

    m->definirTextoDoRepasse(QStringLiteral("  "));
    m->confirmarRepasse();
    EXPECT_EQ(m->estado().avisoDoRepasse,
              QStringLiteral("O agente pede esta informação para receber a thread."));
    EXPECT_TRUE(m->estado().repasse);
    m->cancelarRepasse();
    EXPECT_FALSE(m->estado().repasse);
    EXPECT_TRUE(lugares().isEmpty());

    m->mover(QStringLiteral("a"), 1, std::nullopt);
    EXPECT_TRUE(m->textoDoRepasse().isEmpty());
    m->definirTextoDoRepasse(QStringLiteral("\n use a paleta azul \n"));
    m->confirmarRepasse();
    EXPECT_FALSE(m->estado().repasse);
    ASSERT_EQ(ganchos.resumos.size(), 1);
    ganchos.resumos.first().second(QStringLiteral("Fizemos o logo."));
    ASSERT_EQ(ganchos.despachos.size(), 1);
    EXPECT_EQ(
        ganchos.despachos.first().texto,
        QStringLiteral("@arte\n\nInstruções para esta thread:\nuse a paleta azul\n\n"
                       "Esta thread veio do projeto Site (a): “Título a”. Ela foi arquivada "
                       "lá e continua aqui.\n\nResumo do que aconteceu nela:\n\nFizemos o logo."));
}

TEST_F(ModeloDoKanbanAcoesTest, AHandOffStartsANewThreadWhereTheAgentWorks)
{
    struct Case
    {
        const char *nome;
        int coluna;
        QString projetoDaNova;
        LugaresDoKanban::Lugar lugar;
        QString comeco;
    };
    const Case cases[] = {
        {"role agent",
         1,
         QStringLiteral("Site"),
         {QStringLiteral("Arte"), std::nullopt, std::nullopt, QStringLiteral("@arte")},
         QStringLiteral("@arte\n\nEsta thread veio do projeto Site (a)")},
        {"another project",
         2,
         QStringLiteral("Loja"),
         {QStringLiteral("Na loja"), std::nullopt, QStringLiteral("Site"), std::nullopt},
         QStringLiteral("Esta thread veio do projeto Site (a)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        LugaresDoKanban::salvar({});
        ganchos = GanchosGravados{};
        const auto m = quadroComAgentes();
        m->mover(QStringLiteral("a"), c.coluna, std::nullopt);
        const QString nova = c.projetoDaNova.toLower() + QStringLiteral("-1");
        EXPECT_EQ(ganchos.chavesPedidas, QStringList{c.projetoDaNova});
        EXPECT_EQ(lugar(nova), c.lugar);
        EXPECT_EQ(m->estado().cartaoEmFoco, nova);
        EXPECT_EQ(m->estado().colunaEmFoco, c.coluna);
        ASSERT_EQ(ids(*m, c.coluna), QStringList{nova});
        const Kanban::Cartao provisorio = m->estado().colunas[c.coluna].cartoes.first();
        EXPECT_EQ(provisorio.situacao, Kanban::Situacao::enviando);
        EXPECT_EQ(provisorio.titulo, QStringLiteral("Título a"));
        EXPECT_EQ(provisorio.agente, c.lugar.agente.value_or(c.projetoDaNova));
        const QString agente = c.coluna == 1 ? QStringLiteral("@arte") : QStringLiteral("Loja");
        EXPECT_TRUE(log().contains(
            QStringLiteral("kanban: repassando a para %1 como %2").arg(agente, nova)));

        // While the summary is made the old card stays put, whatever is tried on it.
        const QByteArray antes = lugares();
        m->mover(QStringLiteral("a"), c.coluna, std::nullopt);
        m->mover(QStringLiteral("a"), 3, std::nullopt);
        m->alternarArquivamento(QStringLiteral("a"));
        m->abrirRenome(QStringLiteral("a"));
        rodarAdiados();
        EXPECT_EQ(ganchos.chavesPedidas.size(), 1);
        EXPECT_EQ(ganchos.resumos.size(), 1);
        EXPECT_EQ(lugares(), antes);
        EXPECT_FALSE(m->estado().renomeando);
        EXPECT_TRUE(ganchos.arquivados.isEmpty());

        const int listagens = ganchos.listagens;
        ganchos.resumos.first().second(QStringLiteral("resumo"));
        ASSERT_EQ(ganchos.despachos.size(), 1);
        const GanchosGravados::Despacho &d = ganchos.despachos.first();
        EXPECT_EQ(d.projeto, c.projetoDaNova);
        EXPECT_EQ(d.chave, nova);
        EXPECT_EQ(d.titulo, QStringLiteral("Título a"));
        EXPECT_FALSE(d.manual);
        EXPECT_TRUE(d.texto.startsWith(c.comeco)) << d.texto.toStdString();
        EXPECT_TRUE(
            d.texto.endsWith(QStringLiteral("\n\nResumo do que aconteceu nela:\n\nresumo")));
        EXPECT_EQ(ganchos.arquivados, (QList<std::pair<QString, bool>>{{"a", true}}));
        EXPECT_EQ(ganchos.listagens, listagens + 1);
    }
}

TEST_F(ModeloDoKanbanAcoesTest, ACardAlreadyWithItsAgentOnlyMoves)
{
    auto m = quadroComAgentes();
    LugaresDoKanban::salvar(
        {{"b", {"Na loja", std::nullopt, QStringLiteral("Site"), std::nullopt}}});
    ganchos.cartoes[1].agente = QStringLiteral("Loja");
    m->recarregar();
    ASSERT_EQ(ids(*m, 2), QStringList{"b"});
    m->mover(QStringLiteral("b"), 2, std::nullopt);
    m->mover(QStringLiteral("a"), 0, std::nullopt); // no agent on the column
    EXPECT_TRUE(ganchos.chavesPedidas.isEmpty());
    EXPECT_EQ(lugar("b").quadro, QStringLiteral("Site")); // the pin is kept
    // The summary may come back empty, and the completion may outlive the board.
    m->mover(QStringLiteral("a"), 1, std::nullopt);
    ASSERT_EQ(ganchos.resumos.size(), 1);
    const auto concluir = ganchos.resumos.first().second;
    m.reset();
    concluir(QString());
    ASSERT_EQ(ganchos.despachos.size(), 1);
    EXPECT_TRUE(ganchos.despachos.first().texto.endsWith(
        QStringLiteral("Resumo do que aconteceu nela:\n\n")));
    EXPECT_EQ(ganchos.arquivados, (QList<std::pair<QString, bool>>{{"a", true}}));
}

TEST_F(ModeloDoKanbanAcoesTest, NewThreadsFollowTheirColumn)
{
    struct Case
    {
        const char *nome;
        ColunaDoKanban coluna;
        GanchosGravados::Despacho despacho;
        LugaresDoKanban::Lugar lugar;
    };
    const QString texto = QStringLiteral("Revisar o texto");
    const Case cases[] = {
        {"reference",
         {"Ideias", TipoNasAcoes::referencia, QStringLiteral("@rev")},
         {"Site", "site-1", std::nullopt, texto, true},
         {"Ideias", std::nullopt, std::nullopt, std::nullopt}},
        {"the board's own project",
         {"Fila", TipoNasAcoes::execucao, QStringLiteral("Site")},
         {"Site", "site-1", std::nullopt, texto, false},
         {"Fila", std::nullopt, std::nullopt, std::nullopt}},
        {"role agent",
         {"Rev", TipoNasAcoes::execucao, QStringLiteral("@rev")},
         {"Site", "site-1", std::nullopt, QStringLiteral("@rev ") + texto, false},
         {"Rev", std::nullopt, std::nullopt, QStringLiteral("@rev")}},
        {"another project",
         {"Loja", TipoNasAcoes::execucao, QStringLiteral("Loja")},
         {"Loja", "loja-1", std::nullopt, texto, false},
         {"Loja", std::nullopt, QStringLiteral("Site"), std::nullopt}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nome);
        LugaresDoKanban::salvar({});
        ganchos = GanchosGravados{};
        colunas({c.coluna, {"Feito", TipoNasAcoes::concluidas, std::nullopt}});
        const auto m = quadro();
        m->abrirCriacao(1); // a done column opens the entry column's field
        EXPECT_EQ(m->estado().criandoEm, 0);
        m->definirTextoNovo(QStringLiteral("  ") + texto + QStringLiteral("\n"));
        m->confirmarCriacao();
        EXPECT_FALSE(m->estado().criandoEm);
        EXPECT_TRUE(ganchos.despachos.isEmpty());
        rodarAdiados();
        EXPECT_EQ(ganchos.despachos, QList<GanchosGravados::Despacho>{c.despacho});
        EXPECT_EQ(lugar(c.despacho.chave), c.lugar);
        ASSERT_EQ(ids(*m, 0), QStringList{c.despacho.chave});
        EXPECT_EQ(m->estado().colunas[0].cartoes[0].titulo, texto);
    }
    // An empty text only closes the field.
    const auto m = quadro();
    m->abrirCriacao();
    m->definirTextoNovo(QStringLiteral(" "));
    m->confirmarCriacao();
    rodarAdiados();
    EXPECT_FALSE(m->estado().criandoEm);
    EXPECT_EQ(ganchos.despachos.size(), 1);
}

TEST_F(ModeloDoKanbanAcoesTest, TasksBecomeThreadsOrAreCompletedOnDone)
{
    tarefas({tarefa("tar-h", "Seção", true),
             tarefa("tar-1", "Escrever"),
             tarefa("tar-2", "Lavar"),
             tarefa("tar-3", "Ler")});
    CaixaDeTarefas::alternarConclusao(QStringLiteral("tar-3"), kProjeto);
    colunas({{"Ideias", TipoNasAcoes::referencia, std::nullopt},
             {"Fazendo", TipoNasAcoes::execucao, std::nullopt},
             {"Feito", TipoNasAcoes::concluidas, std::nullopt}});
    const auto m = quadro();
    const auto linhaDe = [&](const QString &id) {
        for (const Tarefa &t : CaixaDeTarefas::abertas(kProjeto)) {
            if (t.id == id)
                return t;
        }
        return Tarefa{};
    };

    EXPECT_TRUE(m->transformar(QStringLiteral("tar-1"), 1, std::nullopt));
    rodarAdiados();
    ASSERT_EQ(ganchos.despachos.size(), 1);
    EXPECT_EQ(ganchos.despachos[0].titulo, QStringLiteral("Escrever"));
    EXPECT_EQ(ganchos.despachos[0].texto, linhaDe("tar-1").pedidoDeThread(kProjeto, true));
    EXPECT_EQ(linhaDe("tar-1").thread, QStringLiteral("site-1"));
    EXPECT_FALSE(linhaDe("tar-1").concluida());
    EXPECT_TRUE(
        log().contains(QStringLiteral("kanban: “Escrever” virou a thread site-1 em Fazendo")));

    EXPECT_TRUE(m->transformar(QStringLiteral("tar-2"), 2, std::nullopt));
    EXPECT_TRUE(linhaDe("tar-2").concluida());
    EXPECT_EQ(m->estado().aviso, QStringLiteral("“Lavar” concluída, sem thread."));
    EXPECT_TRUE(log().contains(QStringLiteral("kanban: “Lavar” concluída em Feito")));
    rodarAdiados();
    EXPECT_EQ(ganchos.despachos.size(), 1);

    // Refused: a header, a completed row (a done column would reopen it), an unknown id, a
    // column that does not exist.
    EXPECT_FALSE(m->transformar(QStringLiteral("tar-h"), 1, std::nullopt));
    EXPECT_FALSE(m->transformar(QStringLiteral("tar-3"), 2, std::nullopt));
    EXPECT_TRUE(linhaDe("tar-3").concluida());
    EXPECT_FALSE(m->transformar(QStringLiteral("tar-x"), 1, std::nullopt));
    EXPECT_FALSE(m->transformar(QStringLiteral("tar-1"), 3, std::nullopt));

    // A reference column records the task as it is, with no agent.
    EXPECT_TRUE(m->transformar(QStringLiteral("tar-1"), 0, std::nullopt));
    rodarAdiados();
    EXPECT_EQ(ganchos.despachos.last().texto, linhaDe("tar-1").pedidoDeThread(kProjeto, false));
    EXPECT_TRUE(ganchos.despachos.last().manual);
}

TEST_F(ModeloDoKanbanAcoesTest, TasksCreatedFromTheSidebarKeepTheFieldOpen)
{
    tarefas({tarefa("tar-1", "Primeira"), tarefa("tar-2", "Segunda")});
    colunas({{"Fazendo", TipoNasAcoes::execucao, std::nullopt},
             {"Feito", TipoNasAcoes::concluidas, std::nullopt}});
    const auto m = quadro();
    m->definirFiltrando(true);
    m->abrirCriacaoDeTarefa();
    EXPECT_TRUE(m->estado().criandoTarefa && m->estado().focoNaLateral
                && m->estado().lateralAberta);
    EXPECT_FALSE(m->estado().filtrando);
    EXPECT_EQ(m->estado().tarefaEmFoco, QStringLiteral("tar-1"));
    m->definirTextoDaTarefa(QStringLiteral(" Terceira "));
    m->confirmarCriacaoDeTarefa();
    const QList<Tarefa> linhas = CaixaDeTarefas::abertas(kProjeto);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].titulo, QStringLiteral("Terceira")); // after the focused task
    EXPECT_EQ(m->estado().aviso, QStringLiteral("Tarefa criada: Terceira"));
    EXPECT_TRUE(m->estado().criandoTarefa);
    EXPECT_TRUE(m->textoDaTarefa().isEmpty());
    EXPECT_EQ(m->estado().tarefasCriadas, 1);
    EXPECT_EQ(m->estado().tarefaEmFoco, linhas[1].id);
    EXPECT_EQ(m->estado().tarefas.size(), 3);
    EXPECT_TRUE(log().contains(
        QStringLiteral("kanban: tarefa %1 criada na lateral de Site").arg(linhas[1].id)));

    // A task file that cannot be read is not written over; the typed line stays.
    home.write(QStringLiteral(".quenvar/tarefas.json"), "{ quebrado");
    CaixaDeTarefas::redefinirParaTeste();
    m->definirTextoDaTarefa(QStringLiteral("Quarta"));
    m->confirmarCriacaoDeTarefa();
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(m->estado().aviso.value_or(QString()).startsWith(
        home.file(QStringLiteral(".quenvar/tarefas.json")) + QStringLiteral(" está ilegível (")));
    EXPECT_EQ(m->textoDaTarefa(), QStringLiteral("Quarta"));
    EXPECT_EQ(m->estado().tarefasCriadas, 1);

    m->definirTextoDaTarefa(QStringLiteral("   "));
    m->confirmarCriacaoDeTarefa();
    EXPECT_FALSE(m->estado().criandoTarefa);
}

TEST_F(ModeloDoKanbanAcoesTest, KeyboardMovesBeepAtTheEdgesAndInTheDoneColumn)
{
    colunas(
        {{"A", TipoNasAcoes::execucao, std::nullopt}, {"B", TipoNasAcoes::execucao, std::nullopt}});
    LugaresDoKanban::salvar(
        {{"x", {"A", 10.0, {}, {}}}, {"y", {"A", 20.0, {}, {}}}, {"z", {"A", 30.0, {}, {}}}});
    ganchos.cartoes = {cartao("x"), cartao("y"), cartao("z")};
    const auto m = quadro();
    m->focar(QStringLiteral("x"), 0);
    m->moverNaColuna(1); // before z: between y and z
    EXPECT_EQ(ids(*m, 0), (QStringList{"y", "x", "z"}));
    EXPECT_EQ(lugar("x").posicao, 25.0);
    m->moverNaColuna(1);
    EXPECT_EQ(ids(*m, 0), (QStringList{"y", "z", "x"}));
    m->moverNaColuna(1);
    m->moverNaColuna(-1);
    EXPECT_EQ(ids(*m, 0), (QStringList{"y", "x", "z"}));
    EXPECT_EQ(bipes, 1);
    m->moverEntreColunas(-1);
    EXPECT_EQ(bipes, 2);
    m->moverEntreColunas(1);
    EXPECT_EQ(ids(*m, 1), QStringList{"x"});
    EXPECT_EQ(m->estado().colunaEmFoco, 1);

    // No done column: archiving says so and moves nothing.
    m->alternarArquivamento(QStringLiteral("x"));
    EXPECT_EQ(m->estado().aviso, QStringLiteral("Este quadro não tem coluna de concluídas."));
    EXPECT_EQ(bipes, 3);
    EXPECT_EQ(ids(*m, 1), QStringList{"x"});

    colunas({{"A", TipoNasAcoes::execucao, std::nullopt},
             {"Feito", TipoNasAcoes::concluidas, std::nullopt}});
    ganchos.cartoes = {cartao("x", 0, true), cartao("y", 0, true)};
    m->recarregar();
    m->focar(QStringLiteral("x"), 1);
    m->moverNaColuna(1);
    EXPECT_EQ(bipes, 4);
    m->alternarArquivamento(QStringLiteral("x"));
    EXPECT_EQ(ids(*m, 0), QStringList{"x"});
    rodarAdiados();
    EXPECT_EQ(ganchos.arquivados, (QList<std::pair<QString, bool>>{{"x", false}}));
}

TEST_F(ModeloDoKanbanAcoesTest, RenamingShowsAtOnceAndStoresLater)
{
    const auto m = quadroComAgentes();
    m->abrirCriacao(0);
    m->abrirRenome(QStringLiteral("a"));
    EXPECT_FALSE(m->estado().criandoEm);
    EXPECT_EQ(m->textoDoTitulo(), QStringLiteral("Título a"));
    m->definirTextoDoTitulo(QStringLiteral(" Novo nome\n"));
    m->confirmarRenome();
    EXPECT_FALSE(m->estado().renomeando);
    EXPECT_EQ(m->estado().colunas[0].cartoes[0].titulo, QStringLiteral("Novo nome"));
    EXPECT_TRUE(ganchos.renomeados.isEmpty());
    rodarAdiados();
    EXPECT_EQ(ganchos.renomeados, (QList<std::pair<QString, QString>>{{"a", "Novo nome"}}));

    m->abrirRenome(QStringLiteral("a"));
    m->definirTextoDoTitulo(QStringLiteral("  "));
    m->confirmarRenome();
    rodarAdiados();
    EXPECT_EQ(ganchos.renomeados.size(), 1);

    // A card still being sent can be neither renamed nor opened.
    m->abrirCriacao(0);
    m->definirTextoNovo(QStringLiteral("nova"));
    m->confirmarCriacao();
    m->abrirRenome(QStringLiteral("site-1"));
    m->abrir(QStringLiteral("site-1"));
    EXPECT_FALSE(m->estado().renomeando);
    m->abrir(QStringLiteral("b"));
    m->abrir(QStringLiteral("fora-do-quadro"));
    EXPECT_EQ(ganchos.abertos, (QStringList{"b", "fora-do-quadro"}));
}

} // namespace
