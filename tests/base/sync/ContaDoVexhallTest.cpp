#include "base/sync/ContaDoVexhall.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThreadPool>
#include <QTimeZone>
#include <QUrlQuery>

#include "base/config/Config.h"
#include "base/config/Log.h"
#include "fakes/FakeVexhall.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"
#include "support/AmbienteDaContaDeTeste.h"
#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

using FalhaDaConta = ContaDoVexhall::Falha;
using ModoDaConta = ContaDoVexhall::Modo;

const QDateTime kInicioDaConta(QDate(2026, 12, 16), QTime(6, 0), QTimeZone::utc());

// Spins the main loop until the condition holds: the account's answers come from workers.
bool esperarPelaConta(const std::function<bool()> &condicao)
{
    return ateQue(condicao);
}

QStringList nomesDaConsulta(const QUrl &url)
{
    QStringList nomes;
    for (const auto &[nome, valor] : QUrlQuery(url).queryItems())
        nomes << nome;
    return nomes;
}

QString itemDaConsulta(const QUrl &url, const QString &nome)
{
    return QUrlQuery(url).queryItemValue(nome, QUrl::FullyDecoded);
}

class ContaDoVexhallTest : public HomeTest
{
protected:
    void SetUp() override { Keychain::definirSomenteArquivoParaTeste(true); }
    void TearDown() override { Keychain::definirSomenteArquivoParaTeste(false); }

    // The browser: records what it was asked to open and, when set, sends the redirect that
    // the function makes of the authorization URL back to the account.
    std::unique_ptr<ContaDoVexhall> novaConta()
    {
        const auto pecas = std::make_shared<AmbienteDaContaDeTeste>();
        pecas->ganchos.configuracao = [this] { return configuracao; };
        pecas->ganchos.abrirNavegador = [this](const QUrl &url) {
            abertas << url;
            if (redirecionar && url.path().endsWith(QLatin1String("authorize"))) {
                const QString retorno = redirecionar(url);
                QMetaObject::invokeMethod(
                    conta.get(),
                    [this, retorno] { conta->receberRetorno(retorno); },
                    Qt::QueuedConnection);
            }
            return navegadorAbre;
        };
        pecas->ganchos.agora = [this] { return agora; };
        pecas->ganchos.agendar
            = [this](std::chrono::milliseconds espera, std::function<void()> fazer) {
                  agendados.push_back({espera, std::move(fazer)});
              };
        return std::make_unique<ContaDoVexhall>(pecas);
    }

    static QString retornoComCodigo(const QUrl &url)
    {
        return QStringLiteral("com.halvorn.quenvar:/oauth/callback?code=c-1&state=")
               + itemDaConsulta(url, QStringLiteral("state"));
    }

    Result<void> entrar(ModoDaConta modo = ModoDaConta::entrar, bool limpo = false)
    {
        std::optional<Result<void>> resposta;
        conta->entrar(modo, limpo, [&](const Result<void> &r) { resposta = r; });
        EXPECT_TRUE(esperarPelaConta([&] { return resposta.has_value(); }));
        return resposta.value_or(Result<void>::failure(QStringLiteral("sem resposta")));
    }

    Result<QString> token(bool forcar = false)
    {
        std::optional<Result<QString>> resposta;
        conta->tokenValido(forcar, [&](const Result<QString> &r) { resposta = r; });
        EXPECT_TRUE(esperarPelaConta([&] { return resposta.has_value(); }));
        return resposta.value_or(Result<QString>::failure(QStringLiteral("sem resposta")));
    }

    // A signed-in session in the keychain, as a previous run left it; the account made
    // afterwards restores it.
    void guardarSessao(qint64 segundosAteExpirar,
                       std::optional<QString> refresh = QStringLiteral("rt-velho"))
    {
        ContaDoVexhall::Sessao sessao;
        sessao.accessToken = QStringLiteral("at-velho");
        sessao.refreshToken = std::move(refresh);
        sessao.expiraEm = agora.addSecs(segundosAteExpirar);
        sessao.sub = QStringLiteral("u-1");
        sessao.email = QStringLiteral("ana@exemplo.org");
        sessao.idToken = QStringLiteral("id-velho");
        guardarItem(QJsonDocument(sessao.paraJson()).toJson());
    }

    void guardarItem(const QByteArray &dados)
    {
        ASSERT_EQ(Keychain::gravarAgora(
                      ContaDoVexhall::servicoDoKeychain, ContaDoVexhall::contaDoKeychain, dados)
                      .status,
                  Keychain::Status::ok);
    }

    Keychain::Leitura itemGuardado() const
    {
        return Keychain::lerAgora(ContaDoVexhall::servicoDoKeychain,
                                  ContaDoVexhall::contaDoKeychain);
    }

    QString logDaConta()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    FakeVexhall vexhall;
    ContaDoVexhall::Configuracao configuracao{vexhall.issuer(),
                                              QStringLiteral("cli-1"),
                                              QStringLiteral("com.halvorn.quenvar:/oauth/callback"),
                                              QStringLiteral("com.halvorn.quenvar"),
                                              QStringLiteral("g-1"),
                                              QStringLiteral("a-1")};
    QList<QUrl> abertas;
    std::function<QString(const QUrl &)> redirecionar = &retornoComCodigo;
    bool navegadorAbre = true;
    QDateTime agora = kInicioDaConta;
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> agendados;
    std::unique_ptr<ContaDoVexhall> conta;
};

} // namespace

TEST_F(ContaDoVexhallTest, SigningInOpensTheAuthorizationUrlAndExchangesTheCodeForASession)
{
    conta = novaConta();
    const Result<void> entrada = entrar();
    ASSERT_TRUE(entrada.ok()) << entrada.message().toStdString();

    ASSERT_EQ(abertas.size(), 1);
    const QUrl url = abertas.first();
    EXPECT_EQ(url.toString(QUrl::RemoveQuery),
              vexhall.issuer() + QStringLiteral("oauth/v2/authorize"));
    EXPECT_EQ(nomesDaConsulta(url),
              (QStringList{"client_id",
                           "redirect_uri",
                           "response_type",
                           "scope",
                           "code_challenge",
                           "code_challenge_method",
                           "state"}));
    EXPECT_EQ(itemDaConsulta(url, QStringLiteral("client_id")), QStringLiteral("cli-1"));
    EXPECT_EQ(itemDaConsulta(url, QStringLiteral("redirect_uri")),
              QStringLiteral("com.halvorn.quenvar:/oauth/callback"));
    EXPECT_EQ(itemDaConsulta(url, QStringLiteral("response_type")), QStringLiteral("code"));
    EXPECT_EQ(
        itemDaConsulta(url, QStringLiteral("scope")),
        QStringLiteral("openid profile email offline_access urn:zitadel:iam:user:resourceowner"));
    EXPECT_TRUE(
        url.toString(QUrl::FullyEncoded).contains(QStringLiteral("scope=openid%20profile")));
    EXPECT_EQ(itemDaConsulta(url, QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    EXPECT_EQ(itemDaConsulta(url, QStringLiteral("state")).size(), 22);

    // The code goes back with the verifier whose digest was the challenge.
    const auto trocas = vexhall.pedidos(FakeVexhall::kToken);
    ASSERT_EQ(trocas.size(), 1u);
    const QMap<QString, QString> &form = trocas[0].formulario;
    EXPECT_EQ(trocas[0].cabecalhos.at("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(form.value(QStringLiteral("grant_type")), QStringLiteral("authorization_code"));
    EXPECT_EQ(form.value(QStringLiteral("code")), QStringLiteral("c-1"));
    EXPECT_EQ(form.value(QStringLiteral("redirect_uri")),
              QStringLiteral("com.halvorn.quenvar:/oauth/callback"));
    EXPECT_EQ(form.value(QStringLiteral("client_id")), QStringLiteral("cli-1"));
    EXPECT_EQ(form.value(QStringLiteral("code_verifier")).size(), 43);
    EXPECT_EQ(ContaDoVexhall::desafioDoVerificador(form.value(QStringLiteral("code_verifier"))),
              itemDaConsulta(url, QStringLiteral("code_challenge")));
    const auto perfis = vexhall.pedidos(FakeVexhall::kUsuario);
    ASSERT_EQ(perfis.size(), 1u);
    EXPECT_EQ(perfis[0].cabecalhos.at("authorization"), "Bearer at-1");

    ASSERT_TRUE(conta->sessao().has_value());
    const ContaDoVexhall::Sessao &sessao = *conta->sessao();
    EXPECT_EQ(sessao.accessToken, QStringLiteral("at-1"));
    EXPECT_EQ(sessao.refreshToken, QStringLiteral("rt-1"));
    EXPECT_EQ(sessao.idToken, QStringLiteral("id-1"));
    EXPECT_EQ(sessao.expiraEm, kInicioDaConta.addSecs(3600));
    EXPECT_EQ(sessao.rotulo(), QStringLiteral("Ana"));
    EXPECT_FALSE(conta->tentativaInterrompida());
    EXPECT_EQ(ContaDoVexhall::Sessao::deJson(itemGuardado().dados), sessao);

    // A later launch finds the same session; no token is ever written to the log.
    EXPECT_EQ(novaConta()->sessao(), sessao);
    const QString log = logDaConta();
    EXPECT_TRUE(log.contains(QStringLiteral("conta: entrou como Ana (u-1)\n")));
    for (const char *segredo : {"at-1", "rt-1", "id-1", "c-1"})
        EXPECT_FALSE(log.contains(QLatin1String(segredo))) << segredo;
}

TEST_F(ContaDoVexhallTest, EachModeShapesTheScopesAndThePrompt)
{
    const struct
    {
        ModoDaConta modo;
        bool limpo;
        QString escopoExtra;
        QString prompt;
    } casos[] = {
        {ModoDaConta::entrar, false, {}, {}},
        {ModoDaConta::google, false, QStringLiteral(" urn:zitadel:iam:org:idp:id:g-1"), {}},
        {ModoDaConta::apple, false, QStringLiteral(" urn:zitadel:iam:org:idp:id:a-1"), {}},
        {ModoDaConta::criarConta, false, {}, QStringLiteral("create")},
        {ModoDaConta::entrar, true, {}, QStringLiteral("select_account")},
        {ModoDaConta::criarConta, true, {}, QStringLiteral("create")},
    };
    redirecionar = nullptr;
    conta = novaConta();
    for (const auto &caso : casos) {
        SCOPED_TRACE(ContaDoVexhall::nomeDoModo(caso.modo).toStdString()
                     + (caso.limpo ? " limpo" : ""));
        conta->setTentativaInterrompida(false);
        abertas.clear();
        conta->entrar(caso.modo, caso.limpo, [](const Result<void> &) {});
        ASSERT_EQ(abertas.size(), 1);
        const QUrl url = abertas.first();
        EXPECT_EQ(
            itemDaConsulta(url, QStringLiteral("scope")),
            QStringLiteral("openid profile email offline_access urn:zitadel:iam:user:resourceowner")
                + caso.escopoExtra);
        QStringList nomes{"client_id",
                          "redirect_uri",
                          "response_type",
                          "scope",
                          "code_challenge",
                          "code_challenge_method",
                          "state"};
        if (!caso.prompt.isEmpty())
            nomes << QStringLiteral("prompt");
        EXPECT_EQ(nomesDaConsulta(url), nomes);
        EXPECT_EQ(itemDaConsulta(url, QStringLiteral("prompt")), caso.prompt);
        conta->cancelarEntrada();
    }
    EXPECT_TRUE(logDaConta().contains(QStringLiteral(
        "conta: entrada limpa (criarConta) — sem os cookies da tentativa anterior\n")));
}

TEST_F(ContaDoVexhallTest, ACallbackThatIsNotTheOneSentIsRefusedWithoutExchangingACode)
{
    const std::function<QString(const QUrl &)> retornos[] = {
        [](const QUrl &) {
            return QStringLiteral("com.halvorn.quenvar:/oauth/callback?code=c-1&state=outro");
        },
        [](const QUrl &url) {
            return QStringLiteral("com.halvorn.quenvar:/oauth/callback?state=")
                   + itemDaConsulta(url, QStringLiteral("state"));
        },
        [](const QUrl &) { return QStringLiteral("com.halvorn.quenvar:/oauth/callback?code=c-1"); },
        [](const QUrl &url) {
            return QStringLiteral("com.halvorn.quenvar:/oauth/callback?error=access_denied&state=")
                   + itemDaConsulta(url, QStringLiteral("state"));
        },
    };
    conta = novaConta();
    for (const auto &retorno : retornos) {
        redirecionar = retorno;
        const Result<void> entrada = entrar();
        EXPECT_EQ(entrada.code(), int(FalhaDaConta::retornoInvalido));
        EXPECT_EQ(entrada.message(), QStringLiteral("O Vexhall respondeu algo que não reconheço."));
    }
    EXPECT_TRUE(vexhall.pedidos().empty());
    EXPECT_FALSE(conta->sessao().has_value());
    EXPECT_TRUE(conta->tentativaInterrompida());
    // A redirect that arrives with no sign-in waiting is ignored.
    EXPECT_TRUE(conta->receberRetorno(
        QStringLiteral("com.halvorn.quenvar:/oauth/callback?code=x&state=y")));
    EXPECT_FALSE(conta->receberRetorno(QStringLiteral("quenvar://projeto/x")));
    EXPECT_TRUE(vexhall.pedidos().empty());
}

TEST_F(ContaDoVexhallTest, ACancelledOrAbandonedSignInMakesTheNextOneClean)
{
    redirecionar = nullptr;
    conta = novaConta();
    std::optional<Result<void>> primeira;
    conta->entrar(ModoDaConta::entrar, false, [&](const Result<void> &r) { primeira = r; });
    EXPECT_TRUE(conta->esperandoRetorno());
    EXPECT_FALSE(abertas.first().toString().contains(QStringLiteral("select_account")));
    conta->cancelarEntrada();
    ASSERT_TRUE(esperarPelaConta([&] { return primeira.has_value(); }));
    EXPECT_EQ(primeira->code(), int(FalhaDaConta::cancelado));
    EXPECT_EQ(primeira->message(), QStringLiteral("Entrada cancelada."));

    // The flag survives a relaunch, so the next attempt runs clean without asking.
    conta = novaConta();
    EXPECT_TRUE(conta->tentativaInterrompida());
    std::optional<Result<void>> segunda;
    conta->entrar(ModoDaConta::entrar, false, [&](const Result<void> &r) { segunda = r; });
    EXPECT_EQ(itemDaConsulta(abertas.last(), QStringLiteral("prompt")),
              QStringLiteral("select_account"));
    EXPECT_TRUE(logDaConta().contains(
        QStringLiteral("conta: entrada limpa (entrar) — sem os cookies da tentativa anterior\n")));

    // Ten minutes without a redirect end it as cancelled.
    ASSERT_FALSE(agendados.empty());
    EXPECT_EQ(agendados.back().first, std::chrono::minutes(10));
    agendados.back().second();
    ASSERT_TRUE(esperarPelaConta([&] { return segunda.has_value(); }));
    EXPECT_EQ(segunda->code(), int(FalhaDaConta::cancelado));
    EXPECT_FALSE(conta->esperandoRetorno());

    // A browser that does not open fails the attempt at once.
    navegadorAbre = false;
    EXPECT_EQ(entrar().code(), int(FalhaDaConta::navegador));
}

TEST_F(ContaDoVexhallTest, AnIssuerThatIsMissingOrNotSafeIsRefusedBeforeAnythingIsSent)
{
    const QString arquivo = Config::filePath();
    const struct
    {
        QString issuer;
        QString linha;
        FalhaDaConta falha;
        QString mensagem;
    } casos[] = {
        {QString(),
         QStringLiteral("conta: sem issuer configurado\n"),
         FalhaDaConta::semServico,
         QStringLiteral("Nenhum serviço de contas está configurado. Ponha o endereço dele em "
                        "\"issuer\" no arquivo ")
             + arquivo + u'.'},
        {QStringLiteral("http://contas.exemplo.org/"),
         QStringLiteral("conta: issuer recusado, não é https nem este computador: "
                        "http://contas.exemplo.org/\n"),
         FalhaDaConta::servicoInseguro,
         QStringLiteral("O endereço do serviço de contas em \"issuer\" precisa ser https. "
                        "Mude-o no arquivo ")
             + arquivo + u'.'},
        {QStringLiteral("ftp://127.0.0.1/"),
         QStringLiteral("não é https nem este computador: ftp://127.0.0.1/\n"),
         FalhaDaConta::servicoInseguro,
         {}},
    };
    conta = novaConta();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.issuer.toStdString());
        configuracao.issuer = caso.issuer;
        const Result<void> entrada = entrar();
        EXPECT_EQ(entrada.code(), int(caso.falha));
        if (!caso.mensagem.isEmpty()) {
            EXPECT_EQ(entrada.message(), caso.mensagem);
        }
        EXPECT_TRUE(logDaConta().contains(caso.linha));
    }
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_FALSE(conta->tentativaInterrompida());
}

TEST_F(ContaDoVexhallTest, AValidTokenIsRenewedOnlyInItsLastFiveMinutes)
{
    guardarSessao(301);
    conta = novaConta();
    EXPECT_EQ(token().valueOr({}), QStringLiteral("at-velho"));
    EXPECT_TRUE(vexhall.pedidos().empty());

    agora = agora.addSecs(1);
    vexhall.responder(FakeVexhall::kToken,
                      {{200, R"({"access_token":"at-2","expires_in":1800.5})"}});
    EXPECT_EQ(token().valueOr({}), QStringLiteral("at-2"));
    const auto renovacoes = vexhall.pedidos(FakeVexhall::kToken);
    ASSERT_EQ(renovacoes.size(), 1u);
    EXPECT_EQ(renovacoes[0].formulario,
              (QMap<QString, QString>{{"grant_type", "refresh_token"},
                                      {"refresh_token", "rt-velho"},
                                      {"client_id", "cli-1"}}));
    // No new refresh or id token: the previous ones stay.
    EXPECT_EQ(conta->sessao()->refreshToken, QStringLiteral("rt-velho"));
    EXPECT_EQ(conta->sessao()->idToken, QStringLiteral("id-velho"));
    EXPECT_EQ(conta->sessao()->expiraEm, agora.addMSecs(1800500));
    EXPECT_EQ(ContaDoVexhall::Sessao::deJson(itemGuardado().dados), conta->sessao());

    // Without expires_in a session lasts an hour; forcing renews a fresh token too.
    vexhall.responder(FakeVexhall::kToken,
                      {{200, R"({"access_token":"at-3","refresh_token":"rt-3"})"}});
    EXPECT_EQ(token(true).valueOr({}), QStringLiteral("at-3"));
    EXPECT_EQ(conta->sessao()->expiraEm, agora.addSecs(3600));
    EXPECT_EQ(conta->sessao()->refreshToken, QStringLiteral("rt-3"));
}

TEST_F(ContaDoVexhallTest, CallersNearExpiryShareOneRenewal)
{
    guardarSessao(10);
    conta = novaConta();
    std::vector<Result<QString>> respostas;
    for (int i = 0; i < 3; ++i)
        conta->tokenValido(false, [&](const Result<QString> &r) { respostas.push_back(r); });
    ASSERT_TRUE(esperarPelaConta([&] { return respostas.size() == 3; }));
    for (const Result<QString> &resposta : respostas)
        EXPECT_EQ(resposta.valueOr({}), QStringLiteral("at-1"));
    EXPECT_EQ(vexhall.pedidos(FakeVexhall::kToken).size(), 1u);
}

TEST_F(ContaDoVexhallTest, ARefusedRefreshSignsOutAndOtherFailuresKeepTheSession)
{
    const QByteArray longo = QByteArray(200, 'x');
    const struct
    {
        int status;
        bool saiu;
        QString mensagem;
    } casos[] = {
        {400, true, QStringLiteral("Entre com a sua conta de novo.")},
        {401, true, QStringLiteral("Entre com a sua conta de novo.")},
        {500, false, QStringLiteral("Vexhall: HTTP 500 ") + QString(160, u'x')},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.status);
        guardarSessao(0);
        conta = novaConta();
        vexhall.responder(FakeVexhall::kToken, {{caso.status, longo}});
        const Result<QString> resposta = token();
        EXPECT_EQ(resposta.code(),
                  int(caso.saiu ? FalhaDaConta::semSessao : FalhaDaConta::servidor));
        EXPECT_EQ(resposta.message(), caso.mensagem);
        EXPECT_EQ(conta->sessao().has_value(), !caso.saiu);
        EXPECT_EQ(itemGuardado().status,
                  caso.saiu ? Keychain::Status::naoEncontrado : Keychain::Status::ok);
        EXPECT_EQ(logDaConta().contains(QStringLiteral(
                      "conta: o Vexhall recusou a renovação — é preciso entrar de novo\n")),
                  caso.saiu);
        home.write(QStringLiteral(".quenvar/quenvar.log"), {});
    }

    // No refresh token: no request, the session stays.
    guardarSessao(0, std::nullopt);
    conta = novaConta();
    EXPECT_EQ(token().code(), int(FalhaDaConta::semSessao));
    EXPECT_TRUE(conta->sessao().has_value());
}

TEST_F(ContaDoVexhallTest, AccountsWithTheBlockedRoleOrBadAnswersStoreNothing)
{
    const struct
    {
        const char *nome;
        QByteArray caminho;
        FakeVexhall::Resposta resposta;
        FalhaDaConta falha;
        QString mensagem;
    } casos[] = {
        {"blocked",
         FakeVexhall::kUsuario,
         {200, R"({"sub":"u-1","urn:zitadel:iam:org:project:roles":{"bloqueado":{"org":"x"}}})"},
         FalhaDaConta::semAcesso,
         QStringLiteral("Esta conta não tem acesso ao Tarvix.")},
        {"userinfo refused",
         FakeVexhall::kUsuario,
         {403, "{}"},
         FalhaDaConta::servidor,
         QStringLiteral("Vexhall: HTTP 403 userinfo")},
        {"userinfo without sub",
         FakeVexhall::kUsuario,
         {200, R"({"name":"Ana"})"},
         FalhaDaConta::servidor,
         QStringLiteral("Vexhall: HTTP 200 userinfo")},
        {"token without access_token",
         FakeVexhall::kToken,
         {200, R"({"token_type":"Bearer"})"},
         FalhaDaConta::retornoInvalido,
         QStringLiteral("O Vexhall respondeu algo que não reconheço.")},
        {"token not JSON", FakeVexhall::kToken, {200, "<html>"}, FalhaDaConta::json, {}},
        {"token refused",
         FakeVexhall::kToken,
         {400, R"({"error":"invalid_grant"})"},
         FalhaDaConta::servidor,
         QStringLiteral(R"(Vexhall: HTTP 400 {"error":"invalid_grant"})")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        conta = novaConta();
        vexhall.responder(caso.caminho, {caso.resposta});
        const Result<void> entrada = entrar();
        EXPECT_EQ(entrada.code(), int(caso.falha));
        if (!caso.mensagem.isEmpty()) {
            EXPECT_EQ(entrada.message(), caso.mensagem);
        }
        EXPECT_FALSE(conta->sessao().has_value());
        EXPECT_EQ(itemGuardado().status, Keychain::Status::naoEncontrado);
        EXPECT_TRUE(conta->tentativaInterrompida());
        vexhall.responder(caso.caminho,
                          {caso.caminho == FakeVexhall::kToken
                               ? FakeVexhall::Resposta{200, R"({"access_token":"at-1"})"}
                               : FakeVexhall::Resposta{200, R"({"sub":"u-1"})"}});
    }

    // Nobody answering is the transport's failure, passed on.
    configuracao.issuer = QStringLiteral("http://127.0.0.1:1/");
    conta = novaConta();
    EXPECT_EQ(entrar().code(), int(FalhaDaConta::rede));
}

TEST_F(ContaDoVexhallTest, SigningOutEndsTheSessionAndOpensTheEndSessionPageOnlyWithAnIdToken)
{
    guardarSessao(3600);
    conta = novaConta();
    ASSERT_TRUE(conta->sessao().has_value());
    conta->sair();
    EXPECT_FALSE(conta->sessao().has_value());
    EXPECT_EQ(itemGuardado().status, Keychain::Status::naoEncontrado);
    ASSERT_EQ(abertas.size(), 1);
    const QUrl fim = abertas.first();
    EXPECT_EQ(fim.toString(QUrl::RemoveQuery),
              vexhall.issuer() + QStringLiteral("oidc/v1/end_session"));
    EXPECT_EQ(nomesDaConsulta(fim),
              (QStringList{"id_token_hint", "client_id", "post_logout_redirect_uri"}));
    EXPECT_EQ(itemDaConsulta(fim, QStringLiteral("id_token_hint")), QStringLiteral("id-velho"));
    EXPECT_EQ(itemDaConsulta(fim, QStringLiteral("client_id")), QStringLiteral("cli-1"));
    EXPECT_EQ(itemDaConsulta(fim, QStringLiteral("post_logout_redirect_uri")),
              QStringLiteral("com.halvorn.quenvar:/oauth/logout"));
    EXPECT_TRUE(conta->receberRetorno(QStringLiteral("com.halvorn.quenvar:/oauth/logout")));
    EXPECT_TRUE(logDaConta().contains(QStringLiteral("conta: saiu (ana@exemplo.org)\n")));
    EXPECT_EQ(token().code(), int(FalhaDaConta::semSessao));

    // Without an id token nothing opens; signed out already, the label is "?".
    ContaDoVexhall::Sessao semId;
    semId.accessToken = QStringLiteral("a");
    semId.sub = QStringLiteral("u-2");
    semId.expiraEm = agora;
    guardarItem(QJsonDocument(semId.paraJson()).toJson());
    conta = novaConta();
    abertas.clear();
    conta->sair();
    conta->sair();
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_TRUE(logDaConta().contains(QStringLiteral("conta: saiu (u-2)\n")));
    EXPECT_TRUE(logDaConta().contains(QStringLiteral("conta: saiu (?)\n")));
}

TEST_F(ContaDoVexhallTest, SigningOutCancelsARenewalInFlight)
{
    guardarSessao(0);
    conta = novaConta();
    std::optional<Result<QString>> resposta;
    conta->tokenValido(false, [&](const Result<QString> &r) { resposta = r; });
    conta->sair();
    ASSERT_TRUE(esperarPelaConta([&] { return resposta.has_value(); }));
    EXPECT_EQ(resposta->code(), int(FalhaDaConta::semSessao));
    // The renewal's late answer does not bring the session back.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(vexhall.pedidos(FakeVexhall::kUsuario).size(), 1u);
    EXPECT_FALSE(conta->sessao().has_value());
    EXPECT_EQ(itemGuardado().status, Keychain::Status::naoEncontrado);
}

// A token not yet handed over when the user signs out (here a fresh one; a renewal that has
// just answered waits the same way) is not handed over.
TEST_F(ContaDoVexhallTest, SigningOutBeforeATokenIsHandedOverGivesNone)
{
    guardarSessao(3600);
    conta = novaConta();
    std::optional<Result<QString>> resposta;
    conta->tokenValido(false, [&](const Result<QString> &r) { resposta = r; });
    conta->sair();
    ASSERT_TRUE(esperarPelaConta([&] { return resposta.has_value(); }));
    EXPECT_EQ(resposta->code(), int(FalhaDaConta::semSessao));
    EXPECT_TRUE(vexhall.pedidos(FakeVexhall::kToken).empty());
}

TEST_F(ContaDoVexhallTest, AKeychainItemThatIsNoSessionReadsAsSignedOut)
{
    for (const QByteArray &item :
         {QByteArray("não é json"),
          QByteArray(R"({"accessToken":"a","sub":"u"})"),
          QByteArray(R"({"accessToken":"a","sub":"u","expiraEm":"ontem"})"),
          QByteArray(R"({"accessToken":"a","sub":"u","expiraEm":1,"email":3})")}) {
        SCOPED_TRACE(item.toStdString());
        guardarItem(item);
        EXPECT_FALSE(novaConta()->sessao().has_value());
    }
    // Dates are seconds since the start of 2001 in UTC.
    guardarItem(R"({"accessToken":"a","sub":"u","expiraEm":1.5,"nome":""})");
    const auto lida = novaConta()->sessao();
    ASSERT_TRUE(lida.has_value());
    EXPECT_EQ(lida->expiraEm, QDateTime(QDate(2001, 1, 1), QTime(0, 0, 1, 500), QTimeZone::utc()));
    EXPECT_EQ(lida->rotulo(), QStringLiteral("u"));
    EXPECT_EQ(lida->paraJson().value(QStringLiteral("expiraEm")).toDouble(), 1.5);
}

TEST(ContaDoVexhallTextoTest, TheStartOfABodyDropsOnlyACharacterCutAtTheLimit)
{
    const QByteArray a159(159, 'a');
    const struct
    {
        QByteArray corpo;
        QString texto;
    } casos[] = {
        {"curto", QStringLiteral("curto")},
        {QByteArray(200, 'b'), QString(160, u'b')},
        {a159 + "é!", QString::fromLatin1(a159)},
        {QByteArray(158, 'a') + "é!", QString(158, u'a') + QStringLiteral("é")},
        {QByteArray(157, 'a') + "😀", QString(157, u'a')},
        {"a\xff"
         "b",
         QString()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.corpo.toStdString());
        EXPECT_EQ(ContaDoVexhall::inicioDoCorpo(caso.corpo), caso.texto);
    }
    EXPECT_EQ(ContaDoVexhall::corpoDoFormulario({{"a", "x y+z&w=v/é:~"}, {"b", ""}}),
              QByteArray("a=x%20y%2Bz%26w%3Dv/%C3%A9:~&b="));
    EXPECT_EQ(ContaDoVexhall::aleatorio(32).size(), 43);
    EXPECT_FALSE(
        ContaDoVexhall::aleatorio(16).contains(QRegularExpression(QStringLiteral("[+/=]"))));
}
