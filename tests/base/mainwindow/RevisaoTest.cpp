#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/history/DemandsStore.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/thread/DecisoesDaThread.h"
#include "base/mainwindow/thread/ModeloDaThread.h"
#include "support/ArquivosPequenos.h"

using Threads::demanda;
using Threads::thread;

namespace {

class RevisaoTest : public ModelTest
{
protected:
    std::unique_ptr<DemandsModel> lido()
    {
        auto m = criar();
        m->leitura().recarregar();
        return m;
    }

    QJsonObject reviews() const
    {
        return QJsonDocument::fromJson(home.read(QStringLiteral(".quenvar/reviews.json"))).object();
    }

    static Demanda emRevisao(const QString &chave, int minuto = 0)
    {
        Demanda d
            = demanda(chave, QStringLiteral("pedido ") + chave, EstadoDemanda::emRevisao, minuto);
        d.referencia = QStringLiteral("site-0001.") + chave;
        return d;
    }

    static ThreadDeDemandas manual(const QString &chave, const QString &projeto, QList<Demanda> ds)
    {
        ThreadDeDemandas t = thread(chave, projeto, std::move(ds));
        t.origem = QStringLiteral("manual");
        for (Demanda &d : t.demandas) {
            d.tipo = TipoDeDemanda::manual;
            d.referencia = chave + QLatin1Char('.') + d.chave;
        }
        return t;
    }
};

} // namespace

TEST_F(RevisaoTest, ApprovingWritesTheStateAndTheTimeOnly)
{
    Demanda correndo
        = demanda(QStringLiteral("b"), QStringLiteral("x"), EstadoDemanda::aguardando, 1);
    historia
        = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {emRevisao("a"), correndo})};
    const auto m = lido();

    // The focused record is the one the agent still works on.
    m->daThread().decisoes().pedirAprovacao();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Só dá para aprovar a demanda que está aguardando você."));
    EXPECT_FALSE(m->daThread().confirmandoAprovacao());

    m->setFoco(DemandsModel::Foco::demandas);
    m->setDemandaEmFoco(QStringLiteral("a"));
    m->daThread().decisoes().pedirAprovacao();
    EXPECT_EQ(m->daThread().confirmandoAprovacao(), QStringLiteral("a"));
    m->daThread().decisoes().aprovar(std::nullopt);
    EXPECT_FALSE(m->daThread().confirmandoAprovacao());
    EXPECT_EQ(
        reviews().value(QStringLiteral("a")).toObject(),
        (QJsonObject{{QStringLiteral("estado"), QStringLiteral("aprovado")},
                     {QStringLiteral("revisadoEm"), QStringLiteral("2025-03-01T12:00:00Z")}}));
    EXPECT_EQ(m->aviso(), QStringLiteral("Demanda site-0001.a aprovada."));
    EXPECT_EQ(m->achar(QStringLiteral("a"))->second.estado, EstadoDemanda::aprovado);

    m->daThread().decisoes().aprovar(QStringLiteral("b"));
    EXPECT_EQ(bipes, 2);
    EXPECT_FALSE(reviews().contains(QStringLiteral("b")));

    // Approving is undoable like the other review decisions; the refused one left no step.
    m->desfazer().desfazerNoPainel();
    EXPECT_FALSE(reviews().contains(QStringLiteral("a")));
    EXPECT_EQ(m->achar(QStringLiteral("a"))->second.estado, EstadoDemanda::emRevisao);
    m->desfazer().refazerNoPainel();
    EXPECT_EQ(reviews().value(QStringLiteral("a")).toObject().value(QStringLiteral("estado")),
              QStringLiteral("aprovado"));
}

TEST_F(RevisaoTest, AnUnreadableTableIsNeverWrittenOver)
{
    home.write(QStringLiteral(".quenvar/reviews.json"), "{ quebrado");
    historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {emRevisao("a")})};
    const auto m = lido();
    m->daThread().decisoes().aprovar(QStringLiteral("a"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), QByteArray("{ quebrado"));
    const QString aviso = m->aviso().value_or(QString());
    EXPECT_TRUE(aviso.startsWith(home.file(QStringLiteral(".quenvar/reviews.json"))
                                 + QStringLiteral(" está ilegível (")))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("na linha 1, coluna")));
    EXPECT_EQ(m->achar(QStringLiteral("a"))->second.estado, EstadoDemanda::emRevisao);
    // Refused again, it is logged once.
    m->daThread().decisoes().aprovar(QStringLiteral("a"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), QByteArray("{ quebrado"));
    int vezes = 0;
    for (const QString &linha : home.linhasDoLog())
        vezes += linha.startsWith(
            QStringLiteral("demandas: arquivo ilegível — não gravei por cima ("));
    EXPECT_EQ(vezes, 1);
}

TEST_F(RevisaoTest, ArchivingTakesTheRepliesAndMovesTheFocus)
{
    Demanda a = demanda(QStringLiteral("a"), QStringLiteral("a"), EstadoDemanda::aprovado, 0);
    a.filhos = {demanda(QStringLiteral("a1"), QStringLiteral("r"), EstadoDemanda::aprovado, 1),
                demanda(QStringLiteral("a2"), QStringLiteral("r"), EstadoDemanda::aprovado, 2)};
    historia
        = {thread(QStringLiteral("site-0001"),
                  QStringLiteral("Site"),
                  {a,
                   demanda(QStringLiteral("b"), QStringLiteral("b"), EstadoDemanda::aprovado, 3),
                   demanda(QStringLiteral("c"), QStringLiteral("c"), EstadoDemanda::aprovado, 4)})};
    const auto m = lido();
    m->setFoco(DemandsModel::Foco::demandas);

    // The second root of three: the record before it takes the focus.
    m->daThread().decisoes().arquivar(QStringLiteral("b"));
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("a2"));
    // The first, with its two replies: three keys; the last visible record takes the focus.
    m->daThread().decisoes().arquivar(QStringLiteral("a"));
    for (const char *k : {"a", "a1", "a2", "b"})
        EXPECT_TRUE(reviews().value(QLatin1String(k)).toObject().value("arquivada").toBool()) << k;
    EXPECT_EQ(m->demandaEmFoco(), QStringLiteral("c"));
    EXPECT_EQ(m->ordemVisivel(*m->atual()).size(), 1);

    m->daThread().decisoes().arquivar(std::nullopt);
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_FALSE(m->demandaEmFoco());
    EXPECT_EQ(m->aviso(),
              QStringLiteral("Tudo arquivado em site-0001 — \"e\" agora arquiva a thread."));

    // From outside, by reference, with no notice and no undo step.
    m->setAviso(std::nullopt);
    EXPECT_FALSE(m->daThread().decisoes().arquivarNoDeFora(QStringLiteral("nada.1")));
}

TEST_F(RevisaoTest, ClosingDependsOnWhereTheWindowIs)
{
    historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {}, 2),
                thread(QStringLiteral("site-0002"), QStringLiteral("Site"), {}, 1)};
    const auto m = lido();

    m->daThread().decisoes().alternarEncerramento(QStringLiteral("site-0001"));
    EXPECT_EQ(m->aviso(), QStringLiteral("site-0001 saiu da visão geral — continua em Site."));
    EXPECT_TRUE(reviews().value("site-0001").toObject().value("foraDoGeral").toBool());
    EXPECT_EQ(m->threads().at(0).estado, EstadoDaThread::aberta);
    EXPECT_EQ(m->selecionada(), QStringLiteral("site-0002"));

    m->daThread().decisoes().alternarEncerramento(QStringLiteral("site-0001"));
    EXPECT_EQ(m->aviso(), QStringLiteral("site-0001 voltou para a visão geral."));
    EXPECT_EQ(reviews().value("site-0001").toObject().value("estado").toString(),
              QStringLiteral("aberta"));
    EXPECT_FALSE(reviews().value("site-0001").toObject().value("foraDoGeral").toBool(true));

    m->setFiltroProjeto(QStringLiteral("Site"));
    m->daThread().decisoes().alternarEncerramento(QStringLiteral("site-0002"));
    EXPECT_EQ(m->aviso(),
              QStringLiteral("site-0002 arquivada no projeto — está na aba Arquivadas."));
    EXPECT_EQ(reviews().value("site-0002").toObject().value("estado").toString(),
              QStringLiteral("encerrada"));
    m->daThread().decisoes().alternarEncerramento(QStringLiteral("site-0002"));
    EXPECT_EQ(m->aviso(), QStringLiteral("site-0002 reaberta."));
    EXPECT_FALSE(m->threads().at(1).foraDoGeral);

    // Asking for the state a thread already has writes nothing and remembers nothing.
    const QByteArray antes = home.read(QStringLiteral(".quenvar/reviews.json"));
    const auto passos = m->desfazer().pilhasDeDesfazer();
    m->daThread().decisoes().definirEncerramento(QStringLiteral("site-0002"), false);
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), antes);
    EXPECT_EQ(m->desfazer().pilhasDeDesfazer().at(m->foco()).size(), passos.at(m->foco()).size());
    m->daThread().decisoes().definirEncerramento(QStringLiteral("site-0002"), true);
    EXPECT_EQ(m->threads().at(1).estado, EstadoDaThread::encerrada);
}

TEST_F(RevisaoTest, TitlesAreStoredAsGiven)
{
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = lido();
    m->daThread().decisoes().gravarTitulo(QStringLiteral("site-0001"),
                                          QStringLiteral("  Menu novo "));
    EXPECT_EQ(reviews().value("site-0001").toObject().value("titulo").toString(),
              QStringLiteral("  Menu novo "));
    EXPECT_EQ(m->threads().at(0).titulo, QStringLiteral("  Menu novo "));
}

TEST_F(RevisaoTest, AManualThreadGoesToTheAgentAsOneRequest)
{
    Demanda a = demanda(QStringLiteral("a"), QStringLiteral(" a "), EstadoDemanda::aprovado, 0);
    Demanda vazio = demanda(QStringLiteral("v"), QString(), EstadoDemanda::aprovado, 1);
    Demanda b = demanda(QStringLiteral("b"), QStringLiteral("b"), EstadoDemanda::aprovado, 2);
    EXPECT_EQ(DecisoesDaThread::pedidoDaConvertida(manual("casa-0001", "Casa", {b, a, vazio})),
              QStringLiteral("a\n\nb"));

    Demanda arquivada = a;
    arquivada.arquivada = true;
    historia = {manual("casa-0001", "Casa", {a, b}),
                manual("casa-0002", "Casa", {arquivada}),
                manual("dia-2025-03-01", "Diário", {a})};
    const auto m = lido();
    QStringList despachos;
    portas.pipeline.ganchos.aoDespachar = [&](const QString &projeto,
                                              const QString &,
                                              const QString &texto,
                                              const std::optional<QString> &pai,
                                              const QString &origem,
                                              const QString &thread,
                                              const std::optional<QUrl> &) {
        despachos << projeto + "|" + texto + "|" + pai.value_or("-") + "|" + origem + "|" + thread;
    };

    m->daThread().decisoes().converterParaIA(QStringLiteral("casa-0002"));
    EXPECT_EQ(m->aviso(), QStringLiteral("A thread não tem registro para mandar ao agente."));
    m->daThread().decisoes().converterParaIA(QStringLiteral("dia-2025-03-01"));
    EXPECT_EQ(m->aviso(), QStringLiteral("Diário não tem agente: a thread continua manual."));
    EXPECT_EQ(bipes, 2);

    m->daThread().decisoes().converterParaIA(QStringLiteral("casa-0001"));
    EXPECT_EQ(m->aviso(), QStringLiteral("casa-0001 foi para o agente de Casa como pedido."));
    const QJsonObject r = reviews();
    EXPECT_TRUE(r.value("casa-0001").toObject().value("paraIA").toBool());
    EXPECT_TRUE(r.value("a").toObject().value("arquivada").toBool());
    EXPECT_TRUE(r.value("b").toObject().value("arquivada").toBool());
    EXPECT_EQ(m->threads().at(0).origem, QStringLiteral("convertida"));
    // Sent as an agent request on the next turn, without the manual marker.
    EXPECT_TRUE(despachos.isEmpty());
    dispararAgendados();
    EXPECT_EQ(despachos, QStringList{QStringLiteral("Casa|a\n\nb|-|texto|casa-0001")});
    EXPECT_NE(log().indexOf(QStringLiteral(
                  "thread casa-0001 virou thread de IA: registros: 2, 4 chars → Casa")),
              -1);
}

TEST_F(RevisaoTest, AConversionThatCannotFinishSendsNothing)
{
    Demanda a = demanda(QStringLiteral("a"), QStringLiteral("a"), EstadoDemanda::aprovado, 0);
    historia = {manual("casa-0001", "Casa", {a})};
    const auto m = lido();
    int despachos = 0;
    portas.pipeline.ganchos.aoDespachar = [&](const QString &,
                                              const QString &,
                                              const QString &,
                                              const std::optional<QString> &,
                                              const QString &,
                                              const QString &,
                                              const std::optional<QUrl> &) { ++despachos; };

    // A review file that does not read takes no decision and is kept.
    home.write(QStringLiteral(".quenvar/reviews.json"), "{ quebrado");
    EXPECT_FALSE(m->daThread().decisoes().converterParaIA(QStringLiteral("casa-0001")));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), QByteArray("{ quebrado"));
    EXPECT_EQ(m->falhaDaGravacao().code, DemandsStore::kReviewsIlegiveis);
    QFile::remove(home.file(QStringLiteral(".quenvar/reviews.json")));

    // The list read again while the records are archived, without the thread.
    const QMetaObject::Connection relida
        = QObject::connect(m.get(), &DemandsModel::mudou, m.get(), [&](DemandsModel::Campo c) {
              if (c != DemandsModel::Campo::threads || historia.isEmpty())
                  return;
              historia.clear();
              m->leitura().recarregar();
          });
    const int bipesAntes = bipes;
    EXPECT_FALSE(m->daThread().decisoes().converterParaIA(QStringLiteral("casa-0001")));
    QObject::disconnect(relida);
    EXPECT_EQ(m->aviso(),
              QStringLiteral("casa-0001 sumiu antes de ir para o agente: nada foi mandado."));
    EXPECT_EQ(bipes, bipesAntes + 1);
    EXPECT_EQ(m->falhaDaGravacao().message,
              QStringLiteral("thread casa-0001 sumiu antes de ir para o agente"));
    dispararAgendados();
    EXPECT_EQ(despachos, 0);
}

// The mark and every record's archiving are one write: a review file that stops reading
// once the first record is archived in the window cannot leave the second one shown as manual
// work while the thread goes to the agent.
TEST_F(RevisaoTest, AConversionArchivesAllItsRecordsInTheWriteThatMarksIt)
{
    historia
        = {manual("casa-0001",
                  "Casa",
                  {demanda(QStringLiteral("a"), QStringLiteral("a"), EstadoDemanda::aprovado, 0),
                   demanda(QStringLiteral("b"), QStringLiteral("b"), EstadoDemanda::aprovado, 1)})};
    const auto m = lido();
    const QMetaObject::Connection quebra
        = QObject::connect(m.get(), &DemandsModel::mudou, m.get(), [&](DemandsModel::Campo c) {
              if (c == DemandsModel::Campo::threads)
                  home.write(QStringLiteral(".quenvar/reviews.json"), "{ quebrado");
          });
    EXPECT_TRUE(m->daThread().decisoes().converterParaIA(QStringLiteral("casa-0001")));
    QObject::disconnect(quebra);
    EXPECT_EQ(m->aviso(), QStringLiteral("casa-0001 foi para o agente de Casa como pedido."));
    QStringList arquivadas;
    for (const Demanda &d : m->threads().at(0).todas()) {
        if (d.arquivada)
            arquivadas << d.chave;
    }
    EXPECT_EQ(arquivadas, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST_F(RevisaoTest, OnlyManualRecordsAreDeletedByReference)
{
    Demanda raiz
        = demanda(QStringLiteral("m1"), QStringLiteral("nota"), EstadoDemanda::aprovado, 0);
    raiz.filhos
        = {demanda(QStringLiteral("m2"), QStringLiteral("resposta"), EstadoDemanda::aprovado, 1)};
    historia = {thread(QStringLiteral("site-0001"), QStringLiteral("Site"), {emRevisao("a")}),
                manual("casa-0001", "Casa", {raiz})};
    const auto m = lido();
    EXPECT_EQ(m->daThread().decisoes().apagarRegistro(QStringLiteral("site-0001.a")).error(),
              (Error{404, QStringLiteral("site-0001.a não é registro manual")}));
    EXPECT_EQ(m->daThread().decisoes().apagarRegistro(QStringLiteral("nada.9")).error(),
              (Error{404, QStringLiteral("registro nada.9 não encontrado")}));
    EXPECT_FALSE(reviews().contains(QStringLiteral("a")));

    // A review file that does not read is the machine's fault, named with the file and why,
    // and kept; the deletion is refused.
    const QString arquivo = home.file(QStringLiteral(".quenvar/reviews.json"));
    home.write(QStringLiteral(".quenvar/reviews.json"), "{\"x\": ");
    const Result<void> ilegivel
        = m->daThread().decisoes().apagarRegistro(QStringLiteral("casa-0001.m1"));
    EXPECT_EQ(ilegivel.code(), 503);
    EXPECT_TRUE(ilegivel.message().startsWith(
        arquivo + QStringLiteral(" ilegível — não gravei por cima (")))
        << ilegivel.message().toStdString();
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), "{\"x\": ");
    // One the disk does not take is a failed write, named with the file and why.
    QFile::remove(arquivo);
    {
        const ArquivosPequenos cheio(8);
        const Result<void> naoGravou
            = m->daThread().decisoes().apagarRegistro(QStringLiteral("casa-0001.m1"));
        EXPECT_EQ(naoGravou.code(), 500);
        EXPECT_TRUE(
            naoGravou.message().startsWith(QStringLiteral("não consegui gravar ") + arquivo))
            << naoGravou.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(arquivo));

    const int antes = leituras;
    EXPECT_TRUE(m->daThread().decisoes().apagarRegistro(QStringLiteral("casa-0001.m1")).ok());
    EXPECT_EQ(reviews().value("m1").toObject().value("estado").toString(),
              QStringLiteral("apagado"));
    EXPECT_EQ(reviews().value("m2").toObject().value("estado").toString(),
              QStringLiteral("apagado"));
    EXPECT_EQ(leituras, antes + 1);
    EXPECT_NE(log().indexOf(QStringLiteral("api: registro casa-0001.m1 apagado")), -1);
}
