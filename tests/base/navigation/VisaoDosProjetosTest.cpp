#include "base/navigation/VisaoDosProjetos.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QThreadPool>

#include "base/mainwindow/LeituraDaJanela.h"
#include "base/navigation/BuscaFixture.h"
#include "platform/UserDefaults.h"

using Threads::demanda;
using Threads::quando;
using Threads::thread;

namespace {

using Item = VisaoDosProjetos::Item;
using Ordem = VisaoDosProjetos::Ordem;

class VisaoDosProjetosTest : public NavegacaoTest
{
protected:
    void SetUp() override
    {
        NavegacaoTest::SetUp();
        VisaoDosProjetos::shared().redefinirParaTeste();
    }
    void TearDown() override
    {
        VisaoDosProjetos::shared().redefinirParaTeste();
        NavegacaoTest::TearDown();
    }

    static VisaoDosProjetos &visao() { return VisaoDosProjetos::shared(); }

    static Item item(const QString &nome)
    {
        Item i;
        i.nome = nome;
        i.pasta = QStringLiteral("/p/") + nome;
        return i;
    }

    static QStringList nomes(const QList<Item> &itens)
    {
        QStringList out;
        for (const Item &i : itens)
            out.append(i.nome);
        return out;
    }

    static QStringList titulos(const QList<VisaoDosProjetos::Secao> &secoes)
    {
        QStringList out;
        for (const auto &s : secoes)
            out.append(s.titulo + QLatin1Char(':') + nomes(s.itens).join(QLatin1Char(',')));
        return out;
    }

    static VisaoDosProjetos::Tecla
    tecla(int codigo, const QString &caracteres = {}, bool comando = false, bool controle = false)
    {
        return {codigo, comando, controle, caracteres};
    }
};

} // namespace

TEST_F(VisaoDosProjetosTest, OpeningBuildsOneItemPerFolderFromRegistryMetadataTasksAndThreads)
{
    registrar(
        {{QStringLiteral("Loja"),
          {{QStringLiteral("descricao"), QStringLiteral("  A loja nova \n")},
           {QStringLiteral("objetivo"), QStringLiteral("vender")},
           {QStringLiteral("favorito"), true},
           {QStringLiteral("comIA"), false},
           {QStringLiteral("tipo"), QStringLiteral("checklist")}},
          {{QStringLiteral("category"), QStringLiteral("professional")},
           {QStringLiteral("icon"), QStringLiteral("x")}}},
         {QStringLiteral("Loja copia"), {}, {}, QStringLiteral("Loja")},
         {QStringLiteral("Horta"), {{QStringLiteral("objetivo"), QStringLiteral(" plantar ")}}},
         {QStringLiteral("Branco"),
          {{QStringLiteral("descricao"), QStringLiteral("   ")},
           {QStringLiteral("objetivo"), QStringLiteral("perdido")}}},
         {QStringLiteral("Vazio")}});
    home.write(QStringLiteral("p/Vazio/.quenvar.json"), "isto não é json");
    Tarefa feita = tarefa(QStringLiteral("t2"), QStringLiteral("Feita"), quando(1));
    feita.concluidaEm = quando(50);
    Tarefa cabecalho = tarefa(QStringLiteral("h"), QStringLiteral("Seção"), quando(99));
    cabecalho.tipo = Tarefa::Tipo::cabecalho;
    Tarefa migrada = tarefa(QStringLiteral("m"), QStringLiteral("Foi"), quando(98));
    migrada.migradaEm = quando(98);
    ASSERT_TRUE(
        CaixaDeTarefas::gravar({{QStringLiteral("Loja"),
                                 {tarefa(QStringLiteral("t1"), QStringLiteral("Aberta"), quando(3)),
                                  feita,
                                  cabecalho,
                                  migrada}}}));
    ThreadDeDemandas aberta = thread(QStringLiteral("a"),
                                     QStringLiteral("Loja"),
                                     {demanda(QStringLiteral("d1"), {}, EstadoDemanda::emRevisao),
                                      demanda(QStringLiteral("d2"), {}, EstadoDemanda::aguardando)},
                                     10);
    ThreadDeDemandas fechada = thread(QStringLiteral("f"),
                                      QStringLiteral("Horta"),
                                      {demanda(QStringLiteral("d3"), {}, EstadoDemanda::emRevisao)},
                                      70);
    fechada.estado = EstadoDaThread::encerrada;
    historia = {aberta, fechada};
    const auto m = criar();
    m->leitura().recarregar();
    visao().abrir(*m);

    EXPECT_TRUE(visao().aberta());
    EXPECT_TRUE(log().contains(QStringLiteral("projetos: visão geral com 4 projetos")));
    const QList<Item> &i = visao().itens();
    ASSERT_EQ(nomes(i),
              (QStringList{QStringLiteral("Loja"),
                           QStringLiteral("Horta"),
                           QStringLiteral("Branco"),
                           QStringLiteral("Vazio")}));
    EXPECT_EQ(i[0].descricao, QStringLiteral("A loja nova"));
    EXPECT_EQ(i[0].icone, QStringLiteral("x"));
    EXPECT_TRUE(i[0].profissional && i[0].favorito);
    EXPECT_FALSE(i[0].comIA);
    EXPECT_EQ(i[0].tipo, MarcaDoProjeto::Tipo::checklist);
    EXPECT_EQ(i[0].tarefasAbertas, 1);
    EXPECT_EQ(i[0].threadsAbertas, 1);
    EXPECT_EQ(i[0].aguardandoVoce, 1);
    EXPECT_EQ(i[0].emExecucao, 1);
    // The done task's completion is later than the thread's last record.
    EXPECT_EQ(i[0].ultimaAtividade, quando(50));
    EXPECT_EQ(i[1].descricao, QStringLiteral("plantar"));
    EXPECT_EQ(i[1].threadsAbertas, 0);
    EXPECT_EQ(i[1].aguardandoVoce, 0);
    EXPECT_EQ(i[1].ultimaAtividade, quando(70));
    EXPECT_EQ(i[2].descricao, QString());
    Item semMarca;
    semMarca.nome = QStringLiteral("Vazio");
    semMarca.pasta = home.file(QStringLiteral("p/Vazio"));
    EXPECT_EQ(i[3], semMarca);
}

TEST_F(VisaoDosProjetosTest, SectionsGroupFilterAndHideTheArchivedUnlessAsked)
{
    Item fav = item(QStringLiteral("Ação Social"));
    fav.favorito = true;
    fav.profissional = true;
    Item pessoal = item(QStringLiteral("Horta"));
    pessoal.descricao = QStringLiteral("Perto de SÃO Roque");
    Item prof = item(QStringLiteral("Cliente"));
    prof.profissional = true;
    Item velho = item(QStringLiteral("Velho"));
    velho.arquivado = true;
    velho.favorito = true;
    const QList<Item> itens{velho, prof, pessoal, fav, item(QStringLiteral("São Paulo"))};

    EXPECT_EQ(titulos(VisaoDosProjetos::secoes(itens, QString(), Ordem::nome, false)),
              (QStringList{QStringLiteral("Favoritos:Ação Social"),
                           QStringLiteral("Pessoal:Horta,São Paulo"),
                           QStringLiteral("Profissional:Cliente")}));
    EXPECT_EQ(titulos(VisaoDosProjetos::secoes(itens, QStringLiteral(" \t"), Ordem::nome, true)),
              (QStringList{QStringLiteral("Favoritos:Ação Social"),
                           QStringLiteral("Pessoal:Horta,São Paulo"),
                           QStringLiteral("Profissional:Cliente"),
                           QStringLiteral("Arquivados:Velho")}));
    EXPECT_EQ(titulos(VisaoDosProjetos::secoes(itens, QStringLiteral("acao"), Ordem::nome, false)),
              QStringList{QStringLiteral("Favoritos:Ação Social")});
    EXPECT_EQ(titulos(VisaoDosProjetos::secoes(itens, QStringLiteral("sao "), Ordem::nome, false)),
              QStringList{QStringLiteral("Pessoal:Horta,São Paulo")});
    EXPECT_TRUE(
        VisaoDosProjetos::secoes(itens, QStringLiteral("zzz"), Ordem::nome, true).isEmpty());
}

TEST_F(VisaoDosProjetosTest, OrdersByActivityNameOrPendingWork)
{
    Item a = item(QStringLiteral("Proj 10"));
    Item b = item(QStringLiteral("proj 2"));
    Item c = item(QStringLiteral("Ativo"));
    c.ultimaAtividade = quando(5);
    Item esperando = item(QStringLiteral("Zeta"));
    esperando.aguardandoVoce = 1;
    Item cheio = item(QStringLiteral("Alfa"));
    cheio.tarefasAbertas = 9;
    const auto ordenar = [](QList<Item> itens, Ordem o) {
        return nomes(VisaoDosProjetos::secoes(itens, QString(), o, false).value(0).itens);
    };
    EXPECT_EQ(ordenar({a, b, c}, Ordem::atividade),
              (QStringList{
                  QStringLiteral("Ativo"), QStringLiteral("proj 2"), QStringLiteral("Proj 10")}));
    EXPECT_EQ(ordenar({a, c, b}, Ordem::nome),
              (QStringList{
                  QStringLiteral("Ativo"), QStringLiteral("proj 2"), QStringLiteral("Proj 10")}));
    EXPECT_EQ(
        ordenar({cheio, a, esperando}, Ordem::pendencias),
        (QStringList{QStringLiteral("Zeta"), QStringLiteral("Alfa"), QStringLiteral("Proj 10")}));
}

TEST_F(VisaoDosProjetosTest, TheOrderAndTheLayoutAreSavedAndReadBackLeniently)
{
    UserDefaults::setString(QStringLiteral("projetos.ordem"), QStringLiteral("xyz"));
    UserDefaults::setString(QStringLiteral("projetos.grade"), QStringLiteral("talvez"));
    visao().redefinirParaTeste();
    EXPECT_EQ(visao().ordem(), Ordem::atividade);
    EXPECT_TRUE(visao().emGrade());

    visao().setEmFoco(2);
    visao().setEmGrade(false);
    EXPECT_EQ(visao().emFoco(), 2);
    visao().setOrdem(Ordem::pendencias);
    EXPECT_EQ(visao().emFoco(), 0);
    visao().setMostrarArquivados(true);
    visao().redefinirParaTeste();
    EXPECT_EQ(visao().ordem(), Ordem::pendencias);
    EXPECT_FALSE(visao().emGrade());
    EXPECT_FALSE(visao().mostrarArquivados());
    EXPECT_EQ(UserDefaults::string(QStringLiteral("projetos.ordem")), QStringLiteral("pendencias"));
}

TEST_F(VisaoDosProjetosTest, TheKeyTableAnswersByCodeThenCommandThenControl)
{
    using Acao = VisaoDosProjetos::Resposta::Acao;
    using Resposta = VisaoDosProjetos::Resposta;
    struct Caso
    {
        const char *nome;
        VisaoDosProjetos::Tecla tecla;
        bool grade;
        bool buscaVazia;
        Resposta esperada;
    };
    const Caso casos[] = {
        {"return", tecla(36), true, true, {Acao::abrir, 0, true}},
        {"enter", tecla(76), false, true, {Acao::abrir, 0, true}},
        {"tab", tecla(48), true, true, {Acao::engolir, 0, true}},
        {"esc with search", tecla(53), true, false, {Acao::limparBusca, 0, true}},
        {"esc", tecla(53), true, true, {Acao::fechar, 0, true}},
        {"left grid", tecla(123), true, true, {Acao::mover, -1, true}},
        {"left list", tecla(123), false, true, {}},
        {"right list", tecla(124), false, true, {}},
        {"down grid", tecla(125), true, true, {Acao::mover, 4, true}},
        {"up grid", tecla(126), true, true, {Acao::mover, -4, true}},
        {"down list", tecla(125), false, true, {Acao::mover, 1, true}},
        {"cmd-E", tecla(14, QStringLiteral("E"), true), true, true, {Acao::editar, 0, true}},
        {"cmd-b", tecla(11, QStringLiteral("b"), true), true, true, {Acao::kanban, 0, true}},
        {"cmd-g", tecla(5, QStringLiteral("g"), true), true, true, {Acao::grade, 0, true}},
        {"ctrl-n", tecla(45, QStringLiteral("n"), false, true), true, true, {Acao::mover, 1, true}},
        {"cmd-ctrl-n",
         tecla(45, QStringLiteral("n"), true, true),
         true,
         true,
         {Acao::mover, 1, true}},
        {"ctrl-p",
         tecla(35, QStringLiteral("p"), false, true),
         true,
         true,
         {Acao::mover, -1, true}},
        {"shift-ctrl-N", tecla(45, QStringLiteral("N"), false, true), true, true, {}},
        {"letter", tecla(0, QStringLiteral("a")), true, true, {}},
        {"cmd-f", tecla(3, QStringLiteral("f"), true), true, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(VisaoDosProjetos::resposta(c.tecla, c.grade, c.buscaVazia, 4), c.esperada);
    }
}

TEST_F(VisaoDosProjetosTest, KeysMoveWithoutWrappingClearTheSearchCloseAndAct)
{
    QList<Item> itens;
    for (const char *n : {"A", "B", "C", "D", "E", "F"})
        itens.append(item(QString::fromLatin1(n)));
    registrar({{QStringLiteral("A")},
               {QStringLiteral("B")},
               {QStringLiteral("C")},
               {QStringLiteral("D")},
               {QStringLiteral("E")},
               {QStringLiteral("F")}});
    auto m = criar();
    m->leitura().recarregar();
    QStringList kanbans;
    portas.janelas.ganchos.aoAbrirKanban = [&](const QString &p) { kanbans.append(p); };
    visao().setOrdem(Ordem::nome);
    visao().abrir(*m);
    visao().setColunas(4);
    EXPECT_TRUE(visao().tratar(tecla(125)));
    EXPECT_EQ(visao().atual()->nome, QStringLiteral("E"));
    EXPECT_TRUE(visao().tratar(tecla(125)));
    EXPECT_EQ(visao().atual()->nome, QStringLiteral("F"));
    visao().setEmGrade(false);
    EXPECT_FALSE(visao().tratar(tecla(123)));
    EXPECT_EQ(visao().emFoco(), 5);
    EXPECT_FALSE(visao().tratar(tecla(45, QStringLiteral("N"), false, true)));

    visao().setBusca(QStringLiteral("b"));
    EXPECT_TRUE(visao().tratar(tecla(53)));
    EXPECT_EQ(visao().busca(), QString());
    EXPECT_TRUE(visao().aberta());
    EXPECT_TRUE(visao().tratar(tecla(53)));
    EXPECT_FALSE(visao().aberta());

    visao().abrir(*m);
    visao().mover(1);
    EXPECT_TRUE(visao().tratar(tecla(11, QStringLiteral("B"), true)));
    EXPECT_EQ(kanbans, QStringList{QStringLiteral("B")});
    EXPECT_FALSE(visao().aberta());

    visao().abrir(*m);
    EXPECT_TRUE(visao().tratar(tecla(14, QStringLiteral("E"), true)));
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("A"));
    visao().abrir(*m);
    visao().mover(2);
    EXPECT_TRUE(visao().tratar(tecla(36)));
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("C"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Filtrando por C."));

    // No focused item, or the window gone: a beep, the overview stays.
    visao().abrir(*m);
    visao().setBusca(QStringLiteral("zzz"));
    visao().abrirProjeto();
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(visao().aberta());
    visao().setBusca(QString());
    m.reset();
    visao().mapaMental();
    EXPECT_EQ(bipes, 2);
    EXPECT_TRUE(visao().aberta());
}

TEST_F(VisaoDosProjetosTest, AnEmptyRegistryOpensWithNothingToMoveToOrOpen)
{
    const auto m = criar();
    visao().abrir(*m);
    EXPECT_TRUE(visao().itens().isEmpty());
    EXPECT_TRUE(visao().tratar(tecla(125)));
    EXPECT_EQ(visao().emFoco(), 0);
    EXPECT_TRUE(visao().tratar(tecla(36)));
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(visao().tratar(tecla(53)));
    EXPECT_FALSE(visao().aberta());
}

TEST_F(VisaoDosProjetosTest, GridColumnsFollowTheMeasuredWidth)
{
    for (const auto &[largura, colunas] :
         {std::pair{10.0, 1}, {547.0, 1}, {548.0, 2}, {809.0, 2}, {810.0, 3}, {1180.0, 4}}) {
        SCOPED_TRACE(largura);
        EXPECT_EQ(VisaoDosProjetos::colunasPara(largura), colunas);
    }
}

TEST_F(VisaoDosProjetosTest, TheLastActivityIsSaidRelativeToNowInTheLargestWholeUnit)
{
    const QDateTime agora = quando(0);
    const QString horas = VisaoDosProjetos::relativo(agora.addSecs(-3 * 3600 - 40), agora);
    const QString dias = VisaoDosProjetos::relativo(agora.addDays(-2), agora);
    EXPECT_TRUE(horas.contains(QLatin1Char('3'))) << horas.toStdString();
    EXPECT_TRUE(dias.contains(QLatin1Char('2'))) << dias.toStdString();
    EXPECT_NE(horas, VisaoDosProjetos::relativo(agora.addSecs(-3 * 60), agora));
}

// The open overview's sections, whose folded texts, order and last queries' items it keeps
// between keys, are the ones worked out from nothing: for each order, query typed, taken back
// or changed, and archived choice, and after the items are built again; the items in order and
// the focused one follow them.
TEST_F(VisaoDosProjetosTest, KeptTextsAndOrderGiveTheSectionsWorkedOutAnew)
{
    const QJsonObject favorito{{QStringLiteral("favorito"), true},
                               {QStringLiteral("descricao"), QStringLiteral("Reforma da Cozinha")}};
    const QJsonObject arquivado{{QStringLiteral("arquivado"), true},
                                {QStringLiteral("objetivo"), QStringLiteral("ação antiga")}};
    const QJsonObject profissional{{QStringLiteral("category"), QStringLiteral("professional")}};
    registrar(
        {{QStringLiteral("Obra 10"), favorito},
         {QStringLiteral("obra 9"), {{QStringLiteral("descricao"), QStringLiteral("Ação")}}},
         {QStringLiteral("Óbvio"), {}, profissional},
         {QStringLiteral("Velha"), arquivado},
         {QStringLiteral("Casa"), {{QStringLiteral("objetivo"), QStringLiteral("cozinha")}}}});
    historia = {thread(QStringLiteral("a"), QStringLiteral("Casa"), {}, 10),
                thread(QStringLiteral("b"), QStringLiteral("obra 9"), {}, 10)};
    const auto m = criar();
    m->leitura().recarregar();
    const auto confere = [&] {
        for (const Ordem ordem : {Ordem::atividade, Ordem::nome, Ordem::pendencias}) {
            visao().setOrdem(ordem);
            for (const bool arquivados : {false, true}) {
                visao().setMostrarArquivados(arquivados);
                for (const QString &q : {QString(),
                                         QStringLiteral("o"),
                                         QStringLiteral("ob"),
                                         QStringLiteral("obra 1"),
                                         QStringLiteral("obra 10"),
                                         QStringLiteral("obra 1"),
                                         QStringLiteral("ob"),
                                         QStringLiteral("OBRA"),
                                         QStringLiteral("acao"),
                                         QStringLiteral("Ação"),
                                         QStringLiteral("  "),
                                         QStringLiteral("ÓB"),
                                         QStringLiteral("cozinha"),
                                         QStringLiteral("zinh"),
                                         QStringLiteral("BVI"),
                                         QStringLiteral("ra 1"),
                                         QStringLiteral("ao an"),
                                         QStringLiteral("ntig"),
                                         QStringLiteral("zzz"),
                                         QStringLiteral("o")}) {
                    SCOPED_TRACE((q + QStringLiteral(" / %1 / %2").arg(int(ordem)).arg(arquivados))
                                     .toStdString());
                    visao().setBusca(q);
                    const QList<VisaoDosProjetos::Secao> simples
                        = VisaoDosProjetos::secoes(visao().itens(), q, ordem, arquivados);
                    EXPECT_EQ(visao().secoes(), simples);
                    QList<Item> todos;
                    for (const VisaoDosProjetos::Secao &s : simples)
                        todos.append(s.itens);
                    EXPECT_EQ(visao().emOrdem(), todos);
                    for (const int foco : {0, int(todos.size()) - 1, int(todos.size())}) {
                        visao().setEmFoco(foco);
                        EXPECT_EQ(visao().atual(),
                                  foco >= 0 && foco < todos.size()
                                      ? std::optional<Item>(todos.at(foco))
                                      : std::nullopt);
                    }
                }
            }
        }
    };
    visao().abrir(*m);
    ASSERT_EQ(visao().itens().size(), 5);
    confere();

    registrar(
        {{QStringLiteral("Obra 10"), favorito},
         {QStringLiteral("Obra 2"), {{QStringLiteral("descricao"), QStringLiteral("nova")}}}});
    visao().abrir(*m);
    ASSERT_EQ(visao().itens().size(), 2);
    confere();
}

// A long description is found by the query exactly where it holds it: at its very start, in
// its last characters, across any place a search that reads several characters a step starts
// one, and never where only the query's characters, or its first and last, lie apart.
TEST_F(VisaoDosProjetosTest, ALongDescriptionIsFoundWhereverItHoldsTheQuery)
{
    const QString texto
        = QStringLiteral("planilha de custos da fase sete do fornecedor; ").repeated(6);
    QList<Projeto> projetos;
    // The query at every place from the first to a few past a step of sixteen characters, and
    // in the last characters of a description.
    for (int em = 0; em < 20; ++em) {
        projetos.append({QStringLiteral("P%1").arg(em),
                         {{QStringLiteral("descricao"),
                           texto.left(em) + QStringLiteral("xqzw91") + texto.mid(em)}}});
    }
    projetos.append(
        {QStringLiteral("Fim"), {{QStringLiteral("descricao"), texto + QStringLiteral("xqzw91")}}});
    // Its characters apart, its ends with other characters between them, and it cut short.
    projetos.append({QStringLiteral("Longe"),
                     {{QStringLiteral("descricao"),
                       texto + QStringLiteral("x q z w 9 1 xqzw81 xqaw91 xqzw9")}}});
    registrar(projetos);
    const auto m = criar();
    m->leitura().recarregar();
    visao().abrir(*m);
    ASSERT_EQ(visao().itens().size(), 22);
    for (const auto &[busca, achados] :
         QList<std::pair<QString, qsizetype>>{{QStringLiteral("x"), 22},
                                              {QStringLiteral("xq"), 22},
                                              {QStringLiteral("xqzw9"), 22},
                                              {QStringLiteral("xqzw91"), 21},
                                              {QStringLiteral("XQZW91 "), 21},
                                              {QStringLiteral("91planilha"), 1},
                                              {QStringLiteral("fornecedor; xqzw91"), 1},
                                              {QStringLiteral("sete do"), 22},
                                              {QStringLiteral("xqzw911"), 0},
                                              {QStringLiteral("xqzw9"), 22}}) {
        SCOPED_TRACE(busca.toStdString());
        visao().setBusca(busca);
        const QList<VisaoDosProjetos::Secao> simples
            = VisaoDosProjetos::secoes(visao().itens(), busca, visao().ordem(), false);
        EXPECT_EQ(visao().secoes(), simples);
        qsizetype total = 0;
        for (const VisaoDosProjetos::Secao &s : simples)
            total += s.itens.size();
        EXPECT_EQ(total, achados);
    }
}

TEST_F(VisaoDosProjetosTest, AManyProjectOpeningReadsEachOwnFileAndSortsAsOneWholeSortWould)
{
    // Enough projects for the files to be read and the list sorted in several pieces, an odd
    // number of them; repeated names in other folders, accents, case and numbers make ties and
    // natural-order cases that a piece boundary or a merge could get wrong.
    const QStringList raizes{QStringLiteral("Obra"),
                             QStringLiteral("obra"),
                             QStringLiteral("Óbra"),
                             QStringLiteral("Casa")};
    QList<Projeto> projetos;
    for (int k = 0; k < 1300; ++k) {
        QJsonObject marca{{QStringLiteral("descricao"), QStringLiteral("d%1").arg(k)}};
        if (k % 11 == 0)
            marca.insert(QStringLiteral("favorito"), true);
        if (k % 13 == 0)
            marca.insert(QStringLiteral("arquivado"), true);
        Projeto p{raizes.at(k % 4) + QStringLiteral(" %1").arg(k % 97), marca};
        p.pasta = QStringLiteral("p%1").arg(k);
        projetos.append(p);
    }
    registrar(projetos);
    historia = {thread(QStringLiteral("a"), QStringLiteral("Casa 3"), {}, 10),
                thread(QStringLiteral("b"), QStringLiteral("obra 5"), {}, 20)};
    const auto m = criar();
    m->leitura().recarregar();
    visao().abrir(*m);
    ASSERT_EQ(visao().itens().size(), 1300);
    for (const Item &i : visao().itens()) {
        const int k = i.pasta.section(QLatin1Char('/'), -1).mid(1).toInt();
        SCOPED_TRACE(i.pasta.toStdString());
        EXPECT_EQ(i.descricao, QStringLiteral("d%1").arg(k));
        EXPECT_EQ(i.favorito, k % 11 == 0);
        EXPECT_EQ(i.arquivado, k % 13 == 0);
    }
    visao().setMostrarArquivados(true);
    for (const Ordem ordem : {Ordem::atividade, Ordem::nome, Ordem::pendencias}) {
        SCOPED_TRACE(int(ordem));
        visao().setOrdem(ordem);
        EXPECT_EQ(titulos(visao().secoes()),
                  titulos(VisaoDosProjetos::secoes(visao().itens(), {}, ordem, true)));
        EXPECT_EQ(visao().secoes(), VisaoDosProjetos::secoes(visao().itens(), {}, ordem, true));
    }
}

// The files read ahead are kept by signature: an opening after the projects' files were
// rewritten, removed, made unreadable or added shows them as they are now, and reading ahead
// never writes the first registry, which the main thread's opening does.
TEST_F(VisaoDosProjetosTest, AnOpeningAfterReadingAheadShowsEachProjectFileAsItIsNow)
{
    VisaoDosProjetos::lerAdiante();
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".config/quenvar/projects.json"))));

    const auto marca = [&](const QString &nome, const QJsonObject &o) {
        home.write(QStringLiteral("p/%1/.quenvar.json").arg(nome), QJsonDocument(o).toJson());
    };
    registrar({{QStringLiteral("Reescrita"), {{QStringLiteral("descricao"), QStringLiteral("antes")}}},
               {QStringLiteral("Removida"), {{QStringLiteral("favorito"), true}}},
               {QStringLiteral("Trancada"), {{QStringLiteral("arquivado"), true}}},
               {QStringLiteral("Igual"), {{QStringLiteral("descricao"), QStringLiteral("fica")}}}});
    VisaoDosProjetos::lerAdiante();
    QThreadPool::globalInstance()->waitForDone();
    marca(QStringLiteral("Reescrita"), {{QStringLiteral("descricao"), QStringLiteral("depois, mais longa")}});
    ASSERT_TRUE(QFile::remove(home.file(QStringLiteral("p/Removida/.quenvar.json"))));
    QFile trancada(home.file(QStringLiteral("p/Trancada/.quenvar.json")));
    ASSERT_TRUE(trancada.setPermissions(QFileDevice::Permissions()));
    const bool legivel = trancada.open(QIODevice::ReadOnly);
    trancada.close();

    const auto m = criar();
    m->leitura().recarregar();
    visao().abrir(*m);
    const auto porNome = [&](const QString &nome) {
        for (const Item &i : visao().itens())
            if (i.nome == nome)
                return i;
        ADD_FAILURE() << nome.toStdString();
        return Item();
    };
    ASSERT_EQ(visao().itens().size(), 4);
    EXPECT_EQ(porNome(QStringLiteral("Reescrita")).descricao, QStringLiteral("depois, mais longa"));
    EXPECT_FALSE(porNome(QStringLiteral("Removida")).favorito);
    // Root reads it anyway.
    EXPECT_EQ(porNome(QStringLiteral("Trancada")).arquivado, legivel);
    EXPECT_EQ(porNome(QStringLiteral("Igual")).descricao, QStringLiteral("fica"));
    trancada.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Written again after that opening, and one more project in the registry.
    marca(QStringLiteral("Removida"), {{QStringLiteral("favorito"), true}});
    registrar({{QStringLiteral("Reescrita")},
               {QStringLiteral("Removida")},
               {QStringLiteral("Trancada")},
               {QStringLiteral("Igual")},
               {QStringLiteral("Nova"), {{QStringLiteral("descricao"), QStringLiteral("nova")}}}});
    visao().abrir(*m);
    ASSERT_EQ(visao().itens().size(), 5);
    EXPECT_TRUE(porNome(QStringLiteral("Removida")).favorito);
    EXPECT_TRUE(porNome(QStringLiteral("Trancada")).arquivado);
    EXPECT_EQ(porNome(QStringLiteral("Nova")).descricao, QStringLiteral("nova"));
    EXPECT_EQ(porNome(QStringLiteral("Reescrita")).descricao, QStringLiteral("depois, mais longa"));
}

// What an opening shows, finds and sorts by comes from the projects' files and the registry as
// they are then, read ahead or by the opening itself: a description rewritten, a project
// renamed and one added since the last opening are shown, found and ordered as they are now,
// never as the last opening had them, also when the order stays the same.
TEST_F(VisaoDosProjetosTest, ReopeningShowsFindsAndSortsTheProjectsAsTheyAreNow)
{
    registrar(
        {{QStringLiteral("Casa"), {{QStringLiteral("descricao"), QStringLiteral("antes de tudo")}}},
         {QStringLiteral("Obra"), {{QStringLiteral("descricao"), QStringLiteral("fica")}}}});
    VisaoDosProjetos::lerAdiante();
    QThreadPool::globalInstance()->waitForDone();
    const auto m = criar();
    m->leitura().recarregar();
    const auto achados = [](const QString &busca) {
        visao().setBusca(busca);
        return titulos(visao().secoes());
    };
    visao().abrir(*m);
    EXPECT_EQ(achados(QStringLiteral("antes")), QStringList{QStringLiteral("Pessoal:Casa")});
    EXPECT_EQ(achados({}), QStringList{QStringLiteral("Pessoal:Casa,Obra")});
    visao().setAberta(false);

    // Changed with nothing read ahead since, in the same order: the opening reads them itself.
    home.write(QStringLiteral("p/Casa/.quenvar.json"),
               QJsonDocument(QJsonObject{{QStringLiteral("descricao"), QStringLiteral("depois")}})
                   .toJson());
    registrar({{QStringLiteral("Casa")},
               {QStringLiteral("Obras novas"), {}, {}, QStringLiteral("Obra")}});
    visao().abrir(*m);
    const QList<VisaoDosProjetos::Secao> secoes = visao().secoes();
    EXPECT_EQ(titulos(secoes), QStringList{QStringLiteral("Pessoal:Casa,Obras novas")});
    ASSERT_EQ(secoes.value(0).itens.size(), 2);
    EXPECT_EQ(secoes.value(0).itens.at(0).descricao, QStringLiteral("depois"));
    for (const auto &[busca, esperado] : QList<std::pair<QString, QStringList>>{
             {QStringLiteral("antes"), {}},
             {QStringLiteral("depois"), {QStringLiteral("Pessoal:Casa")}},
             {QStringLiteral("novas"), {QStringLiteral("Pessoal:Obras novas")}},
             {QStringLiteral("fica"), {QStringLiteral("Pessoal:Obras novas")}}}) {
        SCOPED_TRACE(busca.toStdString());
        EXPECT_EQ(achados(busca), esperado);
    }
    visao().setAberta(false);

    // Renamed to sort first, and one more project, read ahead before the opening.
    registrar({{QStringLiteral("Casa")},
               {QStringLiteral("Alvorada"), {}, {}, QStringLiteral("Obra")},
               {QStringLiteral("Bela"),
                {},
                {{QStringLiteral("category"), QStringLiteral("professional")}}}});
    VisaoDosProjetos::lerAdiante();
    QThreadPool::globalInstance()->waitForDone();
    visao().abrir(*m);
    EXPECT_EQ(achados({}),
              (QStringList{QStringLiteral("Pessoal:Alvorada,Casa"),
                           QStringLiteral("Profissional:Bela")}));
    EXPECT_EQ(achados(QStringLiteral("obra")), QStringList());
    EXPECT_EQ(achados(QStringLiteral("alvo")), QStringList{QStringLiteral("Pessoal:Alvorada")});
}
