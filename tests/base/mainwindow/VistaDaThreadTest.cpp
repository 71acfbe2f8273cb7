#include "base/mainwindow/VistaDaThread.h"

#include <gtest/gtest.h>

#include <QDir>

#include "base/history/DemandsStore.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

using Threads::demanda;
using Threads::thread;

namespace {

class VistaDaThreadTest : public ModelTest
{
protected:
    static QStringList chaves(const QList<Demanda> &ds)
    {
        QStringList out;
        for (const Demanda &d : ds)
            out.append(d.chave);
        return out;
    }
    static ThreadDeDemandas cinco(bool decrescente)
    {
        QList<Demanda> ds;
        for (int i = 1; i <= 5; ++i)
            ds.append(demanda(QStringLiteral("c%1").arg(i)));
        ThreadDeDemandas t = thread(QStringLiteral("site-0001"), QStringLiteral("Site"), ds);
        t.ordemDecrescente = decrescente;
        return t;
    }
    static Demanda arquivada(const QString &chave)
    {
        Demanda d = demanda(chave);
        d.arquivada = true;
        return d;
    }
    static QString comSugestao(const QString &nome)
    {
        ProjetoSugerido s;
        s.nome = nome;
        s.motivo = QStringLiteral("porque sim");
        return SugestaoNoRegistro::texto(s);
    }
};

} // namespace

TEST_F(VistaDaThreadTest, TheFirstPageShowsTheTwoMostRecentConversations)
{
    struct Caso
    {
        bool decrescente;
        bool completo;
        int quantas;
        QStringList desenhadas;
        int acima;
        int abaixo;
    };
    const QStringList todas{"c1", "c2", "c3", "c4", "c5"};
    const Caso casos[] = {
        {false, false, 5, {"c4", "c5"}, 3, 0},
        {true, false, 5, {"c1", "c2"}, 0, 3},
        {false, true, 5, todas, 0, 0},
        {true, true, 5, todas, 0, 0},
        {false, false, 1, {"c1"}, 0, 0},
        {true, false, 1, {"c1"}, 0, 0},
        {false, false, 0, {}, 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("decrescente %1 completo %2 n %3")
                         .arg(c.decrescente)
                         .arg(c.completo)
                         .arg(c.quantas)
                         .toStdString());
        ThreadDeDemandas t = cinco(c.decrescente);
        t.demandas = t.demandas.mid(0, c.quantas);
        const VistaDaThread::Pagina p = VistaDaThread::pagina(t, false, c.completo);
        EXPECT_EQ(chaves(p.desenhadas), c.desenhadas);
        EXPECT_EQ(p.acima, c.acima);
        EXPECT_EQ(p.abaixo, c.abaixo);
    }
    EXPECT_EQ(VistaDaThread::textoDasOcultas(3, true), QStringLiteral("+ 3 conversas acima"));
    EXPECT_EQ(VistaDaThread::textoDasOcultas(1, false), QStringLiteral("+ 1 conversa abaixo"));
    EXPECT_EQ(VistaDaThread::textoDasOcultas(0, true), QString());
}

TEST_F(VistaDaThreadTest, FullyArchivedConversationsAreHiddenAndCounted)
{
    Demanda viva = arquivada(QStringLiteral("a"));
    viva.filhos = {demanda(QStringLiteral("a.1"))};
    Demanda morta = arquivada(QStringLiteral("b"));
    morta.filhos = {arquivada(QStringLiteral("b.1"))};
    ThreadDeDemandas t = thread(QStringLiteral("site-0001"),
                                QStringLiteral("Site"),
                                {viva, morta, demanda(QStringLiteral("c"))});

    // A conversation with one live record under an archived request stays.
    EXPECT_EQ(chaves(VistaDaThread::visiveis(t, false)), (QStringList{"a", "c"}));
    EXPECT_EQ(chaves(VistaDaThread::visiveis(t, true)), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(VistaDaThread::pagina(t, false, false).acima, 0)
        << "the hidden conversation is not counted as one above the page";

    EXPECT_EQ(VistaDaThread::contagemDeArquivados(t, false),
              QStringLiteral("3 demandas arquivadas — c mostra"));
    t.origem = QStringLiteral("manual");
    EXPECT_EQ(VistaDaThread::contagemDeArquivados(t, false),
              QStringLiteral("3 registros arquivados — \"Ver arquivados\" mostra"));
    EXPECT_EQ(VistaDaThread::contagemDeArquivados(t, true), std::nullopt);
    t.demandas = {demanda(QStringLiteral("c"))};
    EXPECT_EQ(VistaDaThread::contagemDeArquivados(t, false), std::nullopt);
}

TEST_F(VistaDaThreadTest, TheChangeSignatureAndTheEndOfTheTimeline)
{
    QList<Demanda> ds;
    for (int i = 0; i < 5; ++i) {
        Demanda d = demanda(QStringLiteral("r%1").arg(i));
        if (i < 2)
            d.relato = QStringLiteral("feito");
        if (i < 3)
            d.recebidaEm = Threads::quando(i);
        ds.append(d);
    }
    // One of the five hangs under another: the signature counts every depth.
    Demanda raiz = ds.takeFirst();
    raiz.filhos = {ds.takeFirst()};
    ds.prepend(raiz);
    ds.append(arquivada(QStringLiteral("velha")));
    ThreadDeDemandas t = thread(QStringLiteral("site-0001"), QStringLiteral("Site"), ds);
    EXPECT_EQ(VistaDaThread::assinaturaDaThread(t), QStringLiteral("6·2·3"));
    t.demandas.removeLast();
    EXPECT_EQ(VistaDaThread::assinaturaDaThread(t), QStringLiteral("5·2·3"));

    using R = VistaDaThread::Rolagem;
    t.demandas.append(arquivada(QStringLiteral("velha")));
    EXPECT_EQ(VistaDaThread::paraOFim(t, false), (R{QStringLiteral("relato-r4"), R::Ancora::fundo}))
        << "the last record that is not archived";
    EXPECT_EQ(VistaDaThread::paraOFim(t, true),
              (R{QStringLiteral("relato-velha"), R::Ancora::fundo}));
    t.ordemDecrescente = true;
    EXPECT_EQ(VistaDaThread::paraOFim(t, false),
              (R{QStringLiteral("conversa-r0"), R::Ancora::topo}));
    t.demandas = {};
    EXPECT_EQ(VistaDaThread::paraOFim(t, false), std::nullopt);
    t.ordemDecrescente = false;
    t.demandas = {arquivada(QStringLiteral("so"))};
    EXPECT_EQ(VistaDaThread::paraOFim(t, false), std::nullopt);
}

TEST_F(VistaDaThreadTest, ConversationLinesDropArchivedRecordsAndSuggestionCarriers)
{
    Demanda pedido = arquivada(QStringLiteral("p"));
    Demanda portador = demanda(QStringLiteral("p.1"), comSugestao(QStringLiteral("Casa")));
    Demanda estragado = demanda(QStringLiteral("p.2"),
                                QStringLiteral("<!--projeto-sugerido\n{nada}\n-->\nlinha"));
    Demanda nota = demanda(QStringLiteral("p.3"));
    nota.filhos = {arquivada(QStringLiteral("p.3.1"))};
    pedido.filhos = {portador, estragado, nota};

    const QList<VistaDaThread::Linha> linhas = VistaDaThread::linhasDaConversa(pedido, false);
    QStringList vistas;
    QList<int> profundidades;
    for (const VistaDaThread::Linha &l : linhas) {
        vistas.append(l.demanda.chave);
        profundidades.append(l.profundidade);
    }
    // The archived request itself stays; a damaged block is an ordinary record.
    EXPECT_EQ(vistas, (QStringList{"p", "p.2", "p.3"}));
    EXPECT_EQ(profundidades, (QList<int>{0, 1, 1}));
    ASSERT_TRUE(linhas.first().sugestao);
    EXPECT_EQ(linhas.first().sugestao->nome, QStringLiteral("Casa"));
    EXPECT_EQ(linhas.first().portadorDaSugestao->chave, QStringLiteral("p.1"));
    EXPECT_FALSE(linhas.at(1).sugestao);

    EXPECT_EQ(VistaDaThread::linhasDaConversa(pedido, true).size(), 4)
        << "archived records show while archived records are shown";
}

TEST_F(VistaDaThreadTest, WaitingTextBeforeAndAfterTheAcknowledgement)
{
    Demanda d = demanda(QStringLiteral("r"));
    EXPECT_EQ(VistaDaThread::esperando(d, QStringLiteral("p")),
              QStringLiteral("p ainda não confirmou"));
    // A time of the day before still shows hours and minutes only.
    d.recebidaEm = QDateTime(QDate(2025, 2, 28), QTime(9, 5)).toUTC();
    EXPECT_EQ(VistaDaThread::esperando(d, QStringLiteral("p")),
              QStringLiteral("p recebeu às 09:05 e está trabalhando"));
}

TEST_F(VistaDaThreadTest, RecordMenuAndChangedDate)
{
    QStringList titulos;
    int destrutivos = 0;
    for (const VistaDaThread::ItemDoRegistro &i : VistaDaThread::itensDoRegistro()) {
        titulos.append(i.titulo);
        destrutivos += i.destrutivo;
    }
    EXPECT_EQ(titulos,
              (QStringList{"Editar — c",
                           "Editar no Vim — V",
                           "Mudar data e hora…",
                           "Nota embaixo — r",
                           "Flags do nó…",
                           "Arquivar — e",
                           "",
                           "Apagar — dd"}));
    EXPECT_EQ(destrutivos, 1);

    EXPECT_FALSE(VistaDaThread::dataMudada(QStringLiteral("n1"))) << "no reviews.json";
    DemandsStore::Review comData;
    comData.estado = QStringLiteral("aguardando");
    comData.revisadoEm = QStringLiteral("2025-03-01T09:00:00Z");
    DemandsStore::Review semData = comData;
    comData.em = QStringLiteral("2025-03-01T08:00:00Z");
    ASSERT_TRUE(
        DemandsStore::save({{QStringLiteral("n1"), comData}, {QStringLiteral("n2"), semData}}));
    EXPECT_TRUE(VistaDaThread::dataMudada(QStringLiteral("n1")));
    EXPECT_FALSE(VistaDaThread::dataMudada(QStringLiteral("n2")));
    home.write(QDir(home.path()).relativeFilePath(DemandsStore::caminhoDasReviews()),
               "{ estragado");
    EXPECT_FALSE(VistaDaThread::dataMudada(QStringLiteral("n1")));
}

TEST_F(VistaDaThreadTest, SearchBarStatusFollowsTypingBrowsingAndFocus)
{
    historia = {thread(QStringLiteral("site-0001"),
                       QStringLiteral("Site"),
                       {demanda(QStringLiteral("n1"), QStringLiteral("Ação rápida")),
                        demanda(QStringLiteral("n2"), QStringLiteral("outra")),
                        demanda(QStringLiteral("n3"), QStringLiteral("ACAO lenta"))})};
    const auto m = criar();
    m->leitura().recarregar();
    m->daThread().abrirBuscaNosNos();
    VistaDaThread::BarraDeBusca b = VistaDaThread::barraDeBusca(m->daThread());
    EXPECT_TRUE(b.digitando);
    EXPECT_EQ(b.termo, QString());
    EXPECT_EQ(b.status, QStringLiteral("⏎ busca · esc fecha"));
    EXPECT_FALSE(b.setasHabilitadas);

    m->daThread().setBuscaNosNos(QStringLiteral("acao"));
    b = VistaDaThread::barraDeBusca(m->daThread());
    EXPECT_EQ(b.status, QStringLiteral("2 nós · ⏎ vai ao primeiro"));
    EXPECT_TRUE(b.setasHabilitadas);

    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("n1"));
    m->daThread().andarNaBuscaNosNos(false);
    b = VistaDaThread::barraDeBusca(m->daThread());
    EXPECT_FALSE(b.digitando);
    EXPECT_EQ(b.termo, QStringLiteral("acao"));
    EXPECT_EQ(b.status, QStringLiteral("2 de 2 · n N"));
    m->setDemandaEmFoco(QStringLiteral("n2"));
    EXPECT_EQ(VistaDaThread::barraDeBusca(m->daThread()).status, QStringLiteral("– de 2 · n N"));

    m->daThread().setUltimaBuscaNosNos(QStringLiteral("zzz"));
    b = VistaDaThread::barraDeBusca(m->daThread());
    EXPECT_EQ(b.status, QStringLiteral("nada nesta thread"));
    EXPECT_FALSE(b.setasHabilitadas);
}

TEST_F(VistaDaThreadTest, HeaderBadgesButtonsAndDiaryDays)
{
    ThreadDeDemandas t = thread(QStringLiteral("site-0001"));
    const auto sempre = [](const QString &) { return true; };
    EXPECT_TRUE(VistaDaThread::seloDoCanal(t, sempre));
    EXPECT_FALSE(VistaDaThread::seloDoCanal(t, [](const QString &) { return false; }));
    t.origem = QStringLiteral("manual");
    EXPECT_TRUE(VistaDaThread::seloManual(t));
    EXPECT_FALSE(VistaDaThread::seloDoCanal(t, sempre)) << "a manual thread never has the channel";

    EXPECT_EQ(VistaDaThread::botaoDeArquivo(false).titulo, QStringLiteral("Arquivar"));
    EXPECT_EQ(VistaDaThread::botaoDeArquivo(true).simbolo, QStringLiteral("tray.and.arrow.up"));
    EXPECT_EQ(VistaDaThread::botaoDosArquivados(true).titulo,
              QStringLiteral("Esconder arquivados"));
    EXPECT_EQ(VistaDaThread::botaoDosArquivados(false).simbolo, QStringLiteral("eye"));

    EXPECT_EQ(VistaDaThread::diaDoDiario(QStringLiteral("dia-2025-03-01")), QDate(2025, 3, 1));
    EXPECT_EQ(VistaDaThread::diaDoDiario(QStringLiteral("dia-2025-13-40")), std::nullopt);
    EXPECT_EQ(VistaDaThread::diaDoDiario(QStringLiteral("site-0001")), std::nullopt);
    const QDateTime agora(QDate(2025, 3, 1), QTime(12, 0));
    EXPECT_TRUE(VistaDaThread::hojeNoDiario(QStringLiteral("dia-2025-03-01"), agora));
    EXPECT_FALSE(VistaDaThread::hojeNoDiario(QStringLiteral("dia-2025-02-28"), agora));

    EXPECT_FALSE(VistaDaThread::podeRegistrar(QStringLiteral(" \t  ")));
    EXPECT_FALSE(VistaDaThread::podeRegistrar(QString()));
    EXPECT_TRUE(VistaDaThread::podeRegistrar(QStringLiteral("  café ")));
}
