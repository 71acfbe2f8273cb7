#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/history/DemandsStore.h"
#include "base/journal/Diario.h"
#include "base/mainwindow/AbridorDeTeste.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "base/tasks/CaixaDeTarefas.h"

using Threads::demanda;
using Threads::thread;

namespace {

class NavegacaoTest : public ModelTest
{
protected:
    std::unique_ptr<DemandsModel> lido()
    {
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }

    void registrar(const QList<std::pair<QString, QJsonObject>> &projetos)
    {
        QJsonArray lista;
        for (const auto &[nome, marca] : projetos) {
            const QString pasta = QStringLiteral("p/") + nome;
            QDir().mkpath(home.file(pasta));
            if (!marca.isEmpty())
                home.write(pasta + QStringLiteral("/.quenvar.json"), QJsonDocument(marca).toJson());
            lista.append(QJsonObject{{QStringLiteral("name"), nome},
                                     {QStringLiteral("directory"), home.file(pasta)}});
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"), QJsonDocument(lista).toJson());
    }

    Tarefa tarefa(const QString &id, std::optional<QDateTime> vence = std::nullopt)
    {
        Tarefa t;
        t.id = id;
        t.titulo = id;
        t.criadaEm = agora.addDays(-1);
        t.vence = vence;
        return t;
    }

    AbridorDeTeste abridor;
};

} // namespace

TEST_F(NavegacaoTest, AThreadLinkIgnoresCaseAndSelectsTheThreadsOwnKey)
{
    historia = {thread(QStringLiteral("site-00a1")),
                thread(QStringLiteral("loja-0001"), QStringLiteral("Loja"))};
    const auto m = lido();
    m->setSelecionada(QStringLiteral("loja-0001"));
    m->daLista().setSeletorProjetoAberto(true);

    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::thread(QStringLiteral("SITE-00A1"))));
    EXPECT_EQ(m->selecionada(), QStringLiteral("site-00a1"));
    EXPECT_FALSE(m->daLista().seletorProjetoAberto());
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_EQ(m->aviso(), QStringLiteral("Aberta pelo link site-00a1."));
    const QString linhas = log();
    EXPECT_TRUE(linhas.contains(QStringLiteral("loja-0001 → site-00a1 (aberta por link)")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("link: abriu quenvar://thread/SITE-00A1 em Site")));

    // A filter on another project follows the thread to its own.
    m->setFiltroProjeto(QStringLiteral("Loja"));
    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::thread(QStringLiteral("site-00a1"))));
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Site"));
    EXPECT_EQ(m->selecionada(), QStringLiteral("site-00a1"));
}

TEST_F(NavegacaoTest, ARecordLinkFocusesTheRecordAndShowsItWhenArchived)
{
    Demanda guardada = demanda(QStringLiteral("n2"), QStringLiteral("velho"));
    guardada.referencia = QStringLiteral("site-0001.2");
    guardada.arquivada = true;
    Demanda viva = demanda(QStringLiteral("n1"));
    viva.referencia = QStringLiteral("site-0001.1");
    historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {viva, guardada})};
    const auto m = lido();

    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::demanda(QStringLiteral("site-0001.2"))));
    EXPECT_TRUE(m->mostrarArquivadas());
    EXPECT_EQ(m->foco(), DemandsModel::Foco::demandas);
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("n2"));
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Aberta pela demanda site-0001.2 · ⌘L volta para a lista."));
    EXPECT_EQ(leituras, 1);

    // A record the history does not hold: one more read, then the thread alone.
    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::demanda(QStringLiteral("site-0001.9"))));
    EXPECT_EQ(leituras, 2);
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_EQ(m->demandaEmFoco(), std::nullopt);
    EXPECT_EQ(m->aviso(), QStringLiteral("Aberta pelo link site-0001."));
}

TEST_F(NavegacaoTest, AThreadOutOfTheGeneralViewFiltersOnItsProject)
{
    ThreadDeDemandas escondida = thread(QStringLiteral("loja-0001"), QStringLiteral("Loja"));
    escondida.foraDoGeral = true;
    historia = {thread(QStringLiteral("site-0001")), escondida};
    const auto m = lido();
    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::thread(QStringLiteral("loja-0001"))));
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Loja"));
    EXPECT_FALSE(m->mostrarEncerradas());
    EXPECT_EQ(m->selecionada(), QStringLiteral("loja-0001"));
}

TEST_F(NavegacaoTest, WhatCannotBeFoundBeepsAndSaysSo)
{
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = lido();
    m->setSelecionada(QStringLiteral("site-0001"));
    struct Caso
    {
        Links::Alvo alvo;
        QString aviso;
        QString linha;
    };
    const QList<Caso> casos{
        {Links::Alvo::thread(QStringLiteral("sumida-0001")),
         QStringLiteral("Não achei sumida-0001 — a thread pode ter sido apagada."),
         QStringLiteral("link: não achei quenvar://thread/sumida-0001")},
        {Links::Alvo::projeto(QStringLiteral("Nenhum")),
         QStringLiteral("Não achei o projeto Nenhum — pode ter mudado de nome."),
         QStringLiteral("link: não achei o projeto Nenhum")},
        {Links::Alvo::contato(QStringLiteral("c9")),
         QStringLiteral("Não achei esse contato — pode ter sido apagado."),
         QStringLiteral("link: não achei o contato c9")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.aviso.toStdString());
        const int antes = bipes;
        EXPECT_FALSE(m->daNavegacao().irPara(c.alvo));
        EXPECT_EQ(bipes, antes + 1);
        EXPECT_EQ(m->aviso(), c.aviso);
        EXPECT_TRUE(log().contains(c.linha));
        EXPECT_EQ(m->selecionada(), QStringLiteral("site-0001"));
    }
}

TEST_F(NavegacaoTest, AProjectLinkOpensTheOwnWindowOfEveryKindButAPlainProject)
{
    registrar(
        {{QStringLiteral("Lista"),
          QJsonObject{{QStringLiteral("tipo"), QStringLiteral("checklist")}}},
         {QStringLiteral("Painel"),
          QJsonObject{{QStringLiteral("tipo"), QStringLiteral("custom-view")}}},
         {QStringLiteral("Obra"), QJsonObject{{QStringLiteral("tipo"), QStringLiteral("projeto")}}},
         {QStringLiteral("Loja"), {}},
         {QStringLiteral("Torta"), {}}});
    // A mark that does not read counts as a plain project.
    home.write(QStringLiteral("p/Torta/.quenvar.json"), "{\"tipo\": \"checklist\"");
    const auto m = lido();
    QStringList abertas;
    portas.janelas.ganchos.aoAbrirChecklist = [&](const QString &nome) { abertas.append(nome); };
    // The search opens only a checklist's window for a task it found (its test walks the same
    // kinds): a custom view differs there.
    const struct
    {
        const char *projeto;
        bool janelaPropria;
    } casos[] = {
        {"Sem projeto", true},
        {"Lista", true},
        {"Painel", true},
        {"Obra", false},
        {"Loja", false},
        {"Torta", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.projeto);
        const QString projeto = QString::fromUtf8(c.projeto);
        abertas.clear();
        m->setFiltroProjeto(std::nullopt);
        EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::projeto(projeto)));
        if (c.janelaPropria) {
            EXPECT_EQ(abertas, QStringList{projeto});
            EXPECT_EQ(m->filtroProjeto(), std::nullopt);
            EXPECT_EQ(m->aviso(), QStringLiteral("Abrindo o checklist %1.").arg(projeto));
        } else {
            EXPECT_TRUE(abertas.isEmpty());
            EXPECT_EQ(m->filtroProjeto(), projeto);
        }
    }
}

TEST_F(NavegacaoTest, ProjectLinksFilterOrOpenTheChecklist)
{
    registrar({{QStringLiteral("Loja"), {}},
               {QStringLiteral("Compras"),
                QJsonObject{{QStringLiteral("tipo"), QStringLiteral("checklist")}}}});
    const auto m = lido();
    QStringList checklists;
    portas.janelas.ganchos.aoAbrirChecklist = [&](const QString &nome) { checklists.append(nome); };

    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::projeto(QStringLiteral("sem PROJETO"))));
    EXPECT_EQ(m->aviso(), QStringLiteral("Abrindo o checklist Sem projeto."));
    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::projeto(QStringLiteral("compras"))));
    EXPECT_EQ(checklists, (QStringList{QStringLiteral("Sem projeto"), QStringLiteral("Compras")}));
    EXPECT_EQ(m->filtroProjeto(), std::nullopt);

    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::projeto(QStringLiteral("loja"))));
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Loja"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Filtrando por Loja."));

    // A task-only window hands the filter to the main window.
    const auto tarefas = criar();
    tarefas->setSomenteTarefas(true);
    std::function<void(DemandsModel &)> entregue;
    portas.janelas.ganchos.aoIrNaJanelaPrincipal
        = [&](const std::function<void(DemandsModel &)> &a) { entregue = a; };
    const std::optional<QString> antes = tarefas->filtroProjeto();
    EXPECT_TRUE(tarefas->daNavegacao().irPara(Links::Alvo::projeto(QStringLiteral("Loja"))));
    EXPECT_EQ(tarefas->filtroProjeto(), antes);
    ASSERT_TRUE(entregue);
    m->setFiltroProjeto(std::nullopt);
    entregue(*m);
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("Loja"));
}

TEST_F(NavegacaoTest, ContactLinksOpenTheContactsChannel)
{
    home.write(QStringLiteral(".quenvar/contatos.json"),
               R"({"versao":1,"contatos":[
                   {"id":"c1","nome":"Ana","canal":"phone","projetos":[],"notas":"",
                    "origem":["quenvar"],"criadoEm":"2025-01-01T00:00:00Z"},
                   {"id":"c2","nome":"Bia","canal":"outro","endereco":"https://x","projetos":[],
                    "notas":"","origem":["quenvar"],"criadoEm":"2025-01-01T00:00:00Z"}]})");
    const auto m = lido();
    EXPECT_FALSE(m->daNavegacao().irPara(Links::Alvo::contato(QStringLiteral("c1"))));
    EXPECT_EQ(m->aviso(), QStringLiteral("Ana não tem número nem link para abrir."));

    QStringList abertos;
    portas.plataforma.ganchos.aoAbrirContato = [&](const Contato &c) {
        abertos.append(c.id);
        return true;
    };
    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::contato(QStringLiteral("c1"))));
    EXPECT_EQ(m->aviso(), QStringLiteral("Ana: ligar."));
    EXPECT_TRUE(m->daNavegacao().irPara(Links::Alvo::contato(QStringLiteral("c2"))));
    EXPECT_EQ(m->aviso(), QStringLiteral("Bia: abrir o chat."));
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("c1"), QStringLiteral("c2")}));
}

TEST_F(NavegacaoTest, TheBackStackKeepsFiftyPositionsAndOnlyRealChanges)
{
    const auto m = criar();
    for (int i = 0; i <= 51; ++i)
        m->setFiltroProjeto(QStringLiteral("P%1").arg(i));
    // 52 assignments leave 51 positions: the oldest (nil, then P0) fell off.
    ASSERT_EQ(m->daLista().historicoVoltar().size(), 50);
    EXPECT_EQ(m->daLista().historicoVoltar().first(), QStringLiteral("P1"));
    EXPECT_EQ(m->daLista().historicoVoltar().last(), QStringLiteral("P50"));

    m->daNavegacao().andarNoHistorico(true);
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("P50"));
    EXPECT_EQ(m->daLista().historicoAvancar(),
              (QList<std::optional<QString>>{QStringLiteral("P51")}));
    // The same value again records nothing and keeps the forward stack.
    m->setFiltroProjeto(QStringLiteral("P50"));
    EXPECT_EQ(m->daLista().historicoAvancar().size(), 1);
    EXPECT_EQ(m->daLista().historicoVoltar().size(), 49);
    // A new value empties it.
    m->setFiltroProjeto(QStringLiteral("Novo"));
    EXPECT_TRUE(m->daLista().historicoAvancar().isEmpty());
    EXPECT_EQ(m->daLista().historicoVoltar().last(), QStringLiteral("P50"));
}

TEST_F(NavegacaoTest, MovingThroughTheHistoryNamesWhereItWent)
{
    const auto m = criar();
    m->daNavegacao().andarNoHistorico(true);
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nada para trás."));
    m->daNavegacao().andarNoHistorico(false);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nada para a frente."));
    EXPECT_EQ(m->filtroProjeto(), std::nullopt);

    m->setFiltroProjeto(QStringLiteral("A"));
    m->setFiltroProjeto(QStringLiteral("B"));
    m->setFiltroProjeto(QStringLiteral("C"));
    m->setFiltro(QStringLiteral("algo"));
    m->daNavegacao().andarNoHistorico(true);
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("B"));
    EXPECT_TRUE(m->filtro().isEmpty());
    EXPECT_EQ(m->aviso(), QStringLiteral("← B · mais 2 para trás"));
    m->daNavegacao().andarNoHistorico(true);
    m->daNavegacao().andarNoHistorico(true);
    EXPECT_EQ(m->aviso(), QStringLiteral("← Todos os projetos"));
    EXPECT_TRUE(log().contains(QStringLiteral("histórico: voltou para todos")));
    m->daNavegacao().andarNoHistorico(false);
    EXPECT_EQ(m->filtroProjeto(), QStringLiteral("A"));
    EXPECT_EQ(m->aviso(), QStringLiteral("→ A · mais 2 para a frente"));
    // Moving recorded nothing of its own.
    EXPECT_EQ(m->daLista().historicoVoltar(), (QList<std::optional<QString>>{std::nullopt}));
}

TEST_F(NavegacaoTest, ComingBackToAProjectFocusesItsTaskAgain)
{
    ASSERT_TRUE(CaixaDeTarefas::gravar(
        {{QStringLiteral("Site"), {tarefa(QStringLiteral("t1")), tarefa(QStringLiteral("t2"))}},
         {QStringLiteral("Loja"), {tarefa(QStringLiteral("t3"))}}}));
    const auto m = criar();
    m->setFiltroProjeto(QStringLiteral("Site"));
    m->setFoco(DemandsModel::Foco::tarefas);
    m->setTarefaEmFoco(QStringLiteral("t2"));
    m->setFiltroProjeto(QStringLiteral("Loja"));
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    m->daNavegacao().andarNoHistorico(true);
    EXPECT_EQ(m->tarefaEmFoco(), QStringLiteral("t2"));
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
}

TEST_F(NavegacaoTest, OpeningADayWithoutRecordsLeavesItPending)
{
    const QString hoje = Diario::chaveDaThread(agora);
    const auto m = criar();
    m->setFiltroProjeto(QStringLiteral("Site"));
    m->daNavegacao().abrirDia(Agenda::hoje);
    EXPECT_EQ(m->diaPendente(), Agenda(Agenda::hoje));
    EXPECT_EQ(m->diaFixado(), hoje);
    EXPECT_EQ(m->filtroProjeto(), std::nullopt);
    EXPECT_EQ(
        m->aviso(),
        QStringLiteral("Nada registrado em hoje ainda — o que você escrever aqui abre o dia."));

    QStringList registros;
    portas.pipeline.ganchos.aoRegistrarNoDia
        = [&](const QString &texto, const QDateTime &dia, bool focar) {
              registros.append(texto + QStringLiteral("|") + Diario::chave(dia)
                               + (focar ? QStringLiteral("|foco") : QString()));
          };
    m->daThread().setRascunhoDoDia(QStringLiteral("  \n "));
    m->daNavegacao().comecarODia();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->diaPendente(), Agenda(Agenda::hoje));
    m->daThread().setRascunhoDoDia(QStringLiteral(" primeira linha \n"));
    m->daNavegacao().comecarODia();
    EXPECT_TRUE(m->daThread().rascunhoDoDia().isEmpty());
    EXPECT_EQ(registros,
              (QStringList{QStringLiteral("primeira linha|") + Diario::chave(agora)
                           + QStringLiteral("|foco")}));

    // Unpinning drops the pending day and its draft.
    m->daThread().setRascunhoDoDia(QStringLiteral("rascunho"));
    m->daThread().decisoes().soltarDia();
    EXPECT_EQ(m->diaFixado(), std::nullopt);
    EXPECT_EQ(m->diaPendente(), std::nullopt);
    EXPECT_TRUE(m->daThread().rascunhoDoDia().isEmpty());
}

TEST_F(NavegacaoTest, OpeningADayThatExistsSelectsItAndShowsItsArchivedRecords)
{
    const QDateTime ontem = agora.addDays(-1);
    Demanda arquivada = demanda(QStringLiteral("n1"));
    arquivada.arquivada = true;
    ThreadDeDemandas dia
        = thread(Diario::chaveDaThread(ontem), QStringLiteral("Diário"), {arquivada});
    historia = {thread(QStringLiteral("site-0001")), dia};
    const auto m = lido();
    m->daNavegacao().abrirDia(Agenda::ontem);
    EXPECT_EQ(m->selecionada(), dia.chave);
    EXPECT_TRUE(m->mostrarArquivadas());
    EXPECT_EQ(m->diaPendente(), std::nullopt);
    EXPECT_FALSE(m->aviso()->isEmpty());

    // A far date with no thread beeps.
    m->daNavegacao().abrirDiaNaData(agora.date().addDays(-40));
    EXPECT_EQ(bipes, 1);
    EXPECT_TRUE(m->aviso()->startsWith(QStringLiteral("Nada registrado em ")));
}

TEST_F(NavegacaoTest, ADatedTaskOpensItsDayOnceAndNeverADeletedOne)
{
    const QDateTime amanha = agora.addDays(1);
    const QDateTime depois = agora.addDays(2);
    DemandsStore::Review apagado;
    apagado.estado = QStringLiteral("apagado");
    apagado.revisadoEm = QStringLiteral("2025-03-01T00:00:00Z");
    ASSERT_TRUE(DemandsStore::save({{Diario::chaveDaThread(depois), apagado}}));
    const auto m = criar();
    QStringList abertos;
    portas.pipeline.ganchos.aoRegistrarNoDia
        = [&](const QString &texto, const QDateTime &dia, bool focar) {
              EXPECT_FALSE(focar);
              abertos.append(Diario::chave(dia) + QStringLiteral(" ") + texto);
          };
    Tarefa cabecalho = tarefa(QStringLiteral("cab"), amanha);
    cabecalho.tipo = Tarefa::Tipo::cabecalho;
    m->daNavegacao().garantirDiaDaTarefa(cabecalho);
    m->daNavegacao().garantirDiaDaTarefa(tarefa(QStringLiteral("sem data")));
    m->daNavegacao().garantirDiaDaTarefa(tarefa(QStringLiteral("apagado"), depois));
    m->daNavegacao().garantirDiaDaTarefa(tarefa(QStringLiteral("pagar"), amanha));
    m->daNavegacao().garantirDiaDaTarefa(tarefa(QStringLiteral("pagar de novo"), amanha));
    EXPECT_EQ(
        abertos,
        (QStringList{Diario::chave(amanha) + QStringLiteral(" Dia aberto pela tarefa “pagar”.")}));
}

TEST_F(NavegacaoTest, CopyingPutsTheLinkOrTheRecordOnTheClipboard)
{
    Demanda d = demanda(QStringLiteral("n1"), QStringLiteral("faça o banner"));
    d.referencia = QStringLiteral("site-0001.1");
    historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {d})};
    const auto m = lido();
    m->daNavegacao().copiarLink();
    EXPECT_EQ(m->aviso(), QStringLiteral("Link copiado: quenvar://thread/site-0001"));
    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("n1"));
    m->daNavegacao().copiarEndereco();
    EXPECT_EQ(m->aviso(), QStringLiteral("Link copiado: quenvar://demanda/site-0001.1"));

    const auto vazio = criar();
    vazio->daNavegacao().copiarLink();
    vazio->daNavegacao().copiarEndereco();
    EXPECT_EQ(bipes, 2);
}

TEST_F(NavegacaoTest, TheFirstReferenceOfTheNewestReportOpensOrItSaysThereIsNone)
{
    Demanda velha = demanda(QStringLiteral("n1"), QStringLiteral("a"), EstadoDemanda::emRevisao, 1);
    velha.referencias = {ReferenciaDoRelato{QStringLiteral("https://velha.example")}};
    Demanda nova = demanda(QStringLiteral("n2"), QStringLiteral("b"), EstadoDemanda::emRevisao, 5);
    nova.referencias = {ReferenciaDoRelato{QStringLiteral("https://nova.example/a")},
                        ReferenciaDoRelato{QStringLiteral("https://nova.example/b")}};
    historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {velha, nova}),
                thread(QStringLiteral("loja-0001"), QStringLiteral("Loja"))};
    const auto m = lido();
    m->setSelecionada(QStringLiteral("site-0001"));
    m->daNavegacao().abrirPrimeiraReferencia();
    EXPECT_TRUE(m->aviso()->startsWith(QStringLiteral("Abrindo ")));
    EXPECT_TRUE(m->aviso()->endsWith(QStringLiteral(" · mais 1 no relato")));
    EXPECT_EQ(abridor.abertos, (QList<QUrl>{QUrl(QStringLiteral("https://nova.example/a"))}));

    m->setSelecionada(QStringLiteral("loja-0001"));
    m->daNavegacao().abrirPrimeiraReferencia();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nenhum link no relato desta demanda."));
}
