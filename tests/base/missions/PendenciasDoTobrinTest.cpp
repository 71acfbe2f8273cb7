#include "base/missions/PendenciasDoTobrin.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QThreadPool>
#include <QTimer>

#include "base/config/Log.h"
#include "fakes/FakeOrvessa.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace testes_das_pendencias_do_tobrin {

using RegistrosDoTobrin::Falha;
using RegistrosDoTobrin::Pendencia;
using RegistrosDoTobrin::Resposta;

namespace {

const QByteArray kDuas = R"({"pendencias":[
    {"id":"p1","com":"Loja A","objetivo":"preço","pergunta":"Posso?"},
    {"id":"p2","com":"Loja B","objetivo":"prazo","pergunta":"Quando?"}]})";
const QByteArray kUmaMissao = R"({"missoes":[{"missao":"Tinta","id":"g1","itens":[]}]})";

class PendenciasDoTobrinTest : public HomeTest
{
protected:
    std::unique_ptr<PendenciasDoTobrin> modelo(const QUrl &base)
    {
        PendenciasDoTobrin::Defaults d;
        d.ler = [this](const QString &chave) -> std::optional<QByteArray> {
            if (!guardados.contains(chave))
                return std::nullopt;
            return guardados.value(chave);
        };
        d.gravar = [this](const QString &chave, const QByteArray &valor) {
            guardados.insert(chave, valor);
            return true;
        };
        // The fake answers on this thread: on a busy machine an answer may come later than the
        // service's own limits, which only a fault should run out.
        return std::make_unique<PendenciasDoTobrin>(
            base,
            [this] { return agora; },
            d,
            ClienteDoOrvessa::Prazos{kPrazoDeTesteMs, kPrazoDeTesteMs, kPrazoDeTesteMs});
    }
    std::unique_ptr<PendenciasDoTobrin> modelo() { return modelo(orvessa.base()); }

    // Waits until the service has answered `n` requests and every answer reached the model.
    void servidos(size_t n)
    {
        ASSERT_TRUE(ateQue([&] { return orvessa.pedidos().size() >= n; }));
        assentar();
    }
    static void assentar()
    {
        QThreadPool::globalInstance()->waitForDone();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    static Pendencia pendencia(const QString &id)
    {
        return {id,
                QStringLiteral("Loja A"),
                QStringLiteral("preço"),
                QStringLiteral("Posso?"),
                {},
                {},
                {},
                {}};
    }

    FakeOrvessa orvessa;
    QDateTime agora{QDate(2026, 5, 10), QTime(15, 0)};
    QMap<QString, QByteArray> guardados;
};

} // namespace

TEST_F(PendenciasDoTobrinTest, AnUnreadableListLeavesTheCurrentOneAndAnEqualOneAnnouncesNothing)
{
    const auto m = modelo();
    int mudancasP = 0;
    int mudancasM = 0;
    QObject::connect(m.get(), &PendenciasDoTobrin::pendenciasMudaram, [&] { ++mudancasP; });
    QObject::connect(m.get(), &PendenciasDoTobrin::missoesMudaram, [&] { ++mudancasM; });
    orvessa.responder("GET /api/pendencias",
                      {{200, kDuas},
                       {200, kDuas},
                       {200, R"({"pendencias":[{"id":"p3","com":"c","objetivo":"o","pergunta":"q"},
                                              {"id":"p4","com":"c","objetivo":"o"}]})"},
                       {500, kDuas}});
    orvessa.responder(
        "GET /api/missoes",
        {{200, kUmaMissao},
         {200, kUmaMissao},
         {200, R"({"missoes":[{"missao":"Nova","itens":[]},{"missao":"Sem itens"}]})"}});
    for (int vez = 1; vez <= 4; ++vez) {
        SCOPED_TRACE(vez);
        m->buscarPendencias();
        m->buscarMissoes();
        servidos(size_t(2 * vez));
        ASSERT_EQ(m->pendencias().size(), 2);
        EXPECT_EQ(m->pendencias().at(1).id, QStringLiteral("p2"));
        ASSERT_EQ(m->missoes().size(), 1);
        EXPECT_EQ(m->missoes().at(0).id(), QStringLiteral("g1"));
        EXPECT_EQ(mudancasP, 1);
        EXPECT_EQ(mudancasM, 1);
    }
}

TEST_F(PendenciasDoTobrinTest, TheTimerRunsWhileACardListIsOnScreen)
{
    const auto m = modelo();
    m->sumiu();
    EXPECT_EQ(m->vistas(), 0);
    EXPECT_EQ(m->relogio(), nullptr);

    m->apareceu();
    const QTimer *relogio = m->relogio();
    ASSERT_NE(relogio, nullptr);
    EXPECT_TRUE(relogio->isActive());
    EXPECT_EQ(relogio->interval(), 60000);
    m->apareceu();
    EXPECT_EQ(m->relogio(), relogio);
    // Each appearance refreshes both lists at once.
    servidos(4);
    EXPECT_EQ(orvessa.pedidos("GET /api/pendencias").size(), 2u);
    EXPECT_EQ(orvessa.pedidos("GET /api/missoes").size(), 2u);

    // A tick refreshes both lists.
    ASSERT_TRUE(QMetaObject::invokeMethod(const_cast<QTimer *>(relogio), "timeout"));
    servidos(6);
    EXPECT_EQ(orvessa.pedidos("GET /api/pendencias").size(), 3u);
    EXPECT_EQ(orvessa.pedidos("GET /api/missoes").size(), 3u);

    m->sumiu();
    ASSERT_NE(m->relogio(), nullptr);
    EXPECT_TRUE(m->relogio()->isActive());
    m->sumiu();
    EXPECT_EQ(m->relogio(), nullptr);
    m->sumiu();
    EXPECT_EQ(m->vistas(), 0);
    m->apareceu();
    EXPECT_EQ(m->vistas(), 1);
    EXPECT_NE(m->relogio(), nullptr);
    servidos(8);
}

TEST_F(PendenciasDoTobrinTest, AnAcceptedAnswerIsLoggedKeptForTheDayAndHidesItsQuestion)
{
    orvessa.responder("GET /api/pendencias", 200, kDuas);
    orvessa.responder("POST /api/resposta", 200, "{}");
    auto m = modelo();
    m->buscarPendencias();
    servidos(1);
    ASSERT_EQ(m->pendencias().size(), 2);

    std::optional<std::optional<Falha>> fim;
    m->responder(
        m->pendencias().at(0), QStringLiteral("Não, obrigado"), [&](const auto &f) { fim = f; });
    ASSERT_TRUE(ateQue([&] { return fim.has_value(); }));
    EXPECT_EQ(*fim, std::nullopt);
    const auto enviado = orvessa.pedidos("POST /api/resposta");
    ASSERT_EQ(enviado.size(), 1u);
    EXPECT_EQ(enviado[0].json(),
              (QJsonObject{{"id", "p1"}, {"resposta", QStringLiteral("Não, obrigado")}}));
    EXPECT_EQ(enviado[0].cabecalhos.at("content-type"), "application/json");
    ASSERT_EQ(m->pendencias().size(), 1);
    EXPECT_EQ(m->pendencias().at(0).id, QStringLiteral("p2"));
    const Resposta esperada{QStringLiteral("p1"),
                            QStringLiteral("Loja A"),
                            QStringLiteral("preço"),
                            QStringLiteral("Não, obrigado"),
                            agora};
    EXPECT_EQ(m->respondidas(), QList<Resposta>{esperada});
    EXPECT_EQ(RegistrosDoTobrin::lerRespostas(guardados.value("tobrin.respondidas")),
              QList<Resposta>{esperada});
    Log::flush();
    EXPECT_TRUE(home.linhasDoLog().contains(QStringLiteral("tobrin: respondida p1 (13 chars)")));

    // Still listed by the service: hidden now, and after a restart the same day.
    m->buscarPendencias();
    servidos(3);
    EXPECT_EQ(m->pendencias().size(), 1);
    m = modelo();
    EXPECT_EQ(m->respondidas(), QList<Resposta>{esperada});
    m->buscarPendencias();
    servidos(4);
    ASSERT_EQ(m->pendencias().size(), 1);
    EXPECT_EQ(m->pendencias().at(0).id, QStringLiteral("p2"));
}

TEST_F(PendenciasDoTobrinTest, RefusedAnswersRemoveTheCardOrKeepItAndStoreNothing)
{
    const struct
    {
        int status;
        std::optional<Falha> falha;
        QString linha;
        int restantes;
    } casos[] = {
        {409, Falha::naoEspera(), QStringLiteral("tobrin: p1 não está mais esperando (409)"), 1},
        {404, Falha::naoExiste(), QStringLiteral("tobrin: p1 não existe mais (404)"), 1},
        {500,
         Falha::outra(QStringLiteral("HTTP 500")),
         QStringLiteral("tobrin: falha ao responder p1: HTTP 500"),
         2},
        {201,
         Falha::outra(QStringLiteral("HTTP 201")),
         QStringLiteral("tobrin: falha ao responder p1: HTTP 201"),
         2},
    };
    orvessa.responder("GET /api/pendencias", 200, kDuas);
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.status);
        orvessa.responder("POST /api/resposta", caso.status, R"({"erro":"ignorado"})");
        const auto m = modelo();
        const size_t antes = orvessa.pedidos().size();
        m->buscarPendencias();
        servidos(antes + 1);
        std::optional<std::optional<Falha>> fim;
        m->responder(m->pendencias().at(0), QStringLiteral("Sim"), [&](const auto &f) { fim = f; });
        ASSERT_TRUE(ateQue([&] { return fim.has_value(); }));
        EXPECT_EQ(*fim, caso.falha);
        EXPECT_EQ(m->pendencias().size(), caso.restantes);
        EXPECT_TRUE(m->respondidas().isEmpty());
        EXPECT_FALSE(guardados.contains("tobrin.respondidas"));
        Log::flush();
        EXPECT_TRUE(home.linhasDoLog().contains(caso.linha));
    }
}

TEST_F(PendenciasDoTobrinTest, AnAnswerToAServiceThatIsNotRunningGetsTheTransportsText)
{
    const auto m = modelo(FakeOrvessa::enderecoRecusado());
    std::optional<std::optional<Falha>> fim;
    m->responder(
        pendencia(QStringLiteral("p1")), QStringLiteral("Sim"), [&](const auto &f) { fim = f; });
    ASSERT_TRUE(ateQue([&] { return fim.has_value(); }));
    ASSERT_TRUE(fim->has_value());
    EXPECT_EQ((*fim)->tipo, Falha::Tipo::Outra);
    EXPECT_FALSE((*fim)->mensagem.isEmpty());
    EXPECT_FALSE((*fim)->mensagem.startsWith(QStringLiteral("HTTP ")))
        << (*fim)->mensagem.toStdString();

    std::optional<std::optional<QString>> acao;
    m->acao(QStringLiteral("api/missao/arquivar"), {{"missao", "g1"}}, [&](const auto &f) {
        acao = f;
    });
    ASSERT_TRUE(ateQue([&] { return acao.has_value(); }));
    ASSERT_TRUE(acao->has_value());
    EXPECT_FALSE((*acao)->startsWith(QStringLiteral("HTTP ")));
}

TEST_F(PendenciasDoTobrinTest, AnActionReportsTheServicesErrorTextOrTheStatus)
{
    const struct
    {
        int status;
        QByteArray corpo;
        std::optional<QString> falha;
    } casos[] = {
        {500, R"({"erro":"x"})", QStringLiteral("x")},
        {500, "", QStringLiteral("HTTP 500")},
        {500, R"({"erro":7})", QStringLiteral("HTTP 500")},
        {201, "", QStringLiteral("HTTP 201")},
        {200, R"({"erro":"x"})", std::nullopt},
    };
    const auto m = modelo();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.corpo.toStdString() + " " + std::to_string(caso.status));
        orvessa.responder("POST /api/missao/arquivar", caso.status, caso.corpo);
        std::optional<std::optional<QString>> fim;
        m->acao(QStringLiteral("api/missao/arquivar"), {{"missao", "g1"}}, [&](const auto &f) {
            fim = f;
        });
        ASSERT_TRUE(ateQue([&] { return fim.has_value(); }));
        EXPECT_EQ(*fim, caso.falha);
    }
    // The one success refreshes both lists.
    servidos(7);
    Log::flush();
    const QStringList log = home.linhasDoLog();
    EXPECT_TRUE(log.contains(
        QStringLiteral("tobrin: falha em api/missao/arquivar [\"missao\": \"g1\"]: x")));
    EXPECT_TRUE(log.contains(QStringLiteral("tobrin: api/missao/arquivar [\"missao\": \"g1\"]")));
}

TEST_F(PendenciasDoTobrinTest, OnlyASuccessfulActionRefreshesAndOnlyAfterItsCompletion)
{
    orvessa.responder("GET /api/pendencias", 200, kDuas);
    orvessa.responder("GET /api/missoes", 200, kUmaMissao);
    orvessa.responder("POST /api/missao/status", {{500, R"({"erro":"não"})"}, {200, "{}"}});
    const auto m = modelo();
    const QJsonObject corpo{{"missao", "g1"}, {"status", "pausado"}};

    std::optional<std::optional<QString>> fim;
    m->acao(QStringLiteral("api/missao/status"), corpo, [&](const auto &f) { fim = f; });
    ASSERT_TRUE(ateQue([&] { return fim.has_value(); }));
    EXPECT_EQ(*fim, QStringLiteral("não"));
    assentar();
    EXPECT_EQ(orvessa.pedidos().size(), 1u);

    fim.reset();
    size_t pedidosNaConclusao = 0;
    m->acao(QStringLiteral("api/missao/status"), corpo, [&](const auto &f) {
        fim = f;
        pedidosNaConclusao = orvessa.pedidos().size();
        // The lists are not yet asked for.
        EXPECT_TRUE(m->pendencias().isEmpty());
    });
    ASSERT_TRUE(ateQue([&] { return fim.has_value(); }));
    EXPECT_EQ(*fim, std::nullopt);
    EXPECT_EQ(pedidosNaConclusao, 2u);
    servidos(4);
    EXPECT_EQ(orvessa.pedidos("GET /api/pendencias").size(), 1u);
    EXPECT_EQ(orvessa.pedidos("GET /api/missoes").size(), 1u);
    EXPECT_EQ(m->pendencias().size(), 2);
    EXPECT_EQ(m->missoes().size(), 1);
    EXPECT_EQ(orvessa.pedidos("POST /api/missao/status").back().json(), corpo);
}

TEST_F(PendenciasDoTobrinTest, ClosingSendsTheFarewellAsABooleanAndInformingLeavesOutAnEmptyNumero)
{
    orvessa.responder("POST /api/missao/encerrar", 200, "{}");
    orvessa.responder("POST /api/missao/informar", 200, "{}");
    const auto m = modelo();
    int feitos = 0;
    const auto contar = [&](const std::optional<QString> &f) {
        EXPECT_EQ(f, std::nullopt);
        ++feitos;
    };
    m->encerrar(PendenciasDoTobrin::Alvo::missaoComId(QStringLiteral("Tinta")), false, contar);
    m->encerrar(PendenciasDoTobrin::Alvo::missaoComId(QStringLiteral("Tinta")), true, contar);
    m->informar(QStringLiteral("g1"), QStringLiteral("  só fosca \n"), QString(), contar);
    m->informar(
        QStringLiteral("g1"), QStringLiteral("a Loja B fecha cedo"), QStringLiteral("7"), contar);
    m->informar(QStringLiteral("g1"), QStringLiteral(" \n "), QString(), contar);
    ASSERT_TRUE(ateQue([&] { return feitos == 4; }));

    auto encerrados = orvessa.pedidos("POST /api/missao/encerrar");
    ASSERT_EQ(encerrados.size(), 2u);
    std::sort(encerrados.begin(), encerrados.end(), [](const auto &a, const auto &b) {
        return a.corpo < b.corpo;
    });
    EXPECT_EQ(encerrados[0].corpo, R"({"despedida":false,"missao":"Tinta"})");
    EXPECT_EQ(encerrados[1].corpo, R"({"despedida":true,"missao":"Tinta"})");

    const auto informados = orvessa.pedidos("POST /api/missao/informar");
    ASSERT_EQ(informados.size(), 2u);
    QList<QJsonObject> corpos{informados[0].json(), informados[1].json()};
    EXPECT_TRUE(
        corpos.contains(QJsonObject{{"missao", "g1"}, {"texto", QStringLiteral("só fosca")}}));
    EXPECT_TRUE(corpos.contains(
        QJsonObject{{"missao", "g1"}, {"texto", "a Loja B fecha cedo"}, {"numero", "7"}}));
    servidos(12);
    Log::flush();
    EXPECT_TRUE(home.linhasDoLog().contains(QStringLiteral(
        "tobrin: api/missao/encerrar [\"despedida\": false, \"missao\": \"Tinta\"]")));
}

TEST_F(PendenciasDoTobrinTest, TheChatOperations)
{
    orvessa.responder(
        "GET /api/missao/chat",
        {{200,
          R"({"mensagens":[{"de":"halvorn","texto":"oi","em":"t1"},{"de":"tobrin","texto":"olá"}]})"},
         {200, R"({"mensagens":[{"texto":"sem de"}]})"}});
    orvessa.responder("POST /api/missao/chat/limpar", {{200, "{}"}, {500, "{}"}});
    orvessa.responder(
        "POST /api/missao/perguntar",
        {{200, R"({"resposta":"R$ 120"})"}, {200, "{}"}, {502, R"({"erro":"ocupado"})"}});
    const auto m = modelo();
    const QString id = QStringLiteral("a&b=c#d+e");

    std::optional<QList<PendenciasDoTobrin::MensagemDoChat>> linhas;
    m->carregarChat(id, [&](const auto &l) { linhas = l; });
    ASSERT_TRUE(ateQue([&] { return linhas.has_value(); }));
    ASSERT_EQ(linhas->size(), 2);
    EXPECT_EQ(linhas->at(0).em, QStringLiteral("t1"));
    const auto chat = orvessa.pedidos("GET /api/missao/chat");
    ASSERT_EQ(chat.size(), 1u);
    ASSERT_EQ(chat[0].query.size(), 1);
    EXPECT_EQ(chat[0].itemDaQuery("missao"), id);
    linhas.reset();
    m->carregarChat(id, [&](const auto &l) { linhas = l; });
    ASSERT_TRUE(ateQue([&] { return linhas.has_value(); }));
    EXPECT_TRUE(linhas->isEmpty());

    std::vector<bool> limpos;
    m->limparChat(id, [&](bool ok) { limpos.push_back(ok); });
    ASSERT_TRUE(ateQue([&] { return limpos.size() == 1; }));
    m->limparChat(id, [&](bool ok) { limpos.push_back(ok); });
    ASSERT_TRUE(ateQue([&] { return limpos.size() == 2; }));
    EXPECT_EQ(limpos, (std::vector<bool>{true, false}));
    EXPECT_EQ(orvessa.pedidos("POST /api/missao/chat/limpar")[0].json(),
              (QJsonObject{{"missao", id}}));

    std::vector<std::pair<std::optional<QString>, std::optional<QString>>> respostas;
    for (int i = 0; i < 3; ++i) {
        m->perguntar(QStringLiteral("g1"),
                     QStringLiteral("Quanto é?"),
                     [&](const auto &r, const auto &f) { respostas.emplace_back(r, f); });
        ASSERT_TRUE(ateQue([&] { return respostas.size() == size_t(i + 1); }));
    }
    using Par = std::pair<std::optional<QString>, std::optional<QString>>;
    EXPECT_EQ(respostas[0], Par(QStringLiteral("R$ 120"), std::nullopt));
    EXPECT_EQ(respostas[1], Par(std::nullopt, QStringLiteral("HTTP 200")));
    EXPECT_EQ(respostas[2], Par(std::nullopt, QStringLiteral("ocupado")));
    EXPECT_EQ(orvessa.pedidos("POST /api/missao/perguntar")[0].json(),
              (QJsonObject{{"missao", "g1"}, {"pergunta", QStringLiteral("Quanto é?")}}));
    Log::flush();
    const QStringList log = home.linhasDoLog();
    EXPECT_TRUE(log.contains(QStringLiteral("tobrin: pergunta sobre g1 (9 chars) respondida")));
    EXPECT_TRUE(log.contains(QStringLiteral("tobrin: falha na pergunta sobre g1: ocupado")));
}

TEST_F(PendenciasDoTobrinTest, AnAnswerGivenJustBeforeMidnightIsGoneAfterARestartJustAfter)
{
    orvessa.responder("POST /api/resposta", 200, "{}");
    agora = QDateTime(QDate(2026, 5, 10), QTime(23, 59, 50));
    auto m = modelo();
    bool feito = false;
    m->responder(pendencia(QStringLiteral("p1")), QStringLiteral("Sim"), [&](const auto &) {
        feito = true;
    });
    ASSERT_TRUE(ateQue([&] { return feito; }));
    ASSERT_EQ(m->respondidas().size(), 1);

    m = modelo();
    EXPECT_EQ(m->respondidas().size(), 1);
    agora = QDateTime(QDate(2026, 5, 11), QTime(0, 0, 10));
    m = modelo();
    EXPECT_TRUE(m->respondidas().isEmpty());

    // The next write keeps only today's.
    feito = false;
    m->responder(pendencia(QStringLiteral("p2")), QStringLiteral("Não"), [&](const auto &) {
        feito = true;
    });
    ASSERT_TRUE(ateQue([&] { return feito; }));
    const auto guardadas = RegistrosDoTobrin::lerRespostas(guardados.value("tobrin.respondidas"));
    ASSERT_TRUE(guardadas);
    ASSERT_EQ(guardadas->size(), 1);
    EXPECT_EQ(guardadas->at(0).id, QStringLiteral("p2"));
}

TEST_F(PendenciasDoTobrinTest, TheDaysAnswersLiveInTheUserDefaults)
{
    const auto d = PendenciasDoTobrin::Defaults::doUsuario();
    EXPECT_EQ(d.ler(QStringLiteral("tobrin.respondidas")), std::nullopt);
    const QByteArray bytes = RegistrosDoTobrin::escreverRespostas({{QStringLiteral("p1"),
                                                                    QStringLiteral("c"),
                                                                    QStringLiteral("o"),
                                                                    QStringLiteral("Sim"),
                                                                    agora}});
    ASSERT_TRUE(d.gravar(QStringLiteral("tobrin.respondidas"), bytes));
    EXPECT_EQ(d.ler(QStringLiteral("tobrin.respondidas")), bytes);
    // The fixture's clock: the answer is today's however close to midnight the test runs.
    const PendenciasDoTobrin m(
        orvessa.base(), [this] { return agora; }, d);
    EXPECT_EQ(m.respondidas().size(), 1);
    // Unreadable bytes give no answers.
    ASSERT_TRUE(d.gravar(QStringLiteral("tobrin.respondidas"), "[{\"id\":1}]"));
    const PendenciasDoTobrin outro(
        orvessa.base(), [this] { return agora; }, d);
    EXPECT_TRUE(outro.respondidas().isEmpty());
}

} // namespace testes_das_pendencias_do_tobrin
