#include "base/sync/InboxPoller.h"

#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include "CasaDaSincronia.h"
#include "base/config/Notifier.h"
#include "fakes/FakeInbox.h"
#include "fakes/FakeNotifications.h"

namespace {

// The clock, the timers and the sync behind a poller under test, and the application it hands
// items to: each runs what the test put under its name in `ganchos`; with nothing there the
// environment is the application's own and an item finds no taker.
class InboxDeTeste final : public AmbienteDoInbox, public DestinoDoInbox
{
public:
    using Agendar = std::function<void(std::chrono::milliseconds, std::function<void()>)>;
    struct Ganchos
    {
        std::function<QDateTime()> agora;
        Agendar agendarReconexao;
        std::function<void()> cutucarSincronia;
        Agendar agendarConclusao;
    } ganchos;
    std::function<void(const QString &, const QString &, const QString &, ConclusaoDoInbox)>
        onRecording;
    std::function<void(const QString &, const QString &, const QString &, ConclusaoDoInbox)> onText;

    explicit InboxDeTeste(Ganchos g)
        : ganchos(std::move(g))
    {}

    QDateTime agora() override { return ganchos.agora ? ganchos.agora() : padrao.agora(); }
    void agendarReconexao(std::chrono::milliseconds espera, std::function<void()> fazer) override
    {
        if (ganchos.agendarReconexao)
            ganchos.agendarReconexao(espera, std::move(fazer));
        else
            padrao.agendarReconexao(espera, std::move(fazer));
    }
    void cutucarSincronia() override
    {
        if (ganchos.cutucarSincronia)
            ganchos.cutucarSincronia();
        else
            padrao.cutucarSincronia();
    }
    void agendarConclusao(std::chrono::milliseconds espera, std::function<void()> fazer) override
    {
        if (ganchos.agendarConclusao)
            ganchos.agendarConclusao(espera, std::move(fazer));
        else
            padrao.agendarConclusao(espera, std::move(fazer));
    }
    void gravacao(const QString &id,
                  const QString &audio,
                  const QString &origem,
                  ConclusaoDoInbox done) override
    {
        onRecording(id, audio, origem, std::move(done));
    }
    void texto(const QString &id,
               const QString &texto,
               const QString &origem,
               ConclusaoDoInbox done) override
    {
        onText(id, texto, origem, std::move(done));
    }

private:
    AmbientePadraoDoInbox padrao;
};

class InboxPollerTest : public CasaDaSincronia
{
protected:
    struct Entregue
    {
        QString id;
        QString conteudo; // the text, or the audio file's path
        QString origem;
        InboxPoller::Completion done;
    };

    void SetUp() override
    {
        CasaDaSincronia::SetUp();
        configurarInbox(inbox.base());
        dubles = std::make_shared<InboxDeTeste>(InboxDeTeste::Ganchos{
            [] { return QDateTime(QDate(2026, 12, 16), QTime(11, 0, 5), QTimeZone::utc()); },
            [](std::chrono::milliseconds, std::function<void()>) {},
            [this] { ++cutucadas; },
            [this](std::chrono::milliseconds espera, std::function<void()> denovo) {
                novasConclusoes.append({espera, std::move(denovo)});
            }});
        poller = std::make_unique<InboxPoller>(dubles);
    }
    void TearDown() override
    {
        poller.reset();
        CasaDaSincronia::TearDown();
    }

    void configurarInbox(const QString &base) const
    {
        home.write(
            QStringLiteral(".quenvar/inbox.json"),
            QJsonDocument(QJsonObject{{QStringLiteral("baseURL"), base},
                                      {QStringLiteral("pollToken"), QStringLiteral("tok-poll")},
                                      {QStringLiteral("syncToken"), QStringLiteral("tok-1")}})
                .toJson());
    }
    void comGanchos()
    {
        dubles->onRecording = [this](const QString &id,
                                     const QString &audio,
                                     const QString &origem,
                                     InboxPoller::Completion done) {
            gravacoes.append({id, audio, origem, std::move(done)});
        };
        dubles->onText = [this](const QString &id,
                                const QString &texto,
                                const QString &origem,
                                InboxPoller::Completion done) {
            textos.append({id, texto, origem, std::move(done)});
        };
        poller->setDestino(dubles.get());
    }
    // One poll and the work it starts, until the condition holds.
    template <typename Condicao>
    void buscarAte(Condicao condicao)
    {
        poller->tick();
        ASSERT_TRUE(esperar(condicao));
    }
    size_t pedidosDe(const QByteArray &rota) const { return inbox.pedidos(rota).size(); }
    static QJsonObject item(const QString &id, const QJsonObject &resto = {})
    {
        QJsonObject i = resto;
        i.insert(QStringLiteral("id"), id);
        return i;
    }

    FakeInbox inbox;
    std::shared_ptr<InboxDeTeste> dubles;
    std::unique_ptr<InboxPoller> poller;
    QList<Entregue> gravacoes;
    QList<Entregue> textos;
    int cutucadas = 0;
    QList<std::pair<std::chrono::milliseconds, std::function<void()>>> novasConclusoes;
};

TEST_F(InboxPollerTest, WithoutTheInboxFilePollingStaysOff)
{
    QFile::remove(home.file(QStringLiteral(".quenvar/inbox.json")));
    poller->start(15);
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: sem ~/.quenvar/inbox.json — polling desligado")),
              1);
    EXPECT_FALSE(poller->timer());
    const QJsonObject estado = poller->snapshot();
    EXPECT_FALSE(estado.value(u"configured").toBool());
    EXPECT_FALSE(estado.value(u"aoVivo").toBool());
    EXPECT_TRUE(estado.value(u"lastPoll").isNull());
    EXPECT_EQ(estado.keys().size(), 7);
}

TEST_F(InboxPollerTest, AnUnreadableInboxFileIsNamedOnceAndPollingStaysOff)
{
    const auto avisos = std::make_shared<FakeNotifications>();
    Notifier::setBackend(avisos);
    const QByteArray ruim = "{\"baseURL\": \"https://x\",}";
    home.write(QStringLiteral(".quenvar/inbox.json"), ruim);
    poller->start(15);
    poller->start(15);
    Notifier::esperar();
    EXPECT_FALSE(poller->timer());
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: sem ~/.quenvar/inbox.json — polling desligado")),
              0);
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: inbox.json ilegível (")
                         + home.file(QStringLiteral(".quenvar/inbox.json"))),
              1);
    ASSERT_EQ(avisos->posts.size(), 1u);
    EXPECT_TRUE(
        avisos->posts.at(0).body.contains(home.file(QStringLiteral(".quenvar/inbox.json"))));
    EXPECT_TRUE(avisos->posts.at(0).body.contains(QStringLiteral("linha 1")));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/inbox.json")), ruim);

    // Mended, it polls; broken again, the person is told again.
    configurarInbox(inbox.base());
    poller->start(15);
    EXPECT_TRUE(poller->timer());
    home.write(QStringLiteral(".quenvar/inbox.json"), ruim);
    poller->start(15);
    Notifier::esperar();
    EXPECT_EQ(avisos->posts.size(), 2u);
    Notifier::setBackend(nullptr);
}

TEST_F(InboxPollerTest, APollTokenGoesOnlyOverHttpsOrToThisMachine)
{
    configurarInbox(QStringLiteral("http://inbox.exemplo.com/inbox"));
    poller->start(15);
    EXPECT_FALSE(poller->timer());
    EXPECT_FALSE(poller->snapshot().value(u"configured").toBool());
    EXPECT_FALSE(log().contains(QStringLiteral("inbox: buscando")));
}

TEST_F(InboxPollerTest, AFailedPollIsLoggedOnceAcrossARunAndASuccessClearsIt)
{
    std::deque<FakeInbox::Resposta> falhas(11, FakeInbox::Resposta{503, {}});
    inbox.roteirizar("pending", falhas);
    for (int i = 1; i <= 11; ++i)
        buscarAte([&] { return poller->consecutiveFailures() == i; });
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: falha ao buscar (HTTP 503)")), 1);
    EXPECT_EQ(poller->snapshot().value(u"lastError").toString(), QStringLiteral("HTTP 503"));
    EXPECT_EQ(inbox.pedidos("pending").at(0).cabecalhos.at("authorization"), "Bearer tok-poll");

    inbox.pendentes(QJsonArray{item(QStringLiteral("g1"))});
    inbox.roteirizar("claim", {{409, {}}});
    buscarAte([&] { return poller->consecutiveFailures() == 0 && pedidosDe("claim") == 1; });
    const QJsonObject estado = poller->snapshot();
    EXPECT_TRUE(estado.value(u"lastError").isNull());
    EXPECT_EQ(estado.value(u"lastPoll").toString(), QStringLiteral("2026-12-16T11:00:05Z"));
    EXPECT_EQ(estado.value(u"pending").toArray().size(), 1);

    inbox.roteirizar("pending", {{500, {}}});
    buscarAte([&] { return poller->consecutiveFailures() == 1; });
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: falha ao buscar (HTTP 500)")), 1);
}

TEST_F(InboxPollerTest, AClaimIsMadeOnceWhileTheItemIsInFlightAndAgainAfterAFailedOne)
{
    comGanchos();
    inbox.pendentes(QJsonArray{item(QStringLiteral("g1"))});
    inbox.audio("g1", QByteArray(10239, 'a'));
    inbox.roteirizar("claim", {{500, {}}});

    // The failed claim logs nothing and leaves the item for the next poll.
    buscarAte([&] { return pedidosDe("claim") == 1 && poller->inFlight().isEmpty(); });
    EXPECT_FALSE(log().contains(QStringLiteral("reivindicada")));

    buscarAte([&] { return gravacoes.size() == 1; });
    EXPECT_EQ(poller->inFlight(), QSet<QString>{QStringLiteral("g1")});
    EXPECT_EQ(poller->snapshot().value(u"inFlight").toArray(), QJsonArray{QStringLiteral("g1")});

    // Still listed and still in flight: a later poll claims only the new item.
    inbox.pendentes(QJsonArray{item(QStringLiteral("g1")), item(QStringLiteral("g2"))});
    inbox.audio("g2", "audio");
    buscarAte([&] { return gravacoes.size() == 2; });
    size_t claimsDoG1 = 0;
    for (const auto &p : inbox.pedidos("claim"))
        claimsDoG1 += p.id == "g1" ? 1 : 0;
    EXPECT_EQ(claimsDoG1, 2u);

    // The recording on disk, its size in whole kB, and the default source.
    const Entregue &g = gravacoes[0];
    EXPECT_EQ(g.conteudo, home.file(QStringLiteral(".quenvar/audio/inbox-g1.m4a")));
    EXPECT_EQ(QFileInfo(g.conteudo).size(), 10239);
    EXPECT_EQ(g.origem, QStringLiteral("iphone"));
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: gravação g1 reivindicada")), 1);
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: g1 baixado (9 kB)")), 1);
}

TEST_F(InboxPollerTest, TheDoneRequestCarriesWhatTheHookReportedAndAFailedOneIsToldAndRetried)
{
    comGanchos();
    const QJsonArray dois{item(QStringLiteral("t1"),
                               {{QStringLiteral("kind"), QStringLiteral("text")},
                                {QStringLiteral("text"), QStringLiteral("oi")}}),
                          item(QStringLiteral("t2"),
                               {{QStringLiteral("kind"), QStringLiteral("text")},
                                {QStringLiteral("text"), QStringLiteral("ola")},
                                {QStringLiteral("source"), QStringLiteral("android-voz")}})};
    inbox.pendentes(dois);
    inbox.roteirizar("done", {{500, {}}});
    buscarAte([&] { return textos.size() == 2; });
    // The claims answer in any order.
    if (textos[0].id != u"t1")
        textos.swapItemsAt(0, 1);
    EXPECT_EQ(textos[0].origem, QStringLiteral("inbox"));
    EXPECT_EQ(textos[1].origem, QStringLiteral("android-voz"));
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: texto t1 de inbox reivindicado")), 1);

    // Any thread may report; only the first report counts.
    std::thread([&] { textos[0].done(QStringLiteral("Sessão X"), true); }).join();
    textos[0].done(QStringLiteral("outra"), false);
    textos[1].done(QStringLiteral("curta demais"), false);
    // The first done the server answers fails: told as failed, never "concluída", and tried
    // again after a wait; the other is done.
    ASSERT_TRUE(esperar([&] {
        return vezesNoLog(QStringLiteral("concluída")) == 1 && novasConclusoes.size() == 1;
    }));
    EXPECT_EQ(vezesNoLog(QStringLiteral("não aceitou a conclusão de")), 1);
    EXPECT_EQ(vezesNoLog(QStringLiteral("(HTTP 500) — tento de novo em 2 s")), 1);
    EXPECT_EQ(novasConclusoes[0].first, std::chrono::seconds(2));
    // While its done is not taken, the server still lists both: neither is handed over again,
    // while a new item is.
    QJsonArray ainda = dois;
    ainda.append(item(QStringLiteral("t3"),
                      {{QStringLiteral("kind"), QStringLiteral("text")},
                       {QStringLiteral("text"), QStringLiteral("mais")}}));
    inbox.pendentes(ainda);
    buscarAte([&] { return textos.size() == 3; });
    EXPECT_EQ(textos[2].id, QStringLiteral("t3"));
    EXPECT_EQ(pedidosDe("claim"), 3u);
    novasConclusoes[0].second();
    ASSERT_TRUE(esperar([&] { return vezesNoLog(QStringLiteral("concluída")) == 2; }));
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: t1 concluída (Sessão X, entregue=true)")), 1);
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: t2 concluída (curta demais, entregue=false)")), 1);
    std::map<QByteArray, QJsonObject> corpos;
    for (const auto &p : inbox.pedidos("done"))
        corpos[p.id] = p.json;
    EXPECT_EQ(corpos["t1"],
              (QJsonObject{{QStringLiteral("session"), QStringLiteral("Sessão X")},
                           {QStringLiteral("delivered"), true},
                           {QStringLiteral("failed"), false}}));
    EXPECT_EQ(corpos["t2"].value(u"failed"), QJsonValue(true));
    EXPECT_EQ(inbox.pedidos("done").size(), 3u);
    // Only the new item, whose hook has not reported, is still in flight.
    EXPECT_EQ(poller->inFlight(), QSet<QString>{QStringLiteral("t3")});
}

// What was taken in stays taken across a restart: the service that still lists it (its done
// never reached it) gets the done again, once, and the item is not handed over a second time.
// A record of the taken items that is there and does not read claims nothing.
TEST_F(InboxPollerTest, AnItemTakenInIsNotHandedOverAgainAfterARestart)
{
    comGanchos();
    const QJsonObject t1 = item(QStringLiteral("t1"),
                                {{QStringLiteral("kind"), QStringLiteral("text")},
                                 {QStringLiteral("text"), QStringLiteral("oi")}});
    inbox.pendentes(QJsonArray{t1});
    inbox.roteirizar("done", {{500, {}}});
    buscarAte([&] { return textos.size() == 1; });
    textos[0].done(QStringLiteral("Sessão X"), true);
    ASSERT_TRUE(esperar([&] { return novasConclusoes.size() == 1; }));

    // A restart before the retry: a new poller over the same home. Its clock counts the
    // answers to the polls it took in.
    int respostas = 0;
    const auto reiniciar = [&] {
        dubles = std::make_shared<InboxDeTeste>(InboxDeTeste::Ganchos{
            [&] {
                ++respostas;
                return QDateTime(QDate(2026, 12, 16), QTime(11, 0, 5), QTimeZone::utc());
            },
            [](std::chrono::milliseconds, std::function<void()>) {},
            [] {},
            {}});
        poller = std::make_unique<InboxPoller>(dubles);
        comGanchos();
    };
    reiniciar();
    // The done goes instead of a claim: the item is not handed over again.
    buscarAte([&] { return inbox.pedidos("done").size() == 2; });
    EXPECT_EQ(textos.size(), 1);
    EXPECT_EQ(pedidosDe("claim"), 1u);
    EXPECT_EQ(inbox.pedidos("done")[1].json.value(u"session"), QStringLiteral("Sessão X"));
    // Once a run.
    const int antes = respostas;
    buscarAte([&] { return respostas > antes; });
    EXPECT_EQ(inbox.pedidos("done").size(), 2u);

    // Unreadable (a folder in its place), it is named once and nothing new is claimed.
    const QString entregues = home.file(QStringLiteral(".quenvar/inbox-entregues.jsonl"));
    ASSERT_TRUE(QFile::remove(entregues));
    ASSERT_TRUE(QDir().mkpath(entregues));
    reiniciar();
    inbox.pendentes(QJsonArray{t1, item(QStringLiteral("t2"), t1)});
    for (int vez = 0; vez < 2; ++vez) {
        const int ate = respostas;
        buscarAte([&] { return respostas > ate; });
    }
    EXPECT_EQ(pedidosDe("claim"), 1u);
    EXPECT_EQ(textos.size(), 1);
    EXPECT_EQ(vezesNoLog(entregues + QStringLiteral(" ilegível")), 1);
}

TEST_F(InboxPollerTest, AnUndecodablePendingListAndAFailedClaimAreToldOnceEach)
{
    comGanchos();
    inbox.roteirizar("pending", {{200, "{\"pending\": [1"}, {200, "{\"pending\": 3}"}});
    buscarAte(
        [&] { return vezesNoLog(QStringLiteral("inbox: resposta de pendentes ilegível")) == 1; });
    EXPECT_EQ(vezesNoLog(QStringLiteral("ilegível, ignorada (")), 1);
    buscarAte([&] { return pedidosDe("pending") == 2; });

    inbox.pendentes(QJsonArray{item(QStringLiteral("g1"))});
    inbox.audio("g1", "audio");
    inbox.roteirizar("claim", {{500, {}}, {500, {}}});
    buscarAte([&] { return pedidosDe("claim") == 1 && poller->inFlight().isEmpty(); });
    buscarAte([&] { return pedidosDe("claim") == 2 && poller->inFlight().isEmpty(); });
    buscarAte([&] { return gravacoes.size() == 1; });
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: resposta de pendentes ilegível")), 1);
    EXPECT_EQ(vezesNoLog(QStringLiteral(
                  "inbox: não consegui reivindicar g1 (HTTP 500) — fica para a próxima busca")),
              1);
}

TEST_F(InboxPollerTest, AttachmentsReachTheTextHookWithTheirBlock)
{
    comGanchos();
    inbox.pendentes(QJsonArray{item(
        QStringLiteral("a1"),
        {{QStringLiteral("kind"), QStringLiteral("attachment")},
         {QStringLiteral("text"), QString()},
         {QStringLiteral("files"),
          QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("foto 1.jpg")}},
                     QJsonObject{{QStringLiteral("tamanho"), 3}},
                     QJsonObject{{QStringLiteral("name"), QStringLiteral("docs/nota.pdf")}}}}})});
    inbox.arquivo("a1", "foto 1.jpg", "jpg");
    inbox.arquivo("a1", "docs/nota.pdf", "pdf");
    buscarAte([&] { return textos.size() == 1; });

    const QString pasta = home.file(QStringLiteral(".quenvar/anexos/a1"));
    EXPECT_EQ(
        textos[0].conteudo,
        QStringLiteral("Veja o que foi compartilhado do celular.\n\nArquivos anexados (leia-os "
                       "antes de responder):\n- ")
            + pasta + QStringLiteral("/foto 1.jpg\n- ") + pasta + QStringLiteral("/nota.pdf"));
    EXPECT_EQ(textos[0].origem, QStringLiteral("iphone-compartilhar"));
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/anexos/a1/nota.pdf")), "pdf");
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: pedido a1 reivindicado, anexos: 2")), 1);
}

TEST_F(InboxPollerTest, ItemsThatCannotBeHandledGoBackToTheQueue)
{
    // No hooks: a text; a second file that does not download; ids and names that would
    // lead out of our folders.
    inbox.pendentes(QJsonArray{
        item(QStringLiteral("t1"),
             {{QStringLiteral("kind"), QStringLiteral("text")},
              {QStringLiteral("text"), QStringLiteral("oi")}}),
        item(QStringLiteral("a2"),
             {{QStringLiteral("kind"), QStringLiteral("attachment")},
              {QStringLiteral("files"),
               QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("um.txt")}},
                          QJsonObject{{QStringLiteral("name"), QStringLiteral("dois.txt")}}}}}),
        item(QStringLiteral("../x")),
        item(QStringLiteral("a3"),
             {{QStringLiteral("kind"), QStringLiteral("attachment")},
              {QStringLiteral("files"),
               QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("../..")}}}}}),
        item(QStringLiteral("g4"))});
    inbox.arquivo("a2", "um.txt", "1");
    inbox.audio("../x", "audio");
    inbox.audio("g4", "audio");
    buscarAte([&] { return pedidosDe("release") == 5; });

    const QString log = this->log();
    for (const char *linha : {"inbox: devolvendo t1 à fila — app sem manipulador de texto",
                              "inbox: anexo dois.txt de a2 não baixou",
                              "inbox: devolvendo a2 à fila — não consegui baixar os anexos",
                              "inbox: devolvendo ../x à fila — id ou nome de arquivo inválido",
                              "inbox: devolvendo a3 à fila — id ou nome de arquivo inválido",
                              "inbox: devolvendo g4 à fila — app sem manipulador"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(linha))) << linha;
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/anexos/a2/um.txt")), "1");
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral(".quenvar/audio/inbox-g4.m4a"))));
    // The bad id was neither downloaded nor written, and went back percent-encoded.
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".quenvar/x.m4a"))));
    EXPECT_FALSE(QDir(home.file(QStringLiteral(".quenvar/anexos/a3"))).exists());
    for (const auto &p : inbox.pedidos("audio"))
        EXPECT_NE(p.id, "../x");
    bool devolvida = false;
    for (const auto &p : inbox.pedidos("release"))
        devolvida = devolvida || p.caminho == "api/recordings/..%2Fx/release";
    EXPECT_TRUE(devolvida);
    EXPECT_TRUE(poller->inFlight().isEmpty());
}

TEST_F(InboxPollerTest, TheEventStreamPollsAtOnceAndNudgesTheSync)
{
    poller->start(3600);
    ASSERT_TRUE(inbox.esperarFluxo());
    ASSERT_TRUE(esperar([&] { return poller->aoVivo() && pedidosDe("pending") == 1; }));
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: buscando a cada 3600s")), 1);
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: fluxo de avisos aberto — entrega imediata")), 1);
    EXPECT_TRUE(poller->snapshot().value(u"aoVivo").toBool());
    EXPECT_EQ(poller->snapshot().value(u"intervalSeconds").toInt(), 3600);

    ASSERT_TRUE(inbox.escreverNoFluxo("event: mudou\ndata: {}\n\nevent: novo\ndata: {}\n\n"
                                      "data: nada\n\n"));
    ASSERT_TRUE(esperar([&] { return cutucadas == 1 && pedidosDe("pending") == 2; }));
    EXPECT_EQ(vezesNoLog(QStringLiteral("inbox: aviso de item novo — buscando agora")), 1);

    inbox.fecharFluxo();
    ASSERT_TRUE(esperar([&] { return !poller->aoVivo(); }));
    EXPECT_EQ(vezesNoLog(QStringLiteral(
                  "inbox: fluxo de avisos caiu (conexão encerrada); seguindo pelo relógio")),
              1);
    poller->stop();
    EXPECT_FALSE(poller->timer());
    EXPECT_FALSE(poller->fluxo());
}

} // namespace
