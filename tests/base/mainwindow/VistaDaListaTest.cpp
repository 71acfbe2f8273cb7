#include "base/mainwindow/VistaDaLista.h"

#include <gtest/gtest.h>

#include "base/config/Config.h"
#include "base/config/DateFormatter.h"
#include "base/config/Idioma.h"
#include "base/config/OrdemDaData.h"
#include "base/config/Traducao.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "support/PortasDeTeste.h"
#include "support/TestHome.h"

// The view's names are brought in only inside this file's own namespace, so they reach no
// other test compiled in the same batch.
namespace TestesDaVistaDaLista {
using namespace VistaDaLista;

namespace {

Demanda registro(const QString &chave, EstadoDemanda estado, bool arquivada = false)
{
    Demanda d;
    d.chave = chave;
    d.estado = estado;
    d.arquivada = arquivada;
    d.em = QDateTime::currentDateTimeUtc();
    return d;
}

ThreadDeDemandas threadDaLista(const QString &chave, QList<Demanda> demandas)
{
    ThreadDeDemandas t;
    t.chave = chave;
    t.titulo = chave;
    t.projeto = QStringLiteral("Site");
    t.origem = QStringLiteral("voz");
    t.abertaEm = QDateTime::currentDateTimeUtc();
    t.ultimaEm = t.abertaEm;
    t.demandas = std::move(demandas);
    return t;
}

QDateTime localEm(int ano, int mes, int dia, int hora, int minuto)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto), Qt::LocalTime);
}

class VistaDaListaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
        OrdemDaData::definirParaTeste(false);
    }
};

} // namespace

TEST_F(VistaDaListaTest, GroupSummaryNamesWaitingThenRunningElseCountsThreads)
{
    const auto comVoce = threadDaLista(QStringLiteral("a"),
                                       {registro(QStringLiteral("a.1"), EstadoDemanda::emRevisao)});
    const auto rodando = threadDaLista(
        QStringLiteral("b"), {registro(QStringLiteral("b.1"), EstadoDemanda::aguardando)});
    const auto ambos = threadDaLista(QStringLiteral("c"),
                                     {registro(QStringLiteral("c.1"), EstadoDemanda::emRevisao),
                                      registro(QStringLiteral("c.2"), EstadoDemanda::aguardando)});
    const auto feita = threadDaLista(QStringLiteral("d"),
                                     {registro(QStringLiteral("d.1"), EstadoDemanda::aprovado)});
    // Follow-ups count at any depth, under an archived record too; archived records and
    // reports already seen do not.
    Demanda vista = registro(QStringLiteral("e.2"), EstadoDemanda::emRevisao);
    vista.vista = true;
    Demanda arquivada = registro(QStringLiteral("e.1"), EstadoDemanda::emRevisao, true);
    arquivada.filhos = {vista, registro(QStringLiteral("e.3"), EstadoDemanda::aguardando, true)};
    const auto soArquivadas = threadDaLista(QStringLiteral("e"), {arquivada});
    Demanda neta = registro(QStringLiteral("f.3"), EstadoDemanda::emRevisao);
    Demanda filha = registro(QStringLiteral("f.2"), EstadoDemanda::aprovado);
    filha.filhos = {neta};
    Demanda raiz = registro(QStringLiteral("f.1"), EstadoDemanda::aprovado, true);
    raiz.filhos = {filha};
    const auto netaComVoce = threadDaLista(QStringLiteral("f"), {raiz});

    struct Caso
    {
        QList<ThreadDeDemandas> threads;
        QString esperado;
    } casos[] = {
        {{comVoce, ambos, feita}, QStringLiteral("2 com você · 1 em execução")},
        {{rodando}, QStringLiteral("1 em execução")},
        {{feita}, QStringLiteral("1 thread")},
        {{feita, feita, feita}, QStringLiteral("3 threads")},
        {{soArquivadas, feita}, QStringLiteral("2 threads")},
        {{netaComVoce, soArquivadas, rodando}, QStringLiteral("1 com você · 1 em execução")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        DemandsModel::GrupoDeProjeto grupo{QStringLiteral("Site"), c.threads, false};
        EXPECT_EQ(resumoDoGrupo(grupo), c.esperado);
    }
    DemandsModel::GrupoDeProjeto diaSemThread{QStringLiteral("Diário"), {}, true};
    EXPECT_FALSE(mostrarResumo(diaSemThread));
    diaSemThread.fixado = false;
    EXPECT_TRUE(mostrarResumo(diaSemThread));
}

TEST_F(VistaDaListaTest, StateSymbolAndColourFollowTheirOwnPrecedence)
{
    auto encerrada = threadDaLista(QStringLiteral("a"),
                                   {registro(QStringLiteral("a.1"), EstadoDemanda::emRevisao)});
    encerrada.estado = EstadoDaThread::encerrada;
    encerrada.foraDoGeral = true;
    encerrada.origem = QStringLiteral("manual");
    auto manualFora = threadDaLista(QStringLiteral("b"),
                                    {registro(QStringLiteral("b.1"), EstadoDemanda::aprovado)});
    manualFora.origem = QStringLiteral("manual");
    manualFora.foraDoGeral = true;
    auto foraNaoEntregue = threadDaLista(
        QStringLiteral("c"), {registro(QStringLiteral("c.1"), EstadoDemanda::naoEntregue)});
    foraNaoEntregue.foraDoGeral = true;
    auto manual = threadDaLista(QStringLiteral("d"), {});
    manual.origem = QStringLiteral("manual");

    struct Caso
    {
        ThreadDeDemandas thread;
        QString simbolo;
        Cor cor;
    } casos[] = {
        {encerrada, QStringLiteral("archivebox.fill"), Cor::secundaria},
        {manualFora, QStringLiteral("tray.and.arrow.down"), Cor::petroleo},
        {foraNaoEntregue, QStringLiteral("tray.and.arrow.down"), Cor::vermelho},
        {manual, QStringLiteral("note.text"), Cor::petroleo},
        {threadDaLista(QStringLiteral("e"),
                       {registro(QStringLiteral("e.1"), EstadoDemanda::aguardando)}),
         QStringLiteral("gearshape.2.fill"),
         Cor::secundaria},
        {threadDaLista(QStringLiteral("f"),
                       {registro(QStringLiteral("f.1"), EstadoDemanda::emRevisao)}),
         QStringLiteral("eye.circle.fill"),
         Cor::destaque},
        {threadDaLista(QStringLiteral("g"),
                       {registro(QStringLiteral("g.1"), EstadoDemanda::aprovado)}),
         QStringLiteral("checkmark.circle.fill"),
         Cor::verde},
        {threadDaLista(QStringLiteral("h"),
                       {registro(QStringLiteral("h.1"), EstadoDemanda::naoEntregue)}),
         QStringLiteral("exclamationmark.triangle.fill"),
         Cor::vermelho},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.thread.chave.toStdString());
        EXPECT_EQ(simboloDaThread(c.thread), c.simbolo);
        EXPECT_EQ(corDaThread(c.thread), c.cor);
    }
}

TEST_F(VistaDaListaTest, TimeReadsHoursTodayOntemYesterdayElseTheDay)
{
    const QDateTime agora = localEm(2026, 6, 10, 0, 30);
    EXPECT_EQ(quando(localEm(2026, 6, 10, 0, 5), agora), QStringLiteral("00:05"));
    EXPECT_EQ(quando(localEm(2026, 6, 9, 23, 59), agora), QStringLiteral("ontem"));
    EXPECT_EQ(quando(localEm(2026, 6, 8, 23, 59), agora),
              DateFormatter::diaNoAno(QDate(2026, 6, 8), QDate(2026, 6, 10)));
    EXPECT_EQ(quando(localEm(2026, 6, 10, 13, 7).toUTC(), agora), QStringLiteral("13:07"))
        << "a time stored in UTC is read in the local day";
}

TEST_F(VistaDaListaTest, MetaLineCountsActiveRecordsElseAllAndSaysWhatIsPending)
{
    const auto textos = [](const ThreadDeDemandas &t) {
        QStringList out;
        for (const ParteDaMeta &p : linhaDeMeta(t))
            out.append(p.texto);
        return out;
    };
    const auto arquivadas
        = threadDaLista(QStringLiteral("a"),
                        {registro(QStringLiteral("a.1"), EstadoDemanda::aprovado, true),
                         registro(QStringLiteral("a.2"), EstadoDemanda::aprovado, true),
                         registro(QStringLiteral("a.3"), EstadoDemanda::aprovado, true)});
    EXPECT_EQ(textos(arquivadas),
              (QStringList{QStringLiteral("3 demandas"), QStringLiteral("· tudo revisado")}));

    auto fechada = threadDaLista(QStringLiteral("b"),
                                 {registro(QStringLiteral("b.1"), EstadoDemanda::aprovado)});
    fechada.estado = EstadoDaThread::encerrada;
    EXPECT_EQ(textos(fechada), QStringList{QStringLiteral("1 demanda")});

    const auto perdida
        = threadDaLista(QStringLiteral("d"),
                        {registro(QStringLiteral("d.1"), EstadoDemanda::aprovado),
                         registro(QStringLiteral("d.2"), EstadoDemanda::naoEntregue)});
    EXPECT_EQ(textos(perdida), QStringList{QStringLiteral("2 demandas")})
        << "what never reached its agent is not reviewed";

    const auto pendente
        = threadDaLista(QStringLiteral("c"),
                        {registro(QStringLiteral("c.1"), EstadoDemanda::emRevisao),
                         registro(QStringLiteral("c.2"), EstadoDemanda::aguardando)});
    const QList<ParteDaMeta> partes = linhaDeMeta(pendente);
    ASSERT_EQ(partes.size(), 3);
    EXPECT_EQ(partes[1].texto, QStringLiteral("· 1 aguardando você"));
    EXPECT_TRUE(partes[1].negrito);
    EXPECT_EQ(partes[2].texto, QStringLiteral("· 1 em execução"));
    EXPECT_TRUE(partes[2].seloDoPedido);

    EXPECT_TRUE(tituloSecundario(arquivadas, false));
    EXPECT_FALSE(tituloSecundario(arquivadas, true));
    EXPECT_TRUE(tituloEmNegrito(pendente, false));
}

TEST_F(VistaDaListaTest, RowConfirmationPrefersArchivingAndFollowsTheFilter)
{
    PortasDeTeste portas;
    DemandsModel modelo(false, portas);
    auto t = threadDaLista(QStringLiteral("a"),
                           {registro(QStringLiteral("a.1"), EstadoDemanda::aprovado)});
    EXPECT_EQ(confirmacaoDaLinha(modelo.daLista(), t), std::nullopt);

    modelo.setConfirmandoExclusao(t.chave);
    ASSERT_TRUE(confirmacaoDaLinha(modelo.daLista(), t));
    EXPECT_EQ(confirmacaoDaLinha(modelo.daLista(), t)->pergunta,
              QStringLiteral("Apagar esta thread?"));
    EXPECT_EQ(confirmacaoDaLinha(modelo.daLista(), t)->cor, Cor::vermelho);

    modelo.setConfirmandoEncerramento(t.chave);
    auto c = confirmacaoDaLinha(modelo.daLista(), t);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->tipo, Confirmacao::Tipo::encerramento);
    EXPECT_EQ(c->pergunta, QStringLiteral("Tirar da visão geral? Continua na lista do projeto."));
    EXPECT_EQ(c->dica, QStringLiteral("e e ou ⏎"));

    modelo.setFiltroProjeto(QStringLiteral("Site"));
    EXPECT_EQ(confirmacaoDaLinha(modelo.daLista(), t)->pergunta,
              QStringLiteral("Arquivar no projeto? Sai das duas listas."));

    // Archived in its project: unarchiving, also without a filter.
    t.estado = EstadoDaThread::encerrada;
    modelo.setFiltroProjeto(std::nullopt);
    c = confirmacaoDaLinha(modelo.daLista(), t);
    EXPECT_EQ(c->pergunta, QStringLiteral("Desarquivar? Volta para as abertas."));
    EXPECT_EQ(c->botao, QStringLiteral("Desarquivar"));
    EXPECT_EQ(c->simbolo, QStringLiteral("tray.and.arrow.up"));
}

TEST_F(VistaDaListaTest, QuestionSplitsAtItsFirstQuestionMarkAndSpace)
{
    const Pergunta p
        = dividirPergunta(QStringLiteral("Tirar da visão geral? Continua na lista do projeto."));
    EXPECT_EQ(p.titulo, QStringLiteral("Tirar da visão geral?"));
    EXPECT_EQ(p.subtitulo, QStringLiteral("Continua na lista do projeto."));
    const Pergunta so = dividirPergunta(QStringLiteral("Apagar esta thread?"));
    EXPECT_EQ(so.titulo, QStringLiteral("Apagar esta thread?"));
    EXPECT_EQ(so.subtitulo, std::nullopt);
    EXPECT_EQ(dividirPergunta(QStringLiteral("A? B? C")).subtitulo, QStringLiteral("B? C"));
}

TEST_F(VistaDaListaTest, RecordCanBeActedOnInFocusOrWhileUnseenAndNeverWhileConfirming)
{
    PortasDeTeste portas;
    DemandsModel modelo(false, portas);
    Demanda esperando = registro(QStringLiteral("r.1"), EstadoDemanda::emRevisao);
    Demanda aprovada = registro(QStringLiteral("r.2"), EstadoDemanda::aprovado);
    EXPECT_TRUE(podeAgir(modelo.daThread(), esperando));
    EXPECT_FALSE(podeAgir(modelo.daThread(), aprovada));
    esperando.vista = true;
    EXPECT_FALSE(podeAgir(modelo.daThread(), esperando));

    modelo.setFoco(DemandsModel::Foco::demandas);
    modelo.setDemandaEmFoco(aprovada.chave);
    EXPECT_TRUE(emFoco(modelo.daThread(), aprovada));
    EXPECT_TRUE(podeAgir(modelo.daThread(), aprovada));
    modelo.daThread().setConfirmandoArquivamento(aprovada.chave);
    EXPECT_TRUE(confirmando(modelo.daThread(), aprovada));
    EXPECT_FALSE(podeAgir(modelo.daThread(), aprovada));
    modelo.daThread().setConfirmandoArquivamento(std::nullopt);
    modelo.setEscrevendoEm(aprovada.chave);
    EXPECT_FALSE(podeAgir(modelo.daThread(), aprovada));
}

TEST_F(VistaDaListaTest,
       ThreadMenuOffersUnarchiveOrArchiveAndConversionOnlyForManualOutsideTheDiary)
{
    PortasDeTeste portas;
    DemandsModel modelo(false, portas);
    const auto acoes = [&](const ThreadDeDemandas &t) {
        QList<ItemDoMenu::Acao> out;
        for (const ItemDoMenu &i : itensDeLink(t, modelo.daLista().arquivadaNaVista(t)))
            out.append(i.acao);
        return out;
    };
    using A = ItemDoMenu::Acao;
    auto t = threadDaLista(QStringLiteral("a"), {});
    EXPECT_EQ(acoes(t),
              (QList<A>{A::renomear, A::arquivar, A::apagar, A::divisor, A::flags, A::copiarLink}));
    t.origem = QStringLiteral("manual");
    EXPECT_TRUE(acoes(t).contains(A::converterParaIA));
    t.projeto = QStringLiteral("Diário");
    EXPECT_FALSE(acoes(t).contains(A::converterParaIA));
    t.foraDoGeral = true;
    EXPECT_EQ(acoes(t)[1], A::desarquivar);
    EXPECT_TRUE(itensDeLink(t, modelo.daLista().arquivadaNaVista(t))[2].destrutivo);
}

TEST_F(VistaDaListaTest, ShortcutTableDropsTheRowsOfTheOtherVimSetting)
{
    const auto contar = [](const QList<Secao> &mapa, const QString &titulo, const QString &teclas) {
        for (const Secao &s : mapa) {
            if (s.titulo == titulo) {
                int n = 0;
                for (const auto &l : s.linhas)
                    n += l.first == teclas;
                return n;
            }
        }
        return -1;
    };
    const QList<Secao> sem = mapaVisivel(false);
    ASSERT_EQ(sem.size(), 7);
    EXPECT_EQ(sem[0].titulo, QStringLiteral("Navegar"));
    EXPECT_EQ(sem[0].linhas.size(), 28);
    EXPECT_EQ(contar(sem, QStringLiteral("Navegar"), QStringLiteral("l")), 0);
    EXPECT_EQ(contar(sem, QStringLiteral("Tarefas do projeto"), QStringLiteral("l ⇧U")), 1);
    EXPECT_EQ(contar(sem, QStringLiteral("Tarefas do projeto"), QStringLiteral("u r")), 0);
    EXPECT_EQ(contar(sem, QStringLiteral("Tarefas do projeto"), QStringLiteral("r r")), 1);

    const QList<Secao> com = mapaVisivel(true);
    ASSERT_EQ(com.size(), 8);
    EXPECT_EQ(com.last().titulo, QStringLiteral("Campo de texto (modo vim)"));
    EXPECT_EQ(com[0].linhas.size(), 29);
    EXPECT_EQ(contar(com, QStringLiteral("Tarefas do projeto"), QStringLiteral("r r")), 0);
    EXPECT_EQ(contar(com, QStringLiteral("Tarefas do projeto"), QStringLiteral("⇧R ⇧R")), 1);
    EXPECT_EQ(com[3].linhas.size(), 21);

    // The saved setting is read at every call.
    Config config = Config::load();
    config.vimMode = true;
    config.save();
    EXPECT_EQ(mapaVisivel().size(), 8);
    config.vimMode = false;
    config.save();
    EXPECT_EQ(mapaVisivel().size(), 7);
}

TEST_F(VistaDaListaTest, TriageRowsSayWhatThePipelineIsDoing)
{
    using Tipo = DemandsModel::EmTriagem::Fase::Tipo;
    const auto triagem = [](Tipo tipo, const QString &texto, const QString &destino = {}) {
        DemandsModel::EmTriagem t;
        t.chave = QStringLiteral("k");
        t.texto = texto;
        t.origem = QStringLiteral("atalho");
        t.fase = {tipo, destino};
        t.em = localEm(2026, 6, 10, 21, 4);
        return t;
    };
    struct Caso
    {
        DemandsModel::EmTriagem t;
        QString rotulo;
        QString detalhe;
        bool comTexto;
    } casos[] = {
        {triagem(Tipo::transcrevendo, QStringLiteral("oi")),
         QStringLiteral("transcrevendo o áudio…"),
         QStringLiteral("atalho"),
         false},
        {triagem(Tipo::roteando, QStringLiteral("arrumar o site")),
         QStringLiteral("arrumar o site"),
         QStringLiteral("escolhendo o destino…"),
         true},
        {triagem(Tipo::roteando, {}),
         QStringLiteral("escolhendo o destino…"),
         QStringLiteral("atalho"),
         false},
        {triagem(Tipo::entregando, {}, QStringLiteral("Site")),
         QStringLiteral("entregando a Site…"),
         QStringLiteral("atalho"),
         false},
        {triagem(Tipo::entregando, QStringLiteral("x"), QStringLiteral("Site")),
         QStringLiteral("x"),
         QStringLiteral("entregando a Site…"),
         true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        EXPECT_EQ(rotulo(c.t), c.rotulo);
        EXPECT_EQ(detalhe(c.t), c.detalhe);
        EXPECT_EQ(triagemComTexto(c.t), c.comTexto);
    }
    EXPECT_EQ(chegada(casos[0].t), QStringLiteral("· chegou 21:04"));
}

TEST_F(VistaDaListaTest, TabsEmptyStateAndHeaderFollowTheModel)
{
    PortasDeTeste portas;
    DemandsModel modelo(false, portas);
    ThreadDeDemandas aberta = threadDaLista(QStringLiteral("a"), {});
    ThreadDeDemandas fechada = threadDaLista(QStringLiteral("b"), {});
    fechada.estado = EstadoDaThread::encerrada;
    modelo.setThreads({aberta, fechada, threadDaLista(QStringLiteral("c"), {})});
    QList<Aba> lista = abas(modelo.daLista());
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].contagem, 2);
    EXPECT_TRUE(lista[0].ativa);
    EXPECT_EQ(lista[1].contagem, 1);
    EXPECT_EQ(lista[1].acessibilidade, QStringLiteral("Arquivadas, 1 threads"));
    modelo.setMostrarEncerradas(true);
    EXPECT_TRUE(abas(modelo.daLista())[1].ativa);

    EXPECT_EQ(vazio(true).texto, QStringLiteral("Nenhuma thread arquivada."));
    EXPECT_EQ(vazio(true).simbolo, QStringLiteral("archivebox"));
    EXPECT_EQ(vazio(false).texto, QStringLiteral("Nenhuma thread aberta."));

    EXPECT_EQ(textoDoFiltroDeProjeto(modelo.daLista()), QStringLiteral("Todos os projetos"));
    EXPECT_FALSE(mostrarParar(modelo.daLista()));
    modelo.setDestinoDaVoz(DemandsModel::DestinoDaVoz{DemandsModel::DestinoDaVoz::Tipo::nova, {}});
    modelo.setTranscrevendo(true);
    EXPECT_FALSE(mostrarParar(modelo.daLista()))
        << "transcribing shows the strip but not the stop button";
    EXPECT_EQ(faixaDeVoz(modelo.daLista()), QStringLiteral("pelo orquestrador"));
    modelo.setGravando(true);
    EXPECT_TRUE(mostrarParar(modelo.daLista()));
    modelo.setFiltroProjeto(QStringLiteral("Site"));
    EXPECT_EQ(faixaDeVoz(modelo.daLista()), QStringLiteral("direto para Site"));
    modelo.setDestinoDaVoz(
        DemandsModel::DestinoDaVoz{DemandsModel::DestinoDaVoz::Tipo::thread, QStringLiteral("a")});
    EXPECT_FALSE(mostrarParar(modelo.daLista()));
    EXPECT_EQ(faixaDeVoz(modelo.daLista()), std::nullopt);

    DemandsModel vazioDeTudo(false, portas);
    vazioDeTudo.setFiltroProjeto(std::nullopt); // the filter above was saved for the next window
    EXPECT_FALSE(tarefaHabilitada(vazioDeTudo.daLista()));
    vazioDeTudo.setEtiquetaDaJanela(QStringLiteral("casa"));
    EXPECT_TRUE(tarefaHabilitada(vazioDeTudo.daLista()));
}

TEST_F(VistaDaListaTest, MarginDayLabelDropsDotsAndAddsTheYearOutsideThisYear)
{
    const QDateTime agora = localEm(2026, 6, 10, 12, 0);
    EXPECT_EQ(diaNaMargem(localEm(2026, 6, 10, 1, 0), agora), std::nullopt);
    const std::optional<QString> esteAno = diaNaMargem(localEm(2026, 6, 8, 9, 0), agora);
    ASSERT_TRUE(esteAno);
    EXPECT_FALSE(esteAno->contains(QLatin1Char('.')));
    EXPECT_TRUE(esteAno->endsWith(QStringLiteral("08/06"))) << esteAno->toStdString();
    EXPECT_TRUE(
        diaNaMargem(localEm(2025, 6, 8, 9, 0), agora)->endsWith(QStringLiteral("08/06/25")));
    EXPECT_TRUE(
        diaNaMargem(localEm(2027, 1, 2, 9, 0), agora)->endsWith(QStringLiteral("02/01/27")));
    OrdemDaData::definirParaTeste(true);
    EXPECT_TRUE(diaNaMargem(localEm(2026, 6, 8, 9, 0), agora)->endsWith(QStringLiteral("06/08")));
}

// Every heading and description of the shortcuts screen reads in English in an English run;
// the keys only where they are words.
TEST_F(VistaDaListaTest, ShortcutScreenLeavesNoPortugueseInEnglish)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    for (const VistaDaLista::Secao &secao : VistaDaLista::mapaDeAtalhos()) {
        EXPECT_NE(traduzido(secao.titulo), secao.titulo) << secao.titulo.toStdString();
        for (const auto &linha : secao.linhas)
            EXPECT_NE(traduzido(linha.second), linha.second) << linha.second.toStdString();
    }
    for (const QString &tecla : {QStringLiteral("espaço"),
                                 QStringLiteral("amanhã"),
                                 QStringLiteral("em 3 dias"),
                                 QStringLiteral("próxima semana")})
        EXPECT_NE(traduzido(tecla), tecla) << tecla.toStdString();
}

} // namespace TestesDaVistaDaLista
