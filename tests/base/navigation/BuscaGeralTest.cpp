#include <gtest/gtest.h>

#include "base/mainwindow/AbridorDeTeste.h"
#include "base/mainwindow/EstadoDosComandos.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/navigation/BuscaFixture.h"

using Threads::demanda;
using Threads::quando;
using Threads::thread;

namespace {

class BuscaGeralTest : public NavegacaoTest
{
protected:
    std::unique_ptr<DemandsModel> carregado()
    {
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }
};

AchadoDaBusca achadoDeTitulo(const QString &titulo,
                             AchadoDaBusca::Alvo alvo,
                             const QString &texto = {},
                             bool concluida = false)
{
    AchadoDaBusca a;
    a.alvo = alvo;
    a.titulo = titulo;
    a.texto = texto;
    a.concluida = concluida;
    a.tituloDobrado = AchadoDaBusca::dobrar(titulo);
    a.textoDobrado = AchadoDaBusca::dobrar(texto);
    a.projetoDobrado = AchadoDaBusca::dobrar(QStringLiteral("Loja Nova"));
    return a;
}

} // namespace

TEST(AchadoDaBuscaTest, ScoresEachWordByItsFirstRuleThenThePhraseTheKindAndDone)
{
    const auto tarefa = AchadoDaBusca::Alvo::tarefa(QStringLiteral("t1"), QStringLiteral("P"));
    const auto registro = AchadoDaBusca::Alvo::demanda(QStringLiteral("k.1"));
    struct Caso
    {
        const char *consulta;
        AchadoDaBusca achado;
        std::optional<AchadoDaBusca::Pontuacao> esperado;
    };
    const Caso casos[] = {
        {"para banco",
         achadoDeTitulo(QStringLiteral("Ligar para o banco"), tarefa),
         AchadoDaBusca::Pontuacao{63, false}},
        {"para banco",
         achadoDeTitulo(QStringLiteral("Ligar para o banco"), tarefa, {}, true),
         AchadoDaBusca::Pontuacao{57, false}},
        {"ligar",
         achadoDeTitulo(QStringLiteral("Ligar para o banco"), tarefa),
         AchadoDaBusca::Pontuacao{73, false}},
        // Inside a word: 20, and the phrase still adds 40.
        {"gar",
         achadoDeTitulo(QStringLiteral("Ligar"), registro),
         AchadoDaBusca::Pontuacao{60, false}},
        {"banco",
         achadoDeTitulo(QStringLiteral("Outra"), registro, QStringLiteral("o Banco")),
         AchadoDaBusca::Pontuacao{33, true}},
        {"nova",
         achadoDeTitulo(QStringLiteral("Outra"), registro),
         AchadoDaBusca::Pontuacao{5, false}},
        {"nova xyz", achadoDeTitulo(QStringLiteral("Outra"), registro), std::nullopt},
        {"acao",
         achadoDeTitulo(QStringLiteral("Ação social"), registro),
         AchadoDaBusca::Pontuacao{70, false}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.consulta);
        const QStringList palavras
            = AchadoDaBusca::palavras(AchadoDaBusca::dobrar(QString::fromUtf8(c.consulta)));
        EXPECT_EQ(c.achado.pontuar(palavras, palavras.join(QLatin1Char(' '))), c.esperado);
    }
}

TEST(AchadoDaBuscaTest, TheExcerptRunsFiftyCharactersBeforeAndAHundredAndTenAfter)
{
    AchadoDaBusca a;
    const QString antes = QString(60, QLatin1Char('a'));
    const QString depois = QString(120, QLatin1Char('b'));
    struct Caso
    {
        QString texto;
        QStringList palavras;
        std::optional<QString> esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("Banco do bairro"),
         {QStringLiteral("banco")},
         QStringLiteral("Banco do bairro")},
        {QStringLiteral("um\n\ndois   tres\tquatro"),
         {QStringLiteral("DOIS")},
         QStringLiteral("um dois tres quatro")},
        {antes + QStringLiteral(" Pão ") + depois,
         {QStringLiteral("zzz"), QStringLiteral("pao")},
         QChar(0x2026) + QString(49, QLatin1Char('a')) + QStringLiteral(" Pão ")
             + QString(109, QLatin1Char('b')) + QChar(0x2026)},
        {QStringLiteral("Pão ") + depois,
         {QStringLiteral("pão")},
         QStringLiteral("Pão ") + QString(109, QLatin1Char('b')) + QChar(0x2026)},
        {QStringLiteral("nada aqui"), {QStringLiteral("banco")}, std::nullopt},
        {QString(), {QStringLiteral("banco")}, std::nullopt},
        {QStringLiteral("banco"), {}, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.left(20).toStdString());
        a.texto = c.texto;
        EXPECT_EQ(a.trecho(c.palavras), c.esperado);
    }
}

TEST(AchadoDaBuscaTest, ALinkLineGivesItsAddressWithoutTheClosingParenthesis)
{
    EXPECT_EQ(AchadoDaBusca::primeiroEndereco(QStringLiteral("[t](https://x.y/z) — nota")),
              QStringLiteral("https://x.y/z"));
    EXPECT_EQ(AchadoDaBusca::primeiroEndereco(QStringLiteral("<git+ssh://h/r>")),
              QStringLiteral("git+ssh://h/r"));
    EXPECT_EQ(AchadoDaBusca::primeiroEndereco(QStringLiteral("[t](x.y/z) sem esquema")),
              std::nullopt);
}

TEST_F(BuscaGeralTest, TheIndexHoldsTasksThenRecordsThenReferencesWithTheirFields)
{
    registrar({{QStringLiteral("Loja Nova")}});
    Tarefa feita = tarefa(QStringLiteral("t2"), QStringLiteral("Pagar a loja"));
    feita.concluidaEm = quando(30);
    feita.notas = QStringLiteral("boleto");
    feita.link = QStringLiteral("https://banco.example/b");
    Tarefa cabecalho = tarefa(QStringLiteral("h1"), QStringLiteral("Seção"));
    cabecalho.tipo = Tarefa::Tipo::cabecalho;
    Tarefa migrada = tarefa(QStringLiteral("t3"), QStringLiteral("Foi embora"));
    migrada.migradaEm = quando(2);
    Tarefa venceu = tarefa(QStringLiteral("t4"), QStringLiteral("Vence"));
    venceu.vence = quando(90);
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Loja Nova"),
          {tarefa(QStringLiteral("t1"), QStringLiteral("Abrir a loja")),
           feita,
           cabecalho,
           migrada,
           venceu}},
         {QStringLiteral("loja nova"), {tarefa(QStringLiteral("t5"), QStringLiteral("Solta"))}}}));
    Demanda d = demanda(QStringLiteral("d1"), QStringLiteral("pedido"));
    d.referencia = QStringLiteral("loja-1.1");
    d.relato = QStringLiteral("relato");
    Demanda arq = demanda(QStringLiteral("d2"), QStringLiteral("outro"));
    arq.referencia = QStringLiteral("loja-1.2");
    arq.arquivada = true;
    historia = {thread(QStringLiteral("loja-1"), QStringLiteral("Loja Nova"), {d, arq})};
    publicarReferencias({entrada(QStringLiteral("r1"),
                                 QStringLiteral("[Banco](https://banco.example) — conta"),
                                 QStringLiteral("link"),
                                 home.file(QStringLiteral("p/Loja Nova/reference/links.md")),
                                 QStringLiteral("Loja Nova"))},
                        quando(5));
    const auto m = carregado();
    abrirEMontar(*m);

    const QList<AchadoDaBusca> &i = m->daBusca().indiceDaBusca();
    ASSERT_EQ(ids(i),
              (QStringList{QStringLiteral("tarefa-t1"),
                           QStringLiteral("tarefa-t2"),
                           QStringLiteral("tarefa-t4"),
                           QStringLiteral("tarefa-t5"),
                           QStringLiteral("demanda-d1"),
                           QStringLiteral("demanda-d2"),
                           QStringLiteral("material-r1")}));
    EXPECT_EQ(i[1].texto, QStringLiteral("boleto\nhttps://banco.example/b"));
    EXPECT_EQ(i[1].em, quando(30));
    EXPECT_TRUE(i[1].concluida);
    EXPECT_EQ(i[2].em, quando(90));
    EXPECT_EQ(i[0].em, quando(0));
    // A list whose key is no registered name takes the registry's name for it.
    EXPECT_EQ(i[3].alvo,
              AchadoDaBusca::Alvo::tarefa(QStringLiteral("t5"), QStringLiteral("Loja Nova")));
    EXPECT_EQ(i[4].titulo, QStringLiteral("loja-1"));
    EXPECT_EQ(i[4].texto, QStringLiteral("pedido\n\nrelato"));
    EXPECT_EQ(i[4].alvo, AchadoDaBusca::Alvo::demanda(QStringLiteral("loja-1.1")));
    EXPECT_TRUE(i[5].concluida);
    EXPECT_EQ(i[6].alvo.endereco, QStringLiteral("https://banco.example"));
    EXPECT_EQ(i[6].textoDobrado, QStringLiteral("links.md"));
    EXPECT_FALSE(i[6].em);
}

// A hit is what the person wrote and read: the header written for the agent is neither found
// nor shown, and the excerpt has no Markdown marks.
TEST_F(BuscaGeralTest, ARecordIsFoundAndShownByItsOwnWordsNotTheAgentsHeader)
{
    Demanda d = demanda(QStringLiteral("d1"),
                        QStringLiteral("Demanda nova na thread loja-1, sobre o mesmo assunto.\n\n"
                                       "Trocar o **frete** do checkout"));
    d.referencia = QStringLiteral("loja-1.1");
    d.relato = QStringLiteral("## Feito\n- `frete.cpp` mudou");
    historia = {thread(QStringLiteral("loja-1"), QStringLiteral("Loja"), {d})};
    const auto m = carregado();
    abrirEMontar(*m);
    ASSERT_EQ(m->daBusca().indiceDaBusca().size(), 1);
    EXPECT_EQ(m->daBusca().indiceDaBusca().first().texto,
              QStringLiteral("Trocar o frete do checkout\n\nFeito\n• frete.cpp mudou"));
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("sobre o mesmo assunto"));
    EXPECT_TRUE(m->daBusca().resultadosDaBusca().isEmpty());
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("frete"));
    ASSERT_EQ(ids(m->daBusca().resultadosDaBusca()), QStringList{QStringLiteral("demanda-d1")});
    EXPECT_EQ(m->daBusca().resultadosDaBusca().first().trecho({QStringLiteral("frete")}),
              QStringLiteral("Trocar o frete do checkout Feito • frete.cpp mudou"));
}

TEST_F(BuscaGeralTest, ADoneTaskIsListedOnlyWithDoneTasksIncluded)
{
    Tarefa feita = tarefa(QStringLiteral("t1"), QStringLiteral("Ligar para o banco"));
    feita.concluidaEm = quando(1);
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Loja"), {feita}}}));
    const auto m = carregado();
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("para banco"));
    EXPECT_TRUE(m->daBusca().resultadosDaBusca().isEmpty());
    m->daBusca().setBuscaIncluiConcluidas(true);
    EXPECT_EQ(ids(m->daBusca().resultadosDaBusca()), QStringList{QStringLiteral("tarefa-t1")});
    // Spaces only: no words, no results.
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("   \t "));
    EXPECT_TRUE(m->daBusca().resultadosDaBusca().isEmpty());
}

TEST_F(BuscaGeralTest, AThreadMatchedByItsTitleShowsOnceWhileRecordsMatchedInTheirTextAllShow)
{
    QList<Demanda> registros;
    for (int i = 1; i <= 3; ++i) {
        Demanda d = demanda(QStringLiteral("d%1").arg(i),
                            QStringLiteral("texto %1").arg(i),
                            EstadoDemanda::aprovado,
                            i);
        d.referencia = QStringLiteral("orc-1.%1").arg(i);
        registros.append(d);
    }
    ThreadDeDemandas t = thread(QStringLiteral("orc-1"), QStringLiteral("Site"), registros);
    t.titulo = QStringLiteral("Orçamento da reforma");
    historia = {t};
    auto m = carregado();
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("orcamento"));
    EXPECT_EQ(ids(m->daBusca().resultadosDaBusca()), QStringList{QStringLiteral("demanda-d3")});

    historia[0].demandas[0].relato = QStringLiteral("O orçamento veio.");
    m = carregado();
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("orcamento"));
    EXPECT_EQ(ids(m->daBusca().resultadosDaBusca()),
              (QStringList{QStringLiteral("demanda-d1"), QStringLiteral("demanda-d3")}));
}

TEST_F(BuscaGeralTest, RanksByScoreThenDateThenIndexOrderAndListsAtMostSixty)
{
    QList<Tarefa> tarefas;
    for (int i = 0; i < 70; ++i)
        tarefas.append(tarefa(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')),
                              QStringLiteral("Caixa %1").arg(i),
                              quando(i)));
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Loja"), tarefas}}));
    const auto m = carregado();
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("caixa"));
    ASSERT_EQ(m->daBusca().resultadosDaBusca().size(), 60);
    // The latest first.
    EXPECT_EQ(m->daBusca().resultadosDaBusca().first().id, QStringLiteral("tarefa-t69"));
    EXPECT_EQ(m->daBusca().resultadosDaBusca().last().id, QStringLiteral("tarefa-t10"));
}

TEST_F(BuscaGeralTest, EqualScoresAndDatesKeepTheIndexOrderAndUndatedHitsComeLast)
{
    // Every hit scores 30 + 40 - the task's 3, so the task matches by its notes instead.
    Tarefa t = tarefa(QStringLiteral("t1"), QStringLiteral("Outra coisa"), quando(0));
    t.notas = QStringLiteral("mapa");
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Loja"), {t}}}));
    Demanda d = demanda(QStringLiteral("d1"), QStringLiteral("o mapa da loja"));
    d.referencia = QStringLiteral("k-1.1");
    ThreadDeDemandas th = thread(QStringLiteral("k-1"), QStringLiteral("Loja"), {d});
    th.titulo = QStringLiteral("Sem nome");
    historia = {th};
    publicarReferencias({entrada(QStringLiteral("r1"),
                                 QStringLiteral("Sem nome"),
                                 QStringLiteral("arquivo"),
                                 home.file(QStringLiteral("mapa"))),
                         entrada(QStringLiteral("r2"),
                                 QStringLiteral("Outro"),
                                 QStringLiteral("arquivo"),
                                 home.file(QStringLiteral("mapa")))},
                        quando(0));
    const auto m = carregado();
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("mapa"));
    // Task: 8 + 25 + 3 = 36; record: 8 + 25 = 33 with the same date; references 33, undated.
    EXPECT_EQ(ids(m->daBusca().resultadosDaBusca()),
              (QStringList{QStringLiteral("tarefa-t1"),
                           QStringLiteral("demanda-d1"),
                           QStringLiteral("material-r1"),
                           QStringLiteral("material-r2")}));
}

TEST_F(BuscaGeralTest, OpeningClosesTheRivalsAndBuildsOnTheNextTurnThenReusesTheKeptIndex)
{
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Loja"), {tarefa(QStringLiteral("t1"), QStringLiteral("Caixa"))}}}));
    const auto m = carregado();
    m->daLista().setPaletaAberta(true);
    m->estadoDosComandos()->setAberta(true);
    m->daLista().setSeletorProjetoAberto(true);
    m->setEscrevendoEm(QStringLiteral("d1"));
    m->daBusca().abrirBuscaGeral();
    EXPECT_TRUE(m->buscaGeralAberta());
    EXPECT_FALSE(m->daLista().paletaAberta());
    EXPECT_FALSE(m->estadoDosComandos()->aberta());
    EXPECT_FALSE(m->daLista().seletorProjetoAberto());
    EXPECT_FALSE(m->escrevendoEm());
    EXPECT_TRUE(m->daBusca().indiceDaBusca().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(m->daBusca().indiceDaBusca().size(), 1);
    EXPECT_TRUE(log().contains(QStringLiteral("busca: índice com 1 itens em ")));
    EXPECT_TRUE(log().contains(QStringLiteral(" ms desde o Ctrl+F")));

    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("caixa"));
    m->daBusca().setBuscaIncluiConcluidas(true);
    m->daBusca().fecharBuscaGeral();
    EXPECT_TRUE(m->daBusca().indiceDaBusca().isEmpty());
    EXPECT_TRUE(m->daBusca().resultadosDaBusca().isEmpty());
    abrirEMontar(*m);
    EXPECT_EQ(m->daBusca().textoDaBuscaGeral(), QString());
    EXPECT_FALSE(m->daBusca().buscaIncluiConcluidas());
    EXPECT_TRUE(log().contains(QStringLiteral("busca: índice guardado (1 itens) · ")));
    EXPECT_EQ(m->daBusca().indiceDaBusca().size(), 1);

    // A new reference scan changes the key.
    publicarReferencias({}, quando(9));
    m->daBusca().fecharBuscaGeral();
    abrirEMontar(*m);
    EXPECT_EQ(log().count(QStringLiteral("busca: índice com 1 itens")), 2);
}

TEST_F(BuscaGeralTest, ASearchClosedInTheTurnItOpenedBuildsNothing)
{
    const auto m = carregado();
    m->daBusca().abrirBuscaGeral();
    m->daBusca().fecharBuscaGeral();
    QCoreApplication::processEvents();
    EXPECT_FALSE(m->daBusca().indiceGuardado());
    EXPECT_FALSE(log().contains(QStringLiteral("busca: índice")));
}

TEST_F(BuscaGeralTest, MovingWrapsAndConfirmingWithoutResultsBeepsAndStaysOpen)
{
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Loja"),
          {tarefa(QStringLiteral("t1"), QStringLiteral("Caixa um"), quando(2)),
           tarefa(QStringLiteral("t2"), QStringLiteral("Caixa dois"), quando(1))}}}));
    const auto m = carregado();
    abrirEMontar(*m);
    m->daBusca().moverNaBuscaGeral(1);
    EXPECT_EQ(m->daBusca().buscaGeralDestacada(), 0);
    m->daBusca().confirmarBuscaGeral();
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(m->buscaGeralAberta());

    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("caixa"));
    m->daBusca().moverNaBuscaGeral(-1);
    EXPECT_EQ(m->daBusca().buscaGeralDestacada(), 1);
    m->daBusca().moverNaBuscaGeral(1);
    EXPECT_EQ(m->daBusca().buscaGeralDestacada(), 0);
    m->daBusca().moverNaBuscaGeral(1);
    m->daBusca().setBuscaIncluiConcluidas(true);
    EXPECT_EQ(m->daBusca().buscaGeralDestacada(), 0);
}

TEST_F(BuscaGeralTest, ATaskComesIntoViewOrOpensItsChecklist)
{
    registrar(
        {{QStringLiteral("Mercado"), {{QStringLiteral("tipo"), QStringLiteral("checklist")}}},
         {QStringLiteral("Loja")},
         {QStringLiteral("Painel"), {{QStringLiteral("tipo"), QStringLiteral("custom-view")}}},
         {QStringLiteral("Obra"), {{QStringLiteral("tipo"), QStringLiteral("projeto")}}},
         {QStringLiteral("Torta")}});
    // A mark that does not read counts as a plain project.
    home.write(QStringLiteral("p/Torta/.quenvar.json"), "{\"tipo\": \"checklist\"");
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Mercado"), {tarefa(QStringLiteral("m1"), QStringLiteral("Leite"))}},
         {QStringLiteral("Sem projeto"),
          {tarefa(QStringLiteral("s1"), QStringLiteral("Leite solto"))}},
         {QStringLiteral("Painel"), {tarefa(QStringLiteral("v1"), QStringLiteral("Leite visto"))}},
         {QStringLiteral("Obra"), {tarefa(QStringLiteral("o1"), QStringLiteral("Leite na obra"))}},
         {QStringLiteral("Torta"),
          {tarefa(QStringLiteral("r1"), QStringLiteral("Leite da torta"))}},
         {QStringLiteral("Loja"),
          {tarefa(QStringLiteral("l1"), QStringLiteral("Leite da loja"))}}}));
    const auto m = carregado();
    QStringList checklists;
    portas.janelas.ganchos.aoAbrirChecklist = [&](const QString &p) { checklists.append(p); };
    struct Caso
    {
        QString consulta;
        QString checklist;
        QString aviso;
    };
    const Caso casos[] = {
        {QStringLiteral("leite solto"),
         QStringLiteral("Sem projeto"),
         QStringLiteral("Abrindo o checklist Sem projeto.")},
        {QStringLiteral("leite mercado"),
         QStringLiteral("Mercado"),
         QStringLiteral("Abrindo o checklist Mercado.")},
        // A custom view's window gathers tasks by tag, not the ones filed under it: unlike a link
        // to the project, the task comes into view here.
        {QStringLiteral("leite visto"), {}, QStringLiteral("Tarefa em Painel.")},
        {QStringLiteral("leite na obra"), {}, QStringLiteral("Tarefa em Obra.")},
        {QStringLiteral("leite da torta"), {}, QStringLiteral("Tarefa em Torta.")},
        {QStringLiteral("leite da loja"), {}, QStringLiteral("Tarefa em Loja.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.consulta.toStdString());
        checklists.clear();
        m->setFiltro(QStringLiteral("x"));
        abrirEMontar(*m);
        m->daBusca().setTextoDaBuscaGeral(c.consulta);
        ASSERT_FALSE(m->daBusca().resultadosDaBusca().isEmpty());
        m->daBusca().confirmarBuscaGeral();
        EXPECT_FALSE(m->buscaGeralAberta());
        EXPECT_EQ(m->aviso(), c.aviso);
        if (!c.checklist.isEmpty()) {
            EXPECT_EQ(checklists, QStringList{c.checklist});
            continue;
        }
        EXPECT_TRUE(checklists.isEmpty());
        EXPECT_EQ(m->filtro(), QString());
        EXPECT_EQ(m->foco(), DemandsModel::Foco::tarefas);
        EXPECT_TRUE(m->mostrarTarefas());
    }
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Loja"));
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("l1"));
    EXPECT_TRUE(log().contains(QStringLiteral("busca: abriu tarefa-l1 em Loja")));
}

TEST_F(BuscaGeralTest, ATasksOnlyWindowAppliesOnlyItsOwnProjectsTasksAndHandsTheRestOn)
{
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("P"), {tarefa(QStringLiteral("p1"), QStringLiteral("Pintar"))}},
         {QStringLiteral("Q"), {tarefa(QStringLiteral("q1"), QStringLiteral("Pintar muro"))}}}));
    Demanda d = demanda(QStringLiteral("d1"), QStringLiteral("pintar a casa"));
    d.referencia = QStringLiteral("c-1.1");
    historia = {thread(QStringLiteral("c-1"), QStringLiteral("P"), {d})};
    const auto principal = carregado();
    const auto lista = carregado();
    lista->setSomenteTarefas(true);
    lista->setFiltroProjeto(QStringLiteral("P"));
    QList<std::function<void(DemandsModel &)>> entregues;
    portas.janelas.ganchos.aoIrNaJanelaPrincipal
        = [&](const std::function<void(DemandsModel &)> &acao) { entregues.append(acao); };

    // Opening in a tasks-only window opens the main window's search.
    lista->daBusca().abrirBuscaGeral();
    EXPECT_FALSE(lista->buscaGeralAberta());
    ASSERT_EQ(entregues.size(), 1);
    entregues.takeFirst()(*principal);
    EXPECT_TRUE(principal->buscaGeralAberta());

    // Without the hook the window searches itself.
    const auto gancho = std::exchange(portas.janelas.ganchos.aoIrNaJanelaPrincipal, nullptr);
    abrirEMontar(*lista);
    portas.janelas.ganchos.aoIrNaJanelaPrincipal = gancho;
    lista->daBusca().setTextoDaBuscaGeral(QStringLiteral("pintar"));
    ASSERT_EQ(ids(lista->daBusca().resultadosDaBusca()),
              (QStringList{QStringLiteral("tarefa-p1"),
                           QStringLiteral("tarefa-q1"),
                           QStringLiteral("demanda-d1")}));
    lista->daBusca().confirmarBuscaGeral();
    EXPECT_TRUE(entregues.isEmpty());
    EXPECT_EQ(lista->tarefaEmFoco(), QStringLiteral("p1"));
    EXPECT_EQ(lista->filtroProjeto(), QStringLiteral("P"));

    for (int linha : {1, 2}) {
        // Opened while the hook was unset, confirmed after it was set.
        portas.janelas.ganchos.aoIrNaJanelaPrincipal = nullptr;
        abrirEMontar(*lista);
        portas.janelas.ganchos.aoIrNaJanelaPrincipal = gancho;
        lista->daBusca().setTextoDaBuscaGeral(QStringLiteral("pintar"));
        lista->daBusca().setBuscaGeralDestacada(linha);
        lista->daBusca().confirmarBuscaGeral();
        EXPECT_FALSE(lista->buscaGeralAberta());
        ASSERT_EQ(entregues.size(), 1);
        entregues.takeFirst()(*principal);
        if (linha == 1) {
            EXPECT_EQ(principal->filtroProjeto(), QStringLiteral("Q"));
            EXPECT_EQ(principal->tarefaEmFoco(), QStringLiteral("q1"));
        }
    }
    EXPECT_EQ(principal->selecionada(), QStringLiteral("c-1"));
    EXPECT_EQ(lista->tarefaEmFoco(), QStringLiteral("p1"));
}

TEST_F(BuscaGeralTest, AReferenceOpensTheAddressOfItsLineOrElseItsFileThroughTheOneOpener)
{
    AbridorDeTeste abridor;
    home.write(QStringLiteral("p/Site/reference/links.md"), "- [t](https://x.y/z) — nota\n");
    home.write(QStringLiteral("p/Site/reference/info.md"), "nota\n");
    const QString links = home.file(QStringLiteral("p/Site/reference/links.md"));
    const QString nota = home.file(QStringLiteral("p/Site/reference/info.md"));
    publicarReferencias(
        {entrada(QStringLiteral("r1"),
                 QStringLiteral("[t](https://x.y/z) — nota"),
                 QStringLiteral("link"),
                 links),
         entrada(
             QStringLiteral("r2"), QStringLiteral("t sem endereço"), QStringLiteral("link"), links),
         entrada(QStringLiteral("r3"),
                 QStringLiteral("t https://a.b/c"),
                 QStringLiteral("arquivo"),
                 nota)},
        quando(0));
    const auto m = carregado();
    for (int linha : {0, 1, 2}) {
        abrirEMontar(*m);
        m->daBusca().setTextoDaBuscaGeral(QStringLiteral("t"));
        m->daBusca().setBuscaGeralDestacada(linha);
        m->daBusca().confirmarBuscaGeral();
    }
    // The lines "t …" score 70, the link line 60.
    EXPECT_EQ(abridor.abertos,
              (QList<QUrl>{QUrl::fromLocalFile(links),
                           QUrl::fromLocalFile(nota),
                           QUrl(QStringLiteral("https://x.y/z"))}));
    EXPECT_EQ(m->aviso(), QStringLiteral("Abrindo [t](https://x.y/z) — nota."));
}

TEST_F(BuscaGeralTest, AChangeAfterTheIndexWasBuiltShowsOnTheNextOpeningAsInAFreshIndex)
{
    registrar({{QStringLiteral("Loja")}, {QStringLiteral("Obra")}});
    CaixaDeTarefas::Mapa mapa{
        {QStringLiteral("Loja"),
         {tarefa(QStringLiteral("t1"), QStringLiteral("Caixa velha")),
          tarefa(QStringLiteral("t2"), QStringLiteral("Caixa de ferramentas"))}},
        {QStringLiteral("Obra"), {tarefa(QStringLiteral("t3"), QStringLiteral("Caixa d'água"))}}};
    ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
    Demanda d1 = demanda(QStringLiteral("d1"), QStringLiteral("caixa do pedido"));
    d1.referencia = QStringLiteral("k-1.1");
    Demanda d2 = demanda(QStringLiteral("d2"), QStringLiteral("outra coisa"));
    d2.referencia = QStringLiteral("k-1.2");
    historia = {thread(QStringLiteral("k-1"), QStringLiteral("Loja"), {d1, d2})};
    const auto m = carregado();
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("caixa"));
    ASSERT_EQ(m->daBusca().resultadosDaBusca().size(), 4);

    struct Caso
    {
        const char *nome;
        std::function<void()> mudar;
        QString consulta;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"task added",
         [&] {
             mapa[QStringLiteral("Obra")].append(
                 tarefa(QStringLiteral("t4"), QStringLiteral("Caixilho")));
         },
         QStringLiteral("caixilho"),
         {QStringLiteral("tarefa-t4")}},
        {"task renamed",
         [&] { mapa[QStringLiteral("Loja")][0].titulo = QStringLiteral("Balcão novo"); },
         QStringLiteral("balcao"),
         {QStringLiteral("tarefa-t1")}},
        {"renamed task no longer found by its old title", [] {}, QStringLiteral("velha"), {}},
        {"task removed",
         [&] { mapa[QStringLiteral("Loja")].removeAt(1); },
         QStringLiteral("ferramentas"),
         {}},
        {"list moved to another project",
         [&] { mapa[QStringLiteral("Loja")].append(mapa.take(QStringLiteral("Obra"))); },
         QStringLiteral("caixa loja"),
         {QStringLiteral("tarefa-t3"), QStringLiteral("demanda-d1")}},
        {"record text changed",
         [&] { historia[0].demandas[1].texto = QStringLiteral("agora fala de caixa"); },
         QStringLiteral("agora"),
         {QStringLiteral("demanda-d2")}},
        {"report added to a record",
         [&] { historia[0].demandas[0].relato = QStringLiteral("entregue ontem"); },
         QStringLiteral("ontem"),
         {QStringLiteral("demanda-d1")}},
        {"thread renamed",
         [&] { historia[0].titulo = QStringLiteral("Vitrine"); },
         QStringLiteral("vitrine"),
         {QStringLiteral("demanda-d1")}},
        {"record removed",
         [&] { historia[0].demandas.removeFirst(); },
         QStringLiteral("ontem"),
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        c.mudar();
        ASSERT_TRUE(CaixaDeTarefas::gravar(mapa));
        m->daBusca().fecharBuscaGeral();
        m->setThreads(historia);
        abrirEMontar(*m);
        m->daBusca().setTextoDaBuscaGeral(c.consulta);
        EXPECT_EQ(ids(m->daBusca().resultadosDaBusca()), c.esperados);
        // Nothing kept from before differs from an index made from nothing.
        const auto novo = carregado();
        abrirEMontar(*novo);
        EXPECT_EQ(m->daBusca().indiceDaBusca(), novo->daBusca().indiceDaBusca());
    }
}

TEST_F(BuscaGeralTest, TheIndexIsBuiltInTheBackgroundAndAnOutdatedBuildIsDropped)
{
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Loja"), {tarefa(QStringLiteral("t1"), QStringLiteral("Caixa"))}}}));
    const auto m = carregado();
    segurarSegundoPlano = true;
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("caixa"));
    ASSERT_EQ(segundoPlano.size(), 1);
    EXPECT_TRUE(m->daBusca().indiceDaBusca().isEmpty());
    EXPECT_TRUE(m->daBusca().resultadosDaBusca().isEmpty());

    // Reopened with the same key: no second build; with a new key: a second one that wins.
    m->daBusca().fecharBuscaGeral();
    abrirEMontar(*m);
    EXPECT_EQ(segundoPlano.size(), 1);
    ASSERT_TRUE(
        CaixaDeTarefas::gravar({{QStringLiteral("Loja"),
                                 {tarefa(QStringLiteral("t1"), QStringLiteral("Caixa")),
                                  tarefa(QStringLiteral("t2"), QStringLiteral("Caixa nova"))}}}));
    m->daBusca().fecharBuscaGeral();
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("caixa"));
    ASSERT_EQ(segundoPlano.size(), 2);
    const auto rodar = [&](int k) {
        segundoPlano[k].first();
        segundoPlano[k].second();
    };
    rodar(1);
    EXPECT_EQ(ids(m->daBusca().resultadosDaBusca()),
              (QStringList{QStringLiteral("tarefa-t1"), QStringLiteral("tarefa-t2")}));
    rodar(0);
    EXPECT_EQ(m->daBusca().indiceDaBusca().size(), 2);
    EXPECT_EQ(m->daBusca().resultadosDaBusca().size(), 2);

    // A build that comes back to a closed search is kept for the next opening.
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Loja"), {tarefa(QStringLiteral("t3"), QStringLiteral("Outra"))}}}));
    m->daBusca().fecharBuscaGeral();
    abrirEMontar(*m);
    m->daBusca().fecharBuscaGeral();
    ASSERT_EQ(segundoPlano.size(), 3);
    rodar(2);
    EXPECT_TRUE(m->daBusca().indiceDaBusca().isEmpty());
    segurarSegundoPlano = false;
    abrirEMontar(*m);
    EXPECT_EQ(ids(m->daBusca().indiceDaBusca()), QStringList{QStringLiteral("tarefa-t3")});
    EXPECT_TRUE(log().contains(QStringLiteral("busca: índice guardado (1 itens)")));
}

TEST_F(BuscaGeralTest, ReturnBeforeTheIndexIsInOpensTheFirstHitWhenItComes)
{
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Loja"), {tarefa(QStringLiteral("t1"), QStringLiteral("Caixa"))}}}));
    const auto m = carregado();
    segurarSegundoPlano = true;
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("caixa"));
    ASSERT_EQ(segundoPlano.size(), 1);
    m->daBusca().confirmarBuscaGeral();
    EXPECT_EQ(bipes, 0);
    EXPECT_TRUE(m->buscaGeralAberta());
    segundoPlano[0].first();
    segundoPlano[0].second();
    EXPECT_FALSE(m->buscaGeralAberta());
    EXPECT_EQ(m->filtroProjeto(), std::optional<QString>(QStringLiteral("Loja")));

    // A query changed after Return, or one with no hit, opens nothing by itself.
    m->daBusca().fecharBuscaGeral();
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Loja"), {tarefa(QStringLiteral("t2"), QStringLiteral("Outra"))}}}));
    abrirEMontar(*m);
    m->daBusca().setTextoDaBuscaGeral(QStringLiteral("nada"));
    ASSERT_EQ(segundoPlano.size(), 2);
    m->daBusca().confirmarBuscaGeral();
    segundoPlano[1].first();
    segundoPlano[1].second();
    EXPECT_TRUE(m->buscaGeralAberta());
    EXPECT_EQ(bipes, 1);
    segurarSegundoPlano = false;
}

TEST_F(BuscaGeralTest, TypingAndErasingLetterByLetterGivesTheSameHitsAsEachQueryAlone)
{
    QList<Tarefa> tarefas;
    for (int i = 0; i < 90; ++i) {
        Tarefa t = tarefa(QStringLiteral("t%1").arg(i),
                          i % 3 ? QStringLiteral("Relatório %1").arg(i)
                                : QStringLiteral("Revisão de vendas %1").arg(i),
                          quando(i % 7));
        if (i % 4 == 0)
            t.notas = QStringLiteral("relatorio de vendas do mês");
        if (i % 5 == 0)
            t.concluidaEm = quando(i);
        tarefas.append(t);
    }
    ASSERT_TRUE(CaixaDeTarefas::gravar({{QStringLiteral("Vendas"), tarefas}}));
    QList<Demanda> registros;
    for (int i = 0; i < 30; ++i) {
        Demanda d
            = demanda(QStringLiteral("d%1").arg(i),
                      i % 2 ? QStringLiteral("o relatório de vendas") : QStringLiteral("nada"),
                      EstadoDemanda::aprovado,
                      i % 4);
        d.referencia = QStringLiteral("k-%1.%2").arg(i % 3).arg(i);
        registros.append(d);
    }
    historia = {thread(QStringLiteral("k-0"), QStringLiteral("Vendas"), registros.mid(0, 10)),
                thread(QStringLiteral("k-1"), QStringLiteral("Relatórios"), registros.mid(10, 10)),
                thread(QStringLiteral("k-2"), QStringLiteral("Vendas"), registros.mid(20))};
    const auto m = carregado();
    abrirEMontar(*m);
    const auto sozinha = carregado();
    abrirEMontar(*sozinha);
    const QString texto = QStringLiteral("relatório ven 3");
    QStringList consultas;
    for (int i = 1; i <= texto.size(); ++i)
        consultas.append(texto.left(i));
    for (int i = texto.size() - 1; i >= 1; --i)
        consultas.append(texto.left(i));
    for (const bool concluidas : {false, true}) {
        m->daBusca().setBuscaIncluiConcluidas(concluidas);
        for (const QString &q : consultas) {
            SCOPED_TRACE(q.toStdString());
            m->daBusca().setTextoDaBuscaGeral(q);
            // The other model filters each query from a cleared one, so from the whole index.
            sozinha->daBusca().setTextoDaBuscaGeral(QString());
            sozinha->daBusca().setBuscaIncluiConcluidas(concluidas);
            sozinha->daBusca().setTextoDaBuscaGeral(q);
            EXPECT_EQ(ids(m->daBusca().resultadosDaBusca()),
                      ids(sozinha->daBusca().resultadosDaBusca()));
            EXPECT_FALSE(m->daBusca().resultadosDaBusca().isEmpty());
        }
    }
}
