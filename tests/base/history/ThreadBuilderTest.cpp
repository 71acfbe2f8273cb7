#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include "HistoryLines.h"
#include "RetratoDasThreads.h"
#include "base/config/Idioma.h"
#include "base/core/FileIO.h"
#include "base/history/DemandsStore.h"
#include "support/TestHome.h"

using namespace HistoryLines;

class ThreadBuilderTest : public HomeTest
{
protected:
    static void review(const QString &key, const std::function<void(DemandsStore::Review &)> &fill)
    {
        ASSERT_TRUE(DemandsStore::alterarReviews([&](DemandsStore::Reviews &r) {
                        DemandsStore::Review &entry = r[key];
                        entry.revisadoEm = QStringLiteral("2025-03-01T10:00:00Z");
                        fill(entry);
                        return true;
                    }).ok());
    }
    static void estado(const QString &key, const char *value)
    {
        review(key, [&](DemandsStore::Review &r) { r.estado = QString::fromLatin1(value); });
    }
    static ThreadDeDemandas soThread()
    {
        const auto threads = DemandsStore::build();
        EXPECT_EQ(threads.size(), 1);
        return threads.value(0);
    }
    static QStringList chaves(const QList<Demanda> &demandas)
    {
        QStringList out;
        for (const Demanda &d : demandas)
            out.append(d.chave);
        return out;
    }
    static const Demanda *porChave(const QList<ThreadDeDemandas> &threads, const QString &chave)
    {
        for (const auto &t : threads) {
            for (const Demanda &d : t.todas()) {
                if (d.chave == chave) {
                    static Demanda found;
                    found = d;
                    return &found;
                }
            }
        }
        return nullptr;
    }
};

// ---------------------------------------------------------------- pairing

TEST_F(ThreadBuilderTest, NamedReportsPairByReferenceOrLineIdAndTheLatestWins)
{
    Pedido a{at(1)};
    a.demandaId = QStringLiteral("site-0001.1");
    Pedido b{at(2)};
    b.thread = QStringLiteral("site-0002");
    escrever({a.json(),
              b.json(),
              Relato{at(5), QStringLiteral("primeiro"), QStringLiteral("site-0001.1")}.json(),
              Relato{at(6), QStringLiteral("segundo"), QStringLiteral("site-0001.1")}.json(),
              Relato{at(7), QStringLiteral("por id"), at(2)}.json()});
    const auto threads = DemandsStore::build();
    EXPECT_EQ(porChave(threads, at(1))->relato, QStringLiteral("segundo"));
    EXPECT_EQ(porChave(threads, at(2))->relato, QStringLiteral("por id"));
}

TEST_F(ThreadBuilderTest, UnnamedReportsGoToTheNewestEarlierRequestOfTheSameName)
{
    Pedido a{at(1)}; // thread A, project Site
    a.thread = QStringLiteral("site-000a");
    Pedido b{at(2)}; // thread B, project Site, through the session site-d7
    b.thread = QStringLiteral("site-000b");
    b.session = QStringLiteral("site-d7");
    b.projeto = QStringLiteral("Outra Coisa");
    Pedido c{at(3)}; // another project
    c.thread = QStringLiteral("loja-000c");
    c.projeto = QStringLiteral("Loja");
    Relato r1{at(10), QStringLiteral("r1")};
    r1.projeto = QStringLiteral("site-d7");
    Relato r2{at(11), QStringLiteral("r2"), QStringLiteral("nao-existe.9")};
    Relato vazio{at(12), QStringLiteral("vazio")};
    vazio.projeto = QString();
    Relato r3{at(13), QStringLiteral("r3")};
    escrever({a.json(), b.json(), c.json(), r1.json(), r2.json(), vazio.json(), r3.json()});

    const auto threads = DemandsStore::build();
    EXPECT_EQ(porChave(threads, at(2))->relato, QStringLiteral("r1"));
    // A target that names nothing is matched by name; the newest request already has its
    // report, so it moves on to the older one.
    EXPECT_EQ(porChave(threads, at(1))->relato, QStringLiteral("r2"));
    EXPECT_FALSE(porChave(threads, at(3))->relato);
}

TEST_F(ThreadBuilderTest, AReportFallsInsideTheWindowOfItsRequestOnly)
{
    Pedido a{at(1)};
    Pedido b{at(2)};
    Pedido c{at(3)};
    escrever({a.json(),
              b.json(),
              c.json(),
              Relato{at(1), QStringLiteral("mesma hora")}.json(),
              Relato{at(3), QStringLiteral("hora da seguinte")}.json()});
    const auto threads = DemandsStore::build();
    // The report at 1 is not later than a; the one at 3 is not inside b's window nor later than c.
    EXPECT_FALSE(porChave(threads, at(1))->relato);
    EXPECT_FALSE(porChave(threads, at(2))->relato);
    EXPECT_FALSE(porChave(threads, at(3))->relato);
}

TEST_F(ThreadBuilderTest, LinesOfOneSecondShareTheirIdAndTheirReport)
{
    Pedido a{at(1), QStringLiteral("um")};
    Pedido b{at(1), QStringLiteral("dois")};
    escrever({a.json(),
              b.json(),
              Relato{at(4), QStringLiteral("ok"), at(1)}.json(),
              Relato{at(5), QStringLiteral("sobra")}.json()});
    const ThreadDeDemandas t = soThread();
    ASSERT_EQ(t.demandas.size(), 2);
    EXPECT_EQ(t.demandas[0].relato, QStringLiteral("ok"));
    EXPECT_EQ(t.demandas[1].relato, QStringLiteral("ok"));
    EXPECT_EQ(t.demandas[1].referencia, QStringLiteral("site-0001.2"));
}

TEST_F(ThreadBuilderTest, AnIdIsTheExactTextOfItsTimeEvenWithinOneSecond)
{
    const QString mesmoSegundo = QStringLiteral("2025-03-01T09:01:00+00:00");
    for (const int n : {1, 12}) {
        const TestHome casa;
        QList<QJsonObject> lines;
        for (int i = 0; i < n; ++i)
            lines += {Pedido{at(1)}.json(), Pedido{mesmoSegundo}.json()};
        lines.append(Relato{at(4), QStringLiteral("ok"), at(1)}.json());
        escrever(lines);
        const ThreadDeDemandas t = soThread();
        ASSERT_EQ(t.demandas.size(), 2 * n) << n;
        for (const Demanda &d : t.demandas)
            EXPECT_EQ(d.relato,
                      d.chave == at(1) ? std::optional(QStringLiteral("ok")) : std::nullopt)
                << n << " " << d.chave.toStdString();
    }

    // A report that shares its id with a placed one is not paired by name; one of the same
    // second under another text is.
    const TestHome casa;
    Pedido primeiro{at(1)};
    primeiro.demandaId = QStringLiteral("site-0001.1");
    Pedido segundo{at(2)};
    segundo.demandaId = QStringLiteral("site-0001.2");
    escrever({primeiro.json(),
              segundo.json(),
              Relato{at(5), QStringLiteral("um"), QStringLiteral("site-0001.1")}.json(),
              Relato{at(5), QStringLiteral("três")}.json(),
              Relato{QStringLiteral("2025-03-01T09:05:00+00:00"), QStringLiteral("dois")}.json()});
    const ThreadDeDemandas t = soThread();
    ASSERT_EQ(t.demandas.size(), 2);
    EXPECT_EQ(t.demandas[0].relato, QStringLiteral("um"));
    EXPECT_EQ(t.demandas[1].relato, QStringLiteral("dois"));
}

// ---------------------------------------------------------------- requests

TEST_F(ThreadBuilderTest, RequestFieldsStatesAndSeenMarks)
{
    Pedido naoEntregue{at(1), QStringLiteral("perdido")};
    naoEntregue.delivered = false;
    Pedido recebido{at(2), QStringLiteral("recebido")};
    recebido.delivered = false;
    recebido.demandaId = QStringLiteral("site-0001.2");
    Pedido relatado{at(3), QStringLiteral("relatado")};
    relatado.delivered = false;
    relatado.demandaId = QStringLiteral("site-0001.3");
    Pedido manual{at(4), QStringLiteral("nota")};
    manual.source = QStringLiteral("manual");
    manual.delivered = false;
    Pedido reprovado{at(5), QStringLiteral("refeito")};
    reprovado.source = QStringLiteral("manual");
    Pedido ultimo{at(6), QStringLiteral("ultimo")};
    ultimo.demandaId = QStringLiteral("site-0001.6");
    Relato r3{at(9), QStringLiteral("Veja https://x.com/a"), QStringLiteral("site-0001.3")};
    r3.ok = false;
    escrever({naoEntregue.json(),
              recebido.json(),
              relatado.json(),
              manual.json(),
              reprovado.json(),
              ultimo.json(),
              ack(at(7), QStringLiteral("site-0001.2")),
              ack(at(8), QStringLiteral("site-0001.2")),
              ack(at(9), QStringLiteral("site-0001.6")),
              r3.json(),
              Relato{at(20), QStringLiteral("fim"), QStringLiteral("site-0001.6")}.json()});
    estado(at(5), "reprovado");
    review(at(4), [](DemandsStore::Review &r) { r.texto = QStringLiteral("   "); });

    const ThreadDeDemandas t = soThread();
    ASSERT_EQ(t.demandas.size(), 6);
    const auto &d = t.demandas;
    EXPECT_EQ(d[0].estado, EstadoDemanda::naoEntregue);
    EXPECT_EQ(d[0].relato, QStringLiteral("A mensagem não chegou ao destino."));
    EXPECT_EQ(d[0].referencia, QStringLiteral("site-0001.1"));
    EXPECT_EQ(d[1].estado, EstadoDemanda::aguardando);
    EXPECT_TRUE(d[1].entregue);
    EXPECT_FALSE(d[1].relato);
    EXPECT_EQ(d[1].recebidaEm, QDateTime(QDate(2025, 3, 1), QTime(9, 7), Qt::UTC));
    EXPECT_EQ(d[2].estado, EstadoDemanda::emRevisao);
    EXPECT_TRUE(d[2].ressalva);
    EXPECT_EQ(d[2].demorou, QStringLiteral("6min 0s"));
    EXPECT_EQ(d[2].referencias,
              QList<ReferenciaDoRelato>{ReferenciaDoRelato{QStringLiteral("https://x.com/a")}});
    EXPECT_TRUE(d[2].vista);
    EXPECT_EQ(d[3].estado, EstadoDemanda::aprovado);
    EXPECT_EQ(d[3].tipo, TipoDeDemanda::manual);
    EXPECT_EQ(d[3].texto, QStringLiteral("   "));
    EXPECT_EQ(d[4].estado, EstadoDemanda::reprovado);
    EXPECT_EQ(d[5].estado, EstadoDemanda::emRevisao);
    EXPECT_FALSE(d[5].vista);
    EXPECT_EQ(t.aguardandoVoce(), 1);
    EXPECT_EQ(t.situacao(), EstadoDemanda::naoEntregue);
}

TEST_F(ThreadBuilderTest, AReworkKeptForAnUnreachableAgentIsNotDelivered)
{
    // A note kept under the request on purpose stays a note.
    Pedido nota{at(12), QStringLiteral("lembrar do rodapé")};
    nota.source = QStringLiteral("manual");
    nota.parent = at(1);
    QList<QJsonObject> linhas = retrabalhoGuardado();
    linhas.append(nota.json());
    escrever(linhas);
    // The window marks the request sent back as it hands the rework over.
    estado(at(1), "reprovado");

    ThreadDeDemandas t = soThread();
    ASSERT_EQ(t.demandas.size(), 1);
    ASSERT_EQ(t.demandas[0].filhos.size(), 2);
    const Demanda &kept = t.demandas[0].filhos[0];
    EXPECT_EQ(kept.tipo, TipoDeDemanda::retrabalho);
    EXPECT_EQ(kept.estado, EstadoDemanda::naoEntregue);
    EXPECT_FALSE(kept.entregue);
    EXPECT_EQ(kept.relato, QStringLiteral("A mensagem não chegou ao destino."));
    EXPECT_EQ(t.demandas[0].filhos[1].tipo, TipoDeDemanda::manual);
    EXPECT_EQ(t.demandas[0].filhos[1].estado, EstadoDemanda::aprovado);
    EXPECT_EQ(t.demandas[0].estado, EstadoDemanda::emRevisao)
        << "no rework reached the agent: the request keeps its report's state";
    EXPECT_EQ(t.demandas[0].rotuloNaTela(), QStringLiteral("relatada"));
    EXPECT_EQ(t.situacao(), EstadoDemanda::naoEntregue);

    // Once a rework does reach the agent, the request reads as sent back again.
    Pedido entregue{at(20), QStringLiteral("Retrabalho da demanda site-0001.1 de novo")};
    entregue.source = QStringLiteral("retrabalho");
    entregue.parent = at(1);
    escrever({entregue.json()});
    t = soThread();
    EXPECT_EQ(t.demandas[0].estado, EstadoDemanda::reprovado);
    EXPECT_EQ(t.demandas[0].filhos[2].estado, EstadoDemanda::aguardando);
}

TEST_F(ThreadBuilderTest, WhileTheLatestRequestRunsEveryReportedOneIsSeen)
{
    Pedido a{at(1)};
    a.demandaId = QStringLiteral("site-0001.1");
    Pedido b{at(2)};
    escrever({a.json(),
              b.json(),
              Relato{at(3), QStringLiteral("ok"), QStringLiteral("site-0001.1")}.json()});
    const ThreadDeDemandas t = soThread();
    EXPECT_TRUE(t.demandas[0].vista);
    EXPECT_EQ(t.demandas[0].rotuloNaTela(), QStringLiteral("relatada"));
    EXPECT_EQ(t.situacao(), EstadoDemanda::aguardando);
    EXPECT_EQ(t.resumo(), QStringLiteral("2 demandas · 1 em execução"));
}

TEST_F(ThreadBuilderTest, DeletedRequestsKeepTheirPositionAndOrphanTheirFollowUps)
{
    Pedido a{at(1)};
    Pedido b{at(2)};
    Pedido c{at(3)};
    Pedido filhoDeA{at(4)};
    filhoDeA.parent = at(1);
    Pedido filhoDeB{at(5)};
    filhoDeB.parent = QStringLiteral("site-0001.2"); // by reference
    filhoDeB.source = QStringLiteral("detalhe");
    escrever({a.json(), b.json(), c.json(), filhoDeA.json(), filhoDeB.json()});
    estado(at(1), "apagado");

    const ThreadDeDemandas t = soThread();
    EXPECT_EQ(chaves(t.demandas), (QStringList{at(2), at(3), at(4)}));
    EXPECT_EQ(t.demandas[1].referencia, QStringLiteral("site-0001.3"));
    EXPECT_EQ(t.demandas[2].tipo, TipoDeDemanda::retrabalho);
    ASSERT_EQ(t.demandas[0].filhos.size(), 1);
    EXPECT_EQ(t.demandas[0].filhos[0].tipo, TipoDeDemanda::adendo);
}

TEST_F(ThreadBuilderTest, FollowUpsFindTheFirstRequestOfTheirParentInShortAndLongThreads)
{
    for (const int n : {4, 30}) {
        const TestHome casa;
        QList<QJsonObject> lines;
        for (int i = 0; i < n; ++i) {
            lines.append(Pedido{at(i)}.json());
            if (i == 0)
                lines.append(Pedido{at(0), QStringLiteral("de novo")}.json());
        }
        Pedido porId{at(n)};
        porId.parent = at(0);
        Pedido porReferencia{at(n + 1)};
        porReferencia.parent = QStringLiteral("site-0001.4");
        Pedido orfao{at(n + 2)};
        orfao.parent = at(59);
        lines += {porId.json(), porReferencia.json(), orfao.json()};
        escrever(lines);

        const ThreadDeDemandas t = soThread();
        ASSERT_EQ(t.demandas.size(), n + 2) << n;
        EXPECT_EQ(chaves(t.demandas[0].filhos), QStringList{at(n)}) << n;
        EXPECT_EQ(t.demandas[1].texto, QStringLiteral("de novo")) << n;
        EXPECT_TRUE(t.demandas[1].filhos.isEmpty()) << n;
        EXPECT_EQ(chaves(t.demandas[3].filhos), QStringList{at(n + 1)}) << n;
        EXPECT_EQ(t.demandas.last().chave, at(n + 2)) << n;
    }
}

TEST_F(ThreadBuilderTest, NestingStopsAtTwelveLevelsAndLoopsAreLeftOut)
{
    QList<QJsonObject> lines;
    for (int i = 0; i < 15; ++i) {
        Pedido p{at(i)};
        if (i > 0)
            p.parent = at(i - 1);
        lines.append(p.json());
    }
    Pedido x{at(30)};
    x.parent = at(31);
    Pedido y{at(31)};
    y.parent = at(30);
    lines += {x.json(), y.json()};
    escrever(lines);

    const ThreadDeDemandas t = soThread();
    ASSERT_EQ(t.demandas.size(), 1);
    const auto ordem = t.emOrdem();
    ASSERT_EQ(ordem.size(), 13);
    EXPECT_EQ(ordem.last().nivel, 12);
    EXPECT_TRUE(ordem.last().demanda.filhos.isEmpty());
    EXPECT_EQ(t.ultimaEm, QDateTime(QDate(2025, 3, 1), QTime(9, 31), Qt::UTC));
}

// ---------------------------------------------------------------- threads

TEST_F(ThreadBuilderTest, ManualOrderListsNamedRequestsFirstAndDescendingReverses)
{
    escrever(
        {Pedido{at(1)}.json(), Pedido{at(2)}.json(), Pedido{at(3)}.json(), Pedido{at(4)}.json()});
    review(QStringLiteral("site-0001"), [](DemandsStore::Review &r) {
        r.ordemManual = true;
        r.ordemDecrescente = true;
        r.ordem = QStringList{at(3), QStringLiteral("nada"), at(1), at(3)};
    });
    ThreadDeDemandas t = soThread();
    EXPECT_EQ(chaves(t.demandas), (QStringList{at(3), at(1), at(2), at(4)}));
    EXPECT_TRUE(t.ordemManual);
    EXPECT_FALSE(t.ordemDecrescente);
    EXPECT_EQ(t.ordem(), OrdemDaThread::manual);

    review(QStringLiteral("site-0001"), [](DemandsStore::Review &r) { r.ordemManual = false; });
    t = soThread();
    EXPECT_EQ(chaves(t.demandas), (QStringList{at(4), at(3), at(2), at(1)}));
    EXPECT_TRUE(t.ordemDecrescente);
}

TEST_F(ThreadBuilderTest, TitlesComeFromTheUserThenTheHistoryThenTheAgent)
{
    Pedido longo{at(1), QString(40, u'a') + QStringLiteral("  \n ") + QString(38, u'b')};
    longo.thread = QStringLiteral("t-0001");
    Pedido comTitulo{at(2)};
    comTitulo.thread = QStringLiteral("t-0002");
    Pedido comTituloDepois{at(3)};
    comTituloDepois.thread = QStringLiteral("t-0002");
    comTituloDepois.tituloDaThread = QStringLiteral("Da história");
    Pedido soAgente{at(4), QStringLiteral("texto curto")};
    soAgente.thread = QStringLiteral("t-0003");
    escrever({longo.json(), comTitulo.json(), comTituloDepois.json(), soAgente.json()});
    review(QStringLiteral("t-0002"),
           [](DemandsStore::Review &r) { r.tituloDoAgente = QStringLiteral("Do agente"); });
    review(QStringLiteral("t-0003"), [](DemandsStore::Review &r) {
        r.tituloDoAgente = QStringLiteral(" Do agente ");
        r.titulo = QStringLiteral("  ");
    });
    estado(at(3), "apagado");

    QHash<QString, QString> titulos;
    for (const auto &t : DemandsStore::build())
        titulos.insert(t.chave, t.titulo);
    EXPECT_EQ(titulos.value(QStringLiteral("t-0001")),
              QString(40, u'a') + u' ' + QString(31, u'b') + QStringLiteral("…"));
    EXPECT_EQ(titulos.value(QStringLiteral("t-0002")), QStringLiteral("Da história"));
    EXPECT_EQ(titulos.value(QStringLiteral("t-0003")), QStringLiteral("Do agente"));

    review(QStringLiteral("t-0002"),
           [](DemandsStore::Review &r) { r.titulo = QStringLiteral(" Meu "); });
    for (const auto &t : DemandsStore::build()) {
        if (t.chave == QStringLiteral("t-0002")) {
            EXPECT_EQ(t.titulo, QStringLiteral("Meu"));
        }
    }
}

TEST_F(ThreadBuilderTest, ThreadFieldsFollowTheReviewState)
{
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    Pedido semProjeto{at(1)};
    semProjeto.thread = QStringLiteral("a-0001");
    semProjeto.projeto = QStringLiteral("No project");
    semProjeto.source = QStringLiteral("manual");
    Pedido depois{at(9)};
    depois.thread = QStringLiteral("a-0001");
    depois.session = QStringLiteral("sessao-nova");
    Pedido diario{at(2), QStringLiteral("Dia aberto pela tarefa X")};
    diario.thread = QStringLiteral("dia-2025-03-01");
    diario.projeto = QStringLiteral("Diário");
    Pedido apagada{at(3)};
    apagada.thread = QStringLiteral("c-0003");
    Pedido movida{at(4)};
    movida.thread = QStringLiteral("d-0004");
    escrever({semProjeto.json(), depois.json(), diario.json(), apagada.json(), movida.json()});
    review(QStringLiteral("a-0001"), [](DemandsStore::Review &r) {
        r.estado = QStringLiteral("encerrada");
        r.paraIA = true;
    });
    estado(QStringLiteral("c-0003"), "apagado");
    review(at(4), [](DemandsStore::Review &r) { r.em = QStringLiteral("2025-03-02T08:00:00Z"); });

    const auto threads = DemandsStore::build();
    ASSERT_EQ(threads.size(), 3);
    EXPECT_EQ(threads[0].chave, QStringLiteral("d-0004"));
    EXPECT_EQ(threads[0].abertaEm, QDateTime(QDate(2025, 3, 2), QTime(8, 0), Qt::UTC));
    const ThreadDeDemandas &a = threads[1];
    EXPECT_EQ(a.chave, QStringLiteral("a-0001"));
    EXPECT_EQ(a.projeto, QStringLiteral("Sem projeto"));
    EXPECT_EQ(a.origem, QStringLiteral("convertida"));
    EXPECT_EQ(a.sessao, QStringLiteral("sessao-nova"));
    EXPECT_EQ(a.estado, EstadoDaThread::encerrada);
    EXPECT_FALSE(a.foraDoGeral);
    EXPECT_TRUE(threads[2].foraDoGeral);
    EXPECT_EQ(threads[2].estado, EstadoDaThread::aberta);
    EXPECT_EQ(a.resumo(), QStringLiteral("2 requests · 1 running"));
}

TEST_F(ThreadBuilderTest, ACorruptReviewFileLeavesEveryThreadOpenInTimeOrder)
{
    Pedido manual{at(1)};
    manual.source = QStringLiteral("manual");
    Pedido pedido{at(2)};
    escrever({pedido.json(), manual.json()});
    const QByteArray corrupt = R"({"site-0001":{"estado":"encerrada","ordemDecrescente":true},)"
                               R"(")"
                               + at(2).toUtf8() + R"(":{"estado":"apagado","revisadoEm":"x"}})";
    home.write(QStringLiteral(".quenvar/reviews.json"), corrupt);
    const ThreadDeDemandas t = soThread();
    EXPECT_EQ(t.estado, EstadoDaThread::aberta);
    EXPECT_EQ(chaves(t.demandas), (QStringList{at(1), at(2)}));
    EXPECT_EQ(t.demandas[0].estado, EstadoDemanda::aprovado);
    EXPECT_EQ(t.demandas[1].estado, EstadoDemanda::aguardando);
    (void)DemandsStore::gravarTituloDoAgente(QStringLiteral("x"), QStringLiteral("site-0001"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), corrupt);
}

TEST_F(ThreadBuilderTest, ThreadWithEveryRequestDeletedIsStillBuilt)
{
    Pedido a{at(1), QStringLiteral("primeiro")};
    escrever({a.json()});
    estado(at(1), "apagado");
    const ThreadDeDemandas t = soThread();
    EXPECT_TRUE(t.demandas.isEmpty());
    EXPECT_EQ(t.titulo, QStringLiteral("primeiro"));
    EXPECT_FALSE(t.ultima());
    EXPECT_EQ(t.situacao(), EstadoDemanda::aprovado);
    EXPECT_EQ(t.resumo(), QStringLiteral("0 demandas"));
}

// ---------------------------------------------------------------- values and summary

// Enough threads that they are built in blocks at once: each lands in its own place, with its
// own request and report, and a deleted one leaves no gap.
TEST_F(ThreadBuilderTest, ManyThreadsEachKeepTheirOwnRequestReportAndPlace)
{
    constexpr int kThreads = 300;
    auto chave = [](int i) { return QStringLiteral("site-%1").arg(i, 4, 16, QLatin1Char('0')); };
    auto quando = [](int i) { return at(i / 60, i % 60); };
    QList<QJsonObject> linhas;
    for (int i = 0; i < kThreads; ++i) {
        Pedido p{quando(i), QStringLiteral("pedido %1").arg(i)};
        p.thread = chave(i);
        p.demandaId = chave(i) + QStringLiteral(".1");
        linhas.append(p.json());
        linhas.append(
            Relato{at(10 + i / 60, i % 60), QStringLiteral("relato %1").arg(i), *p.demandaId}
                .json());
    }
    escrever(linhas);
    estado(chave(7), "apagado");
    review(chave(150), [](DemandsStore::Review &r) { r.titulo = QStringLiteral("revisto"); });

    const auto threads = DemandsStore::build();
    ASSERT_EQ(threads.size(), kThreads - 1);
    int i = kThreads;
    for (const ThreadDeDemandas &t : threads) {
        if (--i == 7)
            --i;
        SCOPED_TRACE(i);
        EXPECT_EQ(t.chave, chave(i));
        EXPECT_EQ(t.titulo,
                  i == 150 ? QStringLiteral("revisto") : QStringLiteral("pedido %1").arg(i));
        ASSERT_EQ(t.demandas.size(), 1);
        EXPECT_EQ(t.demandas[0].chave, quando(i));
        EXPECT_EQ(t.demandas[0].relato, TextoUtf8(QStringLiteral("relato %1").arg(i)));
    }
}

TEST_F(ThreadBuilderTest, ALongTextsTitleIsItsFoldedOpeningUnlessTheOpeningFoldsAway)
{
    const QString acento = QStringLiteral("e") + QChar(0x0301);
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("palavra  \n").repeated(100),
         QStringLiteral("palavra ").repeated(9) + QStringLiteral("…")},
        {QString(700, u'a'), QString(72, u'a') + QStringLiteral("…")},
        {acento.repeated(400), acento.repeated(72) + QStringLiteral("…")},
        {QString(510, u' ') + QString(100, u'x'), QString(72, u'x') + QStringLiteral("…")},
        {QString(600, u' ') + QStringLiteral("fim \t\n"), QStringLiteral("fim")},
    };
    for (const auto &[texto, titulo] : casos)
        EXPECT_EQ(DemandsStore::titulo(texto), titulo) << texto.left(20).toStdString();
}

TEST_F(ThreadBuilderTest, DurationsAndKinds)
{
    const QDateTime t0(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    const std::pair<int, const char *> durations[] = {{59, "59s"},
                                                      {60, "1min 0s"},
                                                      {205, "3min 25s"},
                                                      {3600, "1h 0min"},
                                                      {7500, "2h 5min"},
                                                      {-5, "-5s"}};
    for (const auto &[seconds, text] : durations)
        EXPECT_EQ(DemandsStore::duracao(t0, t0.addSecs(seconds)), QString::fromLatin1(text))
            << seconds;

    EXPECT_EQ(Tipos::tipoDaOrigem(QStringLiteral("Detalhe"), true), TipoDeDemanda::retrabalho);
    EXPECT_EQ(Tipos::tipoDaOrigem(QStringLiteral("detalhe"), false), TipoDeDemanda::adendo);
    EXPECT_EQ(Tipos::tipoDaOrigem(QStringLiteral("reenvio"), false), TipoDeDemanda::reenvio);
    EXPECT_EQ(Tipos::tipoDaOrigem(QStringLiteral("voz"), false), TipoDeDemanda::pedido);
    EXPECT_EQ(Tipos::tipoDeRawValue(QStringLiteral("manual")), TipoDeDemanda::manual);
    EXPECT_FALSE(Tipos::tipoDeRawValue(QStringLiteral("Manual")));
}

TEST_F(ThreadBuilderTest, LatestRequestPrefersActiveOnesAndTheFirstOfATie)
{
    ThreadDeDemandas t;
    auto demanda = [](const char *chave, int minute, bool arquivada) {
        Demanda d;
        d.chave = QString::fromLatin1(chave);
        d.em = QDateTime(QDate(2025, 3, 1), QTime(9, minute), Qt::UTC);
        d.arquivada = arquivada;
        d.estado = EstadoDemanda::emRevisao;
        return d;
    };
    Demanda raiz = demanda("raiz", 1, false);
    raiz.filhos = {demanda("filho", 5, false)};
    t.demandas = {raiz, demanda("irmao", 5, false), demanda("arquivada", 9, true)};
    EXPECT_EQ(t.ultima()->chave, QStringLiteral("filho"));
    EXPECT_EQ(t.aguardandoVoce(), 3);
    for (Demanda &d : t.demandas)
        d.arquivada = true;
    t.demandas[0].filhos[0].arquivada = true;
    EXPECT_EQ(t.ultima()->chave, QStringLiteral("arquivada"));
    EXPECT_EQ(t.situacao(), EstadoDemanda::aprovado);
    EXPECT_EQ(t.resumo(), QStringLiteral("4 demandas"));
}

TEST_F(ThreadBuilderTest, StatusSummaryFollowsTheLatestRequest)
{
    Pedido esperando{at(1)};
    esperando.thread = QStringLiteral("a-0001");
    esperando.demandaId = QStringLiteral("a-0001.1");
    Pedido trabalhando{at(2)};
    trabalhando.thread = QStringLiteral("b-0002");
    trabalhando.demandaId = QStringLiteral("b-0002.1");
    Pedido feito{at(3)};
    feito.thread = QStringLiteral("c-0003");
    feito.demandaId = QStringLiteral("c-0003.1");
    Pedido falhou{at(4)};
    falhou.thread = QStringLiteral("d-0004");
    falhou.delivered = false;
    escrever({esperando.json(),
              trabalhando.json(),
              feito.json(),
              falhou.json(),
              ack(at(5), QStringLiteral("b-0002.1")),
              ack(at(6), QStringLiteral("c-0003.1")),
              Relato{at(7), QStringLiteral("pronto"), QStringLiteral("c-0003.1")}.json()});

    const QJsonObject s = DemandsStore::situacao({QStringLiteral("a-0001"),
                                                  QStringLiteral("b-0002"),
                                                  QStringLiteral("c-0003"),
                                                  QStringLiteral("d-0004"),
                                                  QStringLiteral("zzz"),
                                                  QStringLiteral("a-0001")})
                              .value();
    EXPECT_EQ(s.size(), 5);
    const QJsonObject a = s.value(QLatin1String("a-0001")).toObject();
    EXPECT_EQ(a.value(QLatin1String("state")), QStringLiteral("aguardando"));
    EXPECT_TRUE(a.value(QLatin1String("ack_at")).isNull());
    EXPECT_TRUE(a.value(QLatin1String("report_at")).isNull());
    EXPECT_TRUE(a.value(QLatin1String("summary")).isNull());
    EXPECT_EQ(a.value(QLatin1String("demanda")), QStringLiteral("a-0001.1"));
    EXPECT_EQ(a.value(QLatin1String("project")), QStringLiteral("Site"));
    EXPECT_EQ(a.value(QLatin1String("title")), QStringLiteral("faça algo"));
    const QJsonObject b = s.value(QLatin1String("b-0002")).toObject();
    EXPECT_EQ(b.value(QLatin1String("state")), QStringLiteral("trabalhando"));
    EXPECT_EQ(b.value(QLatin1String("ack_at")), at(5));
    const QJsonObject c = s.value(QLatin1String("c-0003")).toObject();
    EXPECT_EQ(c.value(QLatin1String("state")), QStringLiteral("concluido"));
    EXPECT_EQ(c.value(QLatin1String("summary")), QStringLiteral("pronto"));
    EXPECT_EQ(c.value(QLatin1String("report_at")), at(3));
    EXPECT_EQ(s.value(QLatin1String("d-0004")).toObject().value(QLatin1String("state")),
              QStringLiteral("falhou"));
    const QJsonObject z = s.value(QLatin1String("zzz")).toObject();
    EXPECT_EQ(z.keys(), (QStringList{"ack_at", "report_at", "state", "summary"}));
    EXPECT_EQ(z.value(QLatin1String("state")), QStringLiteral("desconhecida"));
}

TEST_F(ThreadBuilderTest, StatusFollowsEveryChangeOfTheHistoryTheReviewsAndTheLanguage)
{
    Pedido a{at(1)};
    a.thread = QStringLiteral("a-0001");
    a.demandaId = QStringLiteral("a-0001.1");
    Pedido b{at(2)};
    b.thread = QStringLiteral("b-0002");
    b.delivered = false;
    escrever({a.json(), b.json()});
    auto campo = [](const char *chave, const char *nome) {
        return DemandsStore::situacao({QString::fromLatin1(chave)})
            ->value(QLatin1String(chave))
            .toObject()
            .value(QLatin1String(nome))
            .toString();
    };
    EXPECT_EQ(campo("a-0001", "state"), QStringLiteral("aguardando"));
    EXPECT_EQ(campo("a-0001", "state"), QStringLiteral("aguardando"));

    // Appended lines, and a review rewritten at once with a text of the same size.
    escrever({ack(at(3), QStringLiteral("a-0001.1"))});
    EXPECT_EQ(campo("a-0001", "state"), QStringLiteral("trabalhando"));
    review(QStringLiteral("a-0001"),
           [](DemandsStore::Review &r) { r.titulo = QStringLiteral("aaaa"); });
    EXPECT_EQ(campo("a-0001", "title"), QStringLiteral("aaaa"));
    review(QStringLiteral("a-0001"),
           [](DemandsStore::Review &r) { r.titulo = QStringLiteral("bbbb"); });
    EXPECT_EQ(campo("a-0001", "title"), QStringLiteral("bbbb"));

    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    EXPECT_EQ(campo("b-0002", "summary"),
              QStringLiteral("The message did not reach its destination."));
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(campo("b-0002", "summary"), QStringLiteral("A mensagem não chegou ao destino."));
}

TEST_F(ThreadBuilderTest, StatusOfManyKeysComesInKeyOrderWithOneEntryEach)
{
    Pedido a{at(1)};
    a.thread = QStringLiteral("a-0001");
    escrever({a.json()});
    QStringList chaves;
    for (int i = 20000; i > 0; --i)
        chaves << QStringLiteral("x-%1").arg(i % 15000);
    chaves << QStringLiteral("a-0001");
    const QJsonObject s = DemandsStore::situacao(chaves).value();
    EXPECT_EQ(s.size(), 15001);
    EXPECT_EQ(s.value(QLatin1String("a-0001")).toObject().value(QLatin1String("state")),
              QStringLiteral("aguardando"));
    EXPECT_EQ(s.value(QLatin1String("x-7")).toObject().value(QLatin1String("state")),
              QStringLiteral("desconhecida"));
}

// ---------------------------------------------------------------- builds after appends

namespace {

// The threads a first build of the same files gives, in another scratch home.
QString doZero()
{
    const ArquivosDoHistorico arquivos;
    const TestHome outra;
    arquivos.escreverEm(outra);
    return retrato(DemandsStore::build());
}

Pedido pedidoEm(const QString &quando, const char *thread, const char *demanda)
{
    Pedido p{quando, QStringLiteral("pedido ") + quando};
    p.thread = QString::fromLatin1(thread);
    p.demandaId = QString::fromLatin1(demanda);
    return p;
}

} // namespace

TEST_F(ThreadBuilderTest, ABuildAfterAppendedLinesGivesTheThreadsOfAFirstBuild)
{
    Pedido a = pedidoEm(at(1), "site-000a", "site-000a.1");
    Pedido b = pedidoEm(at(2), "site-000b", "site-000b.1");
    Pedido outroProjeto = pedidoEm(at(3), "loja-0001", "loja-0001.1");
    outroProjeto.projeto = QStringLiteral("Loja");
    // Old lines without a thread key: a root and its follow-up, whose keys are synthetic.
    Pedido raiz{at(4), QStringLiteral("linha antiga")};
    raiz.thread.reset();
    Pedido seguinte{at(5), QStringLiteral("segue a antiga")};
    seguinte.thread.reset();
    seguinte.parent = at(4);
    Pedido orfa{at(6), QStringLiteral("segue o que não existe ainda")};
    orfa.thread.reset();
    orfa.parent = at(30);
    const QList<QJsonObject> base{
        a.json(),
        ack(at(2, 30), QStringLiteral("site-000a.1")),
        b.json(),
        outroProjeto.json(),
        raiz.json(),
        seguinte.json(),
        orfa.json(),
        // Pairs by name with b, the newest earlier request of Site.
        Relato{at(7), QStringLiteral("sem nome")}.json(),
        Relato{at(8), QStringLiteral("adiantado"), QStringLiteral("site-000a.2")}.json()};

    Pedido seguimento = pedidoEm(at(20), "site-000a", "site-000a.3");
    seguimento.parent = at(1);
    seguimento.source = QStringLiteral("detalhe");
    Pedido semChave{at(21), QStringLiteral("segue a antiga de novo")};
    semChave.thread.reset();
    semChave.parent = at(5);
    Pedido pai = pedidoEm(at(30), "site-000c", "site-000c.1");
    Pedido mesmoSegundo = pedidoEm(at(8), "site-000b", "site-000b.2");
    Pedido resolveOAlvo = pedidoEm(at(20), "site-000a", "site-000a.2");

    struct Caso
    {
        const char *nome;
        QList<QJsonObject> depois;
    };
    const QList<Caso> casos{
        {"an acknowledgement", {ack(at(20), QStringLiteral("site-000b.1"))}},
        {"an earlier acknowledgement", {ack(at(1, 30), QStringLiteral("site-000a.1"))}},
        {"a report naming its request",
         {Relato{at(20), QStringLiteral("nomeado"), QStringLiteral("loja-0001.1")}.json()}},
        {"a report naming a line id", {Relato{at(20), QStringLiteral("por id"), at(3)}.json()}},
        {"a report paired by name", {[] {
             Relato r{at(20), QStringLiteral("da loja")};
             r.projeto = QStringLiteral("Loja");
             return r.json();
         }()}},
        {"a report taking the request another report had by name",
         {Relato{at(20), QStringLiteral("tomou"), QStringLiteral("site-000b.1")}.json()}},
        {"a new thread and its report",
         {pedidoEm(at(20), "site-000d", "site-000d.1").json(),
          Relato{at(25), QStringLiteral("da nova")}.json()}},
        {"a follow-up in a thread", {seguimento.json()}},
        {"a follow-up of an old line without a key", {semChave.json()}},
        {"the parent an old line was waiting for", {pai.json()}},
        {"a request in the second of the last report", {mesmoSegundo.json()}},
        {"the request an early report named", {resolveOAlvo.json()}},
        {"lines of several kinds",
         {pedidoEm(at(20), "site-000b", "site-000b.2").json(),
          ack(at(21), QStringLiteral("site-000b.2")),
          pedidoEm(at(22), "site-000e", "site-000e.1").json(),
          Relato{at(23), QStringLiteral("da b"), QStringLiteral("site-000b.2")}.json(),
          Relato{at(24), QStringLiteral("da e")}.json()}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TestHome casa;
        escrever(base);
        const QString primeira = retrato(DemandsStore::build());
        escrever(caso.depois);
        const QString depois = retrato(DemandsStore::build());
        EXPECT_NE(depois, primeira);
        EXPECT_EQ(depois.toStdString(), doZero().toStdString());
    }
}

// Lines of one second share their id: requests written in the last second read join the place
// (and the report) of the ones read, wherever their thread stands among that second's threads.
TEST_F(ThreadBuilderTest, RequestsOfTheLastSecondReadAppendedGiveTheThreadsOfAFirstBuild)
{
    Pedido a = pedidoEm(at(1), "site-000a", "site-000a.1");
    Pedido b = pedidoEm(at(5), "site-000b", "site-000b.1");
    const QList<QJsonObject> base{
        a.json(),
        Relato{at(2), QStringLiteral("feito"), QStringLiteral("site-000a.1")}.json(),
        b.json()};

    Pedido semNome = pedidoEm(at(5), "site-000c", "site-000c.1");
    semNome.demandaId.reset();
    struct Caso
    {
        const char *nome;
        QList<QJsonObject> depois;
    };
    const QList<Caso> casos{
        {"in a new thread", {pedidoEm(at(5), "site-000c", "site-000c.1").json()}},
        {"in a thread that comes before", {pedidoEm(at(5), "site-000a", "site-000a.2").json()}},
        {"in the same thread", {pedidoEm(at(5), "site-000b", "site-000b.2").json()}},
        {"without a reference", {semNome.json()}},
        {"and the report of that second's requests",
         {pedidoEm(at(5), "site-000c", "site-000c.1").json(),
          Relato{at(6), QStringLiteral("do segundo")}.json()}},
        {"and an acknowledgement",
         {pedidoEm(at(5), "site-000c", "site-000c.1").json(),
          ack(at(6), QStringLiteral("site-000c.1"))}},
        {"after a report of that second's id",
         {Relato{at(6), QStringLiteral("por id"), at(5)}.json(),
          pedidoEm(at(5), "site-000c", "site-000c.1").json()}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TestHome casa;
        escrever(base);
        const QString primeira = retrato(DemandsStore::build());
        escrever(caso.depois);
        const QString depois = retrato(DemandsStore::build());
        EXPECT_NE(depois, primeira);
        EXPECT_EQ(depois.toStdString(), doZero().toStdString());
        // Once more, with the same second's requests already built upon.
        escrever({pedidoEm(at(5), "site-000d", "site-000d.1").json()});
        EXPECT_EQ(retrato(DemandsStore::build()).toStdString(), doZero().toStdString());
    }
}

// A request written in the second of the last report read is worked in, not built from the
// start, unless that report had by name the request it follows in its thread: then the report
// leaves that request's window, and only a whole build places it again.
TEST_F(ThreadBuilderTest, RequestsInTheSecondOfTheLastReportGiveTheThreadsOfAFirstBuild)
{
    const QList<QJsonObject> base{
        pedidoEm(at(1), "site-000a", "site-000a.1").json(),
        pedidoEm(at(3), "site-000b", "site-000b.1").json(),
        Relato{at(4), QStringLiteral("nomeado"), QStringLiteral("site-000a.1")}.json(),
        // The newest earlier request of Site whose window holds it: b.
        Relato{at(5), QStringLiteral("sem nome")}.json()};
    struct Caso
    {
        const char *nome;
        QList<QJsonObject> depois;
        bool semComecarDeNovo;
    };
    const QList<Caso> casos{
        {"in a new thread", {pedidoEm(at(5), "site-000c", "site-000c.1").json()}, true},
        {"after the request its report named",
         {pedidoEm(at(5), "site-000a", "site-000a.2").json()},
         true},
        {"and an acknowledgement and a later report",
         {pedidoEm(at(5), "site-000c", "site-000c.1").json(),
          ack(at(6), QStringLiteral("site-000c.1")),
          Relato{at(7), QStringLiteral("da c")}.json()},
         true},
        {"after the request that report had by name",
         {pedidoEm(at(5), "site-000b", "site-000b.2").json()},
         false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TestHome casa;
        escrever(base);
        const QString primeira = retrato(DemandsStore::build());
        const quint64 doZeroAntes = DemandsStore::construcoesDoZero();
        escrever(caso.depois);
        const QString depois = retrato(DemandsStore::build());
        EXPECT_EQ(DemandsStore::construcoesDoZero() == doZeroAntes, caso.semComecarDeNovo);
        EXPECT_NE(depois, primeira);
        EXPECT_EQ(depois.toStdString(), doZero().toStdString());
    }
}

// Reports of one second share their id: one written in the second of a report read is worked
// in, unless it names a request while a report of its id was placed by name, which a whole
// build then leaves out. A report that takes the place of one of such an id works in when the
// others of its id name their requests; one of them naming none goes by name in a whole build.
TEST_F(ThreadBuilderTest, ReportsSharingAnIdGiveTheThreadsOfAFirstBuild)
{
    const QList<QJsonObject> pedidos{pedidoEm(at(1), "site-000a", "site-000a.1").json(),
                                     pedidoEm(at(2), "site-000b", "site-000b.1").json(),
                                     pedidoEm(at(3), "site-000c", "site-000c.1").json()};
    // Placed by name with c, the newest earlier request of Site.
    const QJsonObject semNome = Relato{at(5), QStringLiteral("sem nome")}.json();
    const QJsonObject daA
        = Relato{at(5), QStringLiteral("nomeado"), QStringLiteral("site-000a.1")}.json();
    const QJsonObject daB
        = Relato{at(5), QStringLiteral("da b"), QStringLiteral("site-000b.1")}.json();
    const QJsonObject outraDaA
        = Relato{at(8), QStringLiteral("de novo"), QStringLiteral("site-000a.1")}.json();
    struct Caso
    {
        const char *nome;
        QList<QJsonObject> lidos;
        QList<QJsonObject> depois;
        bool semComecarDeNovo;
    };
    const QList<Caso> casos{
        {"one without a name after one placed by name",
         {semNome},
         {Relato{at(5), QStringLiteral("outro sem nome")}.json()},
         true},
        {"one naming a request after one that named another", {daA}, {daB}, true},
        {"one without a name and a request after it",
         {semNome},
         {Relato{at(5), QStringLiteral("outro sem nome")}.json(),
          pedidoEm(at(6), "site-000d", "site-000d.1").json(),
          Relato{at(7), QStringLiteral("da d"), QStringLiteral("site-000d.1")}.json()},
         true},
        {"one naming a request after one placed by name", {semNome}, {daA}, false},
        {"a later one taking the place of one whose id's others name theirs",
         {daA, daB},
         {outraDaA},
         true},
        {"a later one taking the place of one whose id has one naming nothing",
         {daA, semNome},
         {outraDaA},
         false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TestHome casa;
        escrever(pedidos + caso.lidos);
        const QString primeira = retrato(DemandsStore::build());
        const quint64 doZeroAntes = DemandsStore::construcoesDoZero();
        escrever(caso.depois);
        const QString depois = retrato(DemandsStore::build());
        EXPECT_EQ(DemandsStore::construcoesDoZero() == doZeroAntes, caso.semComecarDeNovo);
        EXPECT_NE(depois, primeira);
        EXPECT_EQ(depois.toStdString(), doZero().toStdString());
    }
}

// A named report taking the request a report without a name had: that one goes by name again,
// to the newest earlier request of its project still free, or to none; when that request is
// a later report's, only a whole build places them both.
TEST_F(ThreadBuilderTest, AReportPlacedByNameWhoseRequestANamedOneTakesGoesByNameAgain)
{
    const QJsonObject a = pedidoEm(at(1), "site-000a", "site-000a.1").json();
    const QJsonObject b = pedidoEm(at(2), "site-000b", "site-000b.1").json();
    const QJsonObject primeiro = Relato{at(5), QStringLiteral("primeiro sem nome")}.json();
    const QJsonObject segundo = Relato{at(6), QStringLiteral("segundo sem nome")}.json();
    const QJsonObject daB
        = Relato{at(8), QStringLiteral("da b"), QStringLiteral("site-000b.1")}.json();
    struct Caso
    {
        const char *nome;
        QList<QJsonObject> lidos;
        bool semComecarDeNovo;
    };
    const QList<Caso> casos{
        {"to an earlier request", {a, b, primeiro}, true},
        {"to none", {b, primeiro}, true},
        {"to one a later report had", {a, b, primeiro, segundo}, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TestHome casa;
        escrever(caso.lidos);
        const QString primeira = retrato(DemandsStore::build());
        const quint64 doZeroAntes = DemandsStore::construcoesDoZero();
        escrever({daB});
        const QString depois = retrato(DemandsStore::build());
        EXPECT_EQ(DemandsStore::construcoesDoZero() == doZeroAntes, caso.semComecarDeNovo);
        EXPECT_NE(depois, primeira);
        EXPECT_EQ(depois.toStdString(), doZero().toStdString());
    }
}

// A request whose review moved it into the last second read, in a thread before that second's
// others: a whole build orders it before them, and a later report by name goes accordingly.
TEST_F(ThreadBuilderTest, ARequestMovedIntoTheLastSecondReadKeepsTheOrderOfAFirstBuild)
{
    escrever({pedidoEm(at(1), "site-000a", "site-000a.1").json(),
              pedidoEm(at(5), "site-000b", "site-000b.1").json()});
    review(at(3), [](DemandsStore::Review &r) { r.em = at(5); });
    DemandsStore::build();
    escrever({pedidoEm(at(3), "site-000a", "site-000a.2").json()});
    EXPECT_EQ(retrato(DemandsStore::build()).toStdString(), doZero().toStdString());
    escrever({Relato{at(6), QStringLiteral("sem nome")}.json()});
    EXPECT_EQ(retrato(DemandsStore::build()).toStdString(), doZero().toStdString());
}

TEST_F(ThreadBuilderTest, ABuildAfterReviewChangesAShrunkFileOrACompletedLineGivesAFirstBuilds)
{
    auto inicio = [] {
        escrever({pedidoEm(at(1), "site-0001", "site-0001.1").json(),
                  pedidoEm(at(2), "site-0002", "site-0002.1").json(),
                  Relato{at(3), QStringLiteral("feito"), QStringLiteral("site-0001.1")}.json(),
                  Relato{at(4), QStringLiteral("sem nome")}.json()});
    };
    struct Caso
    {
        const char *nome;
        std::function<void()> mudar;
        bool mudaAsThreads = true;
    };
    const QList<Caso> casos{
        {"a request approved", [] { estado(at(1), "aprovado"); }},
        {"a request archived",
         [] { review(at(2), [](DemandsStore::Review &r) { r.arquivada = true; }); }},
        {"a thread deleted", [] { estado(QStringLiteral("site-0002"), "apagado"); }},
        {"a thread titled",
         [] {
             review(QStringLiteral("site-0001"), [](auto &r) { r.titulo = QStringLiteral("t"); });
         }},
        {"a request moved in time",
         [] {
             review(at(2), [](DemandsStore::Review &r) { r.em = at(0); });
             escrever({Relato{at(9), QStringLiteral("depois")}.json()});
         }},
        {"a review file that no longer decodes",
         [] {
             estado(at(1), "aprovado");
             DemandsStore::build();
             ASSERT_TRUE(Utils::IO::saveToFile(DemandsStore::caminhoDasReviews(), "{"));
         },
         false},
        {"a shrunk file",
         [] {
             QFile(History::caminho()).resize(0);
             escrever({pedidoEm(at(0), "loja-0001", "loja-0001.1").json()});
         }},
        {"an unfinished line completed",
         [] {
             const QByteArray linha
                 = QJsonDocument(pedidoEm(at(20), "site-0003", "site-0003.1").json())
                       .toJson(QJsonDocument::Compact);
             escreverBytes(linha.left(20));
             DemandsStore::build();
             escreverBytes(linha.mid(20) + '\n');
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const TestHome casa;
        inicio();
        const QString primeira = retrato(DemandsStore::build());
        caso.mudar();
        const QString depois = retrato(DemandsStore::build());
        if (caso.mudaAsThreads) {
            EXPECT_NE(depois, primeira);
        }
        EXPECT_EQ(depois.toStdString(), doZero().toStdString());
    }
}

// Many appends of every kind, built after each: always the threads of a first build.
TEST_F(ThreadBuilderTest, AGrowingHistoryBuiltAfterEveryAppendMatchesAFirstBuildEachTime)
{
    // Now and then the same second again, then often: lines of one second share their id.
    for (const quint32 umEm : {10u, 2u}) {
        SCOPED_TRACE(umEm);
        const TestHome casa;
        quint32 semente = 37;
        auto sortear = [&](quint32 n) {
            semente = semente * 1103515245u + 12345u;
            return (semente >> 8) % n;
        };
        int segundos = 0;
        QHash<int, int> pedidosDa;
        for (int passo = 0; passo < 40; ++passo) {
            QList<QJsonObject> linhas;
            const int quantas = 1 + int(sortear(6));
            for (int i = 0; i < quantas; ++i) {
                segundos += sortear(umEm) == 0 ? 0 : 1 + int(sortear(3));
                const QString quando = QStringLiteral("2025-03-01T%1:%2:%3Z")
                                           .arg(9 + segundos / 3600, 2, 10, QLatin1Char('0'))
                                           .arg(segundos / 60 % 60, 2, 10, QLatin1Char('0'))
                                           .arg(segundos % 60, 2, 10, QLatin1Char('0'));
                const int th = int(sortear(5));
                const QString chave = QStringLiteral("site-%1").arg(th, 4, 10, QLatin1Char('0'));
                const QString demanda
                    = chave + QLatin1Char('.') + QString::number(qMax(1, pedidosDa.value(th)));
                switch (sortear(5)) {
                case 0:
                case 1: {
                    Pedido p{quando, QStringLiteral("pedido ") + quando};
                    p.thread = chave;
                    p.demandaId = chave + QLatin1Char('.') + QString::number(++pedidosDa[th]);
                    p.projeto = th % 2 ? QStringLiteral("Site") : QStringLiteral("Loja");
                    linhas.append(p.json());
                    break;
                }
                case 2:
                    linhas.append(ack(quando, demanda));
                    break;
                case 3:
                    linhas.append(Relato{quando, QStringLiteral("nomeado"), demanda}.json());
                    break;
                default: {
                    Relato r{quando, QStringLiteral("sem nome ") + quando};
                    r.projeto = th % 2 ? QStringLiteral("Site") : QStringLiteral("Loja");
                    linhas.append(r.json());
                    break;
                }
                }
            }
            escrever(linhas);
            if (passo % 7 == 3)
                estado(QStringLiteral("site-0001"), passo % 2 ? "encerrada" : "");
            ASSERT_EQ(retrato(DemandsStore::build()).toStdString(), doZero().toStdString())
                << "after step " << passo;
        }
    }
}

namespace {

// The status answer as text: the one this home's builder gives after all it saw, and the one
// a first build of the same files gives in another scratch home; a refusal as its message.
QByteArray comoTexto(const Result<QJsonObject> &situacao)
{
    if (!situacao)
        return "recusada: " + situacao.message().toUtf8();
    return QJsonDocument(*situacao).toJson(QJsonDocument::Compact);
}

QByteArray situacaoDoZero(const QStringList &chaves)
{
    const ArquivosDoHistorico arquivos;
    const TestHome outra;
    arquivos.escreverEm(outra);
    return comoTexto(DemandsStore::situacao(chaves));
}

} // namespace

// Each step changes the files the answer comes from; after each, the status kept from the
// previous answers is the status of a first build, whether the window built the threads in
// between or not.
TEST_F(ThreadBuilderTest, StatusAfterEveryChangeIsTheStatusOfAFirstBuild)
{
    const QStringList chaves{QStringLiteral("site-000a"),
                             QStringLiteral("site-000b"),
                             QStringLiteral("site-000c"),
                             QStringLiteral("loja-0001"),
                             QStringLiteral("nada-0000")};
    Pedido loja = pedidoEm(at(3), "loja-0001", "loja-0001.1");
    loja.projeto = QStringLiteral("Loja");
    struct Passo
    {
        const char *nome;
        std::function<void()> mudar;
        // Refused, naming this file, instead of answered as if it held nothing.
        std::function<QString()> ilegivel = nullptr;
    };
    const auto reviews = [] { return DemandsStore::caminhoDasReviews(); };
    const auto historico = [] { return History::caminho(); };
    const QList<Passo> passos{
        {"two threads",
         [] {
             escrever({pedidoEm(at(1), "site-000a", "site-000a.1").json(),
                       pedidoEm(at(2), "site-000b", "site-000b.1").json()});
         }},
        {"an acknowledgement", [] { escrever({ack(at(4), QStringLiteral("site-000a.1"))}); }},
        {"a report naming its request",
         [] {
             escrever(
                 {Relato{at(5), QStringLiteral("pronto"), QStringLiteral("site-000a.1")}.json()});
         }},
        {"a new thread in another project", [&] { escrever({loja.json()}); }},
        {"a follow-up", [] { escrever({pedidoEm(at(6), "site-000a", "site-000a.2").json()}); }},
        {"a request in the last second read",
         [] { escrever({pedidoEm(at(6), "site-000c", "site-000c.1").json()}); }},
        {"a report paired by name",
         [] {
             escrever({Relato{at(7), QStringLiteral("sem nome")}.json()});
         }},
        {"a request archived",
         [] { review(at(6), [](DemandsStore::Review &r) { r.arquivada = true; }); }},
        {"a thread deleted", [] { estado(QStringLiteral("site-000b"), "apagado"); }},
        {"a thread titled",
         [] {
             review(QStringLiteral("loja-0001"), [](auto &r) { r.titulo = QStringLiteral("t"); });
         }},
        {"the history replaced by a shorter one",
         [] {
             ASSERT_TRUE(Utils::IO::saveToFile(
                             History::caminho(),
                             QJsonDocument(pedidoEm(at(8), "site-000c", "site-000c.1").json())
                                     .toJson(QJsonDocument::Compact)
                                 + '\n')
                             .ok());
         }},
        {"the history emptied", [] { QFile(History::caminho()).resize(0); }},
        {"the history written again",
         [] {
             escrever({pedidoEm(at(9), "site-000a", "site-000a.1").json(),
                       ack(at(10), QStringLiteral("site-000a.1"))});
             estado(QStringLiteral("site-000a"), "encerrada");
         }},
        {"a review file that no longer decodes",
         [] { ASSERT_TRUE(Utils::IO::saveToFile(DemandsStore::caminhoDasReviews(), "{").ok()); },
         reviews},
        {"the review file emptied",
         [] { ASSERT_TRUE(Utils::IO::saveToFile(DemandsStore::caminhoDasReviews(), "").ok()); }},
        {"a review file that does not open",
         [] {
             QFile::remove(DemandsStore::caminhoDasReviews());
             ASSERT_TRUE(QDir().mkpath(DemandsStore::caminhoDasReviews()));
         },
         reviews},
        {"the review file back",
         [] {
             ASSERT_TRUE(QDir(DemandsStore::caminhoDasReviews()).removeRecursively());
             estado(QStringLiteral("site-000a"), "encerrada");
         }},
        {"a history that does not open",
         [] {
             QFile::remove(History::caminho());
             ASSERT_TRUE(QDir().mkpath(History::caminho()));
         },
         historico},
        {"the history back",
         [] {
             ASSERT_TRUE(QDir(History::caminho()).removeRecursively());
             escrever({pedidoEm(at(11), "site-000b", "site-000b.1").json()});
         }},
    };
    for (const bool janela : {false, true}) {
        SCOPED_TRACE(janela ? "with the window building between" : "status alone");
        const TestHome casa;
        QByteArray antes;
        for (const Passo &passo : passos) {
            SCOPED_TRACE(passo.nome);
            passo.mudar();
            if (janela)
                DemandsStore::build();
            const QByteArray agora = comoTexto(DemandsStore::situacao(chaves));
            EXPECT_NE(agora, antes);
            if (passo.ilegivel) {
                EXPECT_TRUE(
                    agora.startsWith("recusada: arquivo ilegível (" + passo.ilegivel().toUtf8()))
                    << agora.toStdString();
            } else {
                EXPECT_EQ(agora.toStdString(), situacaoDoZero(chaves).toStdString());
            }
            antes = agora;
        }
    }
}
