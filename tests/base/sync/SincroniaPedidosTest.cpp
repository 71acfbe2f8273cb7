#include <QUuid>

#include "CasaDaSincronia.h"
#include "base/config/Notifier.h"
#include "base/net/HttpClient.h"
#include "base/sync/Sincronia.h"
#include "fakes/FakeNotifications.h"
#include "platform/UserDefaults.h"

namespace {

class SincroniaPedidosTest : public CasaDaSincronia
{
protected:
    std::optional<Sincronia::Credenciais> credenciaisObtidas()
    {
        bool chegou = false;
        std::optional<Sincronia::Credenciais> obtidas;
        Sincronia::Credenciais::obter([&](const std::optional<Sincronia::Credenciais> &c) {
            obtidas = c;
            chegou = true;
        });
        EXPECT_TRUE(esperar([&] { return chegou; }));
        return obtidas;
    }

    Result<QJsonObject> pedido(const QString &rota, const std::optional<QJsonObject> &corpo = {})
    {
        QObject contexto;
        std::optional<Result<QJsonObject>> resposta;
        Sincronia::pedir(Sincronia::Credenciais{QUrl(servidor.base()), QStringLiteral("tok-1"), {}},
                         rota,
                         corpo,
                         &contexto,
                         [&](const Result<QJsonObject> &r) { resposta = r; });
        EXPECT_TRUE(esperar([&] { return resposta.has_value(); }));
        return resposta.value_or(Result<QJsonObject>(Error{-1, QStringLiteral("sem resposta")}));
    }

    // The ping with the day fixed at `dia`, waiting for its answer.
    void avisar(const QDateTime &dia)
    {
        Instalacao::definirRelogio([dia] { return dia; });
        bool feito = false;
        Instalacao::avisarSePreciso([&] { feito = true; });
        EXPECT_TRUE(esperar([&] { return feito; }));
    }
};

TEST_F(SincroniaPedidosTest, FileCredentialsNeedABaseAndAToken)
{
    struct Caso
    {
        const char *inbox;
        bool temCredenciais;
    };
    const Caso casos[] = {
        {R"({"syncToken": "t"})", false},
        {R"({"baseURL": "https://s.exemplo.org/q", "syncToken": ""})", false},
        {R"({"baseURL": "https://s.exemplo.org/q", "syncToken": 3})", false},
        {R"({"baseURL": 7, "syncToken": "t"})", false},
        {R"(["baseURL"])", false},
        {"{nope", false},
        {R"({"baseURL": "https://s.exemplo.org/q", "syncToken": "t", "pollToken": "p"})", true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.inbox);
        home.write(QStringLiteral(".quenvar/inbox.json"), caso.inbox);
        const auto lidas = Sincronia::Credenciais::ler();
        EXPECT_EQ(lidas.has_value(), caso.temCredenciais);
        EXPECT_EQ(credenciaisObtidas().has_value(), caso.temCredenciais);
        if (lidas) {
            EXPECT_EQ(lidas->base, QUrl(QStringLiteral("https://s.exemplo.org/q")));
            EXPECT_EQ(lidas->token, QStringLiteral("t"));
            EXPECT_FALSE(lidas->conta.has_value());
        }
    }
    QFile::remove(home.file(QStringLiteral(".quenvar/inbox.json")));
    EXPECT_FALSE(Sincronia::Credenciais::ler().has_value());
    EXPECT_FALSE(Sincronia::Credenciais::lerBase().has_value());
}

TEST_F(SincroniaPedidosTest, ASignedInAccountNeverFallsBackToTheFileToken)
{
    sessao = sessaoDe(QStringLiteral("u-1"));
    auto obtidas = credenciaisObtidas();
    ASSERT_TRUE(obtidas.has_value());
    EXPECT_EQ(obtidas->token, QStringLiteral("at-1"));
    EXPECT_EQ(obtidas->conta, QStringLiteral("u-1"));
    EXPECT_EQ(obtidas->base, QUrl(servidor.base()));

    tokenDaConta.reset(); // the renewal fails
    EXPECT_FALSE(credenciaisObtidas().has_value());

    // Without a base in inbox.json the account's requests go to the default server, once
    // one is configured.
    tokenDaConta = QStringLiteral("at-2");
    escreverInbox({}, QStringLiteral("tok-1"));
    EXPECT_FALSE(credenciaisObtidas().has_value());
    EXPECT_EQ(vezesNoLog(QStringLiteral(
                  "sincronia: sem servidor — falta servidorDaSincronia no config.json")),
              1);
    home.write(QStringLiteral(".quenvar/config.json"),
               R"({"servidorDaSincronia": "https://sync.exemplo.org"})");
    obtidas = credenciaisObtidas();
    ASSERT_TRUE(obtidas.has_value());
    EXPECT_EQ(obtidas->base, QUrl(QStringLiteral("https://sync.exemplo.org/quenvar")));
}

TEST_F(SincroniaPedidosTest, APlainHttpBaseOfAnotherMachineGetsNoToken)
{
    const auto avisos = std::make_shared<FakeNotifications>();
    Notifier::setBackend(avisos);
    escreverInbox(QStringLiteral("http://sync.exemplo.org/q"), QStringLiteral("tok-1"));
    EXPECT_FALSE(credenciaisObtidas().has_value());
    EXPECT_FALSE(credenciaisObtidas().has_value());
    Notifier::esperar();
    // Told once, naming the address and what is accepted.
    ASSERT_EQ(avisos->posts.size(), 1u);
    EXPECT_EQ(avisos->posts.at(0).body,
              HttpClient::recusaDoToken(QStringLiteral("http://sync.exemplo.org/q")));
    EXPECT_TRUE(avisos->posts.at(0).body.contains(QStringLiteral("https://")));
    Notifier::setBackend(nullptr);
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: recusado http://sync.exemplo.org/q — só "
                                        "https:// ou esta máquina; não mando o token")),
              1);
    escreverInbox(QStringLiteral("http://localhost:9/q"), QStringLiteral("tok-1"));
    EXPECT_TRUE(credenciaisObtidas().has_value());
}

TEST_F(SincroniaPedidosTest, RequestsCarryTheTokenTheInstallationAndThePlatform)
{
    UserDefaults::setString(QStringLiteral("instalacao.id"),
                            QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"));
    ASSERT_TRUE(pedido(QStringLiteral("mudancas?desde=0&limite=500")).ok());
    const auto corpo = QJsonObject{{QStringLiteral("mudancas"), QJsonArray()}};
    ASSERT_TRUE(pedido(QStringLiteral("mudancas"), corpo).ok());

    const auto pedidos = servidor.pedidos(QByteArrayLiteral("mudancas"));
    ASSERT_EQ(pedidos.size(), 2u);
    for (const auto &p : pedidos) {
        EXPECT_EQ(p.cabecalhos.at("authorization"), "Bearer tok-1");
        EXPECT_EQ(p.cabecalhos.at("x-tvx-instalacao"), "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
        EXPECT_EQ(p.cabecalhos.at("x-tvx-plataforma"), "mac");
    }
    EXPECT_EQ(pedidos[0].metodo, "GET");
    EXPECT_EQ(pedidos[0].consulta, "desde=0&limite=500");
    EXPECT_EQ(pedidos[1].metodo, "POST");
    EXPECT_EQ(pedidos[1].cabecalhos.at("content-type"), "application/json");
    EXPECT_EQ(pedidos[1].corpo, R"({"mudancas":[]})");
}

TEST_F(SincroniaPedidosTest, AnswersOtherThanAnObjectFail)
{
    // 199 ASCII bytes, then "é" cut after its first byte by the 200-byte limit.
    const QByteArray longo = QByteArray(199, 'x') + "\xc3\xa9" + QByteArray(50, 'y');
    servidor.roteirizar("snapshot",
                        {{200, "[1, 2]"}, {500, longo}, {401, "\xff\xfe"}, {200, "{nope"}});

    const auto lista = pedido(QStringLiteral("snapshot"));
    EXPECT_TRUE(Sincronia::eh(lista.error(), Sincronia::Falha::respostaEstranha));
    EXPECT_EQ(lista.message(), QStringLiteral("resposta do servidor sem o formato esperado"));

    const auto erro500 = pedido(QStringLiteral("snapshot"));
    EXPECT_EQ(Sincronia::statusHttp(erro500.error()), 500);
    EXPECT_EQ(erro500.message(), QStringLiteral("HTTP 500 ") + QString(199, u'x'));

    const auto erro401 = pedido(QStringLiteral("snapshot"));
    EXPECT_EQ(Sincronia::statusHttp(erro401.error()), 401);
    EXPECT_EQ(erro401.message(), QStringLiteral("HTTP 401 "));

    const auto quebrado = pedido(QStringLiteral("snapshot"));
    EXPECT_FALSE(quebrado.ok());
    EXPECT_FALSE(Sincronia::statusHttp(quebrado.error()).has_value());

    // A body cut on the way after its status line is the transport's failure, not a decoding
    // one of the bytes that came.
    FakeSincronia::Resposta cortada{200, R"({"itens":[{"id":"a","campos":{}}]})", 12};
    servidor.roteirizar("snapshot", {cortada});
    const auto incompleta = pedido(QStringLiteral("snapshot"));
    EXPECT_FALSE(incompleta.ok());
    EXPECT_FALSE(Sincronia::statusHttp(incompleta.error()).has_value());
    EXPECT_TRUE(
        incompleta.message().startsWith(QStringLiteral("a resposta HTTP 200 não chegou inteira: ")))
        << incompleta.message().toStdString();
}

TEST_F(SincroniaPedidosTest, ARefusedConnectionIsTheTransportsFailure)
{
    QObject contexto;
    std::optional<Result<QJsonObject>> resposta;
    Sincronia::pedir(Sincronia::Credenciais{QUrl(QStringLiteral("http://127.0.0.1:1/q")), {}, {}},
                     QStringLiteral("snapshot"),
                     std::nullopt,
                     &contexto,
                     [&](const Result<QJsonObject> &r) { resposta = r; });
    ASSERT_TRUE(esperar([&] { return resposta.has_value(); }));
    EXPECT_FALSE(resposta->ok());
    EXPECT_FALSE(resposta->message().isEmpty());
    EXPECT_FALSE(Sincronia::statusHttp(resposta->error()).has_value());
}

// ---- The daily ping ----

TEST_F(SincroniaPedidosTest, ThePingTellsTheServerOnceADay)
{
    const QDateTime dia(QDate(2026, 12, 16), QTime(9, 0));
    avisar(dia);
    auto pings = servidor.pedidos(QByteArrayLiteral("instalacao"));
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].metodo, "POST");
    EXPECT_EQ(pings[0].cabecalhos.count("authorization"), 0u);
    EXPECT_EQ(pings[0].cabecalhos.at("content-type"), "application/json");
    const QJsonObject corpo = pings[0].json;
    EXPECT_EQ(corpo.value(QLatin1String("id")).toString(), Instalacao::id());
    EXPECT_EQ(corpo.value(QLatin1String("plataforma")).toString(), QStringLiteral("mac"));
    EXPECT_EQ(corpo.value(QLatin1String("versao")).toString(), Instalacao::versao());
    EXPECT_TRUE(Instalacao::versao().contains(QStringLiteral(" (")));
    EXPECT_EQ(corpo.value(QLatin1String("sistema")).toString(), Instalacao::sistema());
    EXPECT_FALSE(corpo.value(QLatin1String("idioma")).toString().isEmpty());
    EXPECT_EQ(UserDefaults::string(QStringLiteral("instalacao.ultimoAviso")),
              QStringLiteral("2026-12-16"));
    EXPECT_EQ(vezesNoLog(QStringLiteral("instalação: aviso do dia enviado (") + Instalacao::versao()
                         + QStringLiteral(", ") + Instalacao::sistema() + u')'),
              1);

    avisar(dia.addSecs(3600)); // the same day: nothing more
    EXPECT_EQ(servidor.pedidos(QByteArrayLiteral("instalacao")).size(), 1u);
    avisar(dia.addDays(1));
    EXPECT_EQ(servidor.pedidos(QByteArrayLiteral("instalacao")).size(), 2u);

    // With no base in inbox.json the ping goes to the default server.
    escreverInbox({}, {});
    QString padrao = servidor.base();
    padrao.chop(int(QStringLiteral("/quenvar").size()));
    home.write(
        QStringLiteral(".quenvar/config.json"),
        QJsonDocument(QJsonObject{{QStringLiteral("servidorDaSincronia"), padrao}}).toJson());
    avisar(dia.addDays(2));
    EXPECT_EQ(servidor.pedidos(QByteArrayLiteral("instalacao")).size(), 3u);
}

TEST_F(SincroniaPedidosTest, OnlyA200AcceptsThePing)
{
    servidor.roteirizar("instalacao", {{204, ""}, {500, "{}"}});
    const QDateTime dia(QDate(2026, 12, 16), QTime(9, 0));
    avisar(dia);
    avisar(dia);
    EXPECT_EQ(servidor.pedidos(QByteArrayLiteral("instalacao")).size(), 2u);
    EXPECT_FALSE(UserDefaults::string(QStringLiteral("instalacao.ultimoAviso")).has_value());
    EXPECT_EQ(vezesNoLog(QStringLiteral("instalação: aviso do dia não foi — HTTP 204")), 1);
    EXPECT_EQ(vezesNoLog(QStringLiteral("instalação: aviso do dia não foi — HTTP 500")), 1);

    escreverInbox(QStringLiteral("http://127.0.0.1:1/q"), {});
    avisar(dia);
    EXPECT_EQ(vezesNoLog(QStringLiteral("instalação: aviso do dia não foi — ")), 3);
    EXPECT_EQ(vezesNoLog(QStringLiteral("instalação: aviso do dia não foi — HTTP")), 2);
}

TEST_F(SincroniaPedidosTest, TheInstallationIdIsALowerCaseUuid)
{
    const QString chave = QStringLiteral("instalacao.id");
    UserDefaults::setString(chave, QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"));
    EXPECT_EQ(Instalacao::id(), QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
    for (const char *invalido : {"não-é-uuid", "{0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d}", ""}) {
        SCOPED_TRACE(invalido);
        UserDefaults::setString(chave, QString::fromUtf8(invalido));
        const QString novo = Instalacao::id();
        EXPECT_EQ(novo.size(), 36);
        EXPECT_EQ(novo, novo.toLower());
        EXPECT_FALSE(QUuid::fromString(novo).isNull());
        EXPECT_EQ(UserDefaults::string(chave), novo);
        EXPECT_EQ(Instalacao::id(), novo);
    }
    EXPECT_EQ(Instalacao::diaDeHoje(QDateTime(QDate(2024, 5, 1), QTime(23, 59))),
              QStringLiteral("2024-05-01"));
}

TEST_F(SincroniaPedidosTest, StartingThePingTwiceKeepsOneTimer)
{
    escreverInbox({}, {}); // no base: nothing is sent
    Instalacao::iniciar();
    ASSERT_TRUE(Instalacao::iniciada());
    Instalacao::iniciar();
    int timers = 0;
    for (QObject *filho : QCoreApplication::instance()->children())
        if (auto *t = qobject_cast<QTimer *>(filho); t && t->interval() == Instalacao::kIntervaloMs)
            ++timers;
    EXPECT_EQ(timers, 1);
    EXPECT_TRUE(servidor.pedidos().empty());
}

} // namespace
