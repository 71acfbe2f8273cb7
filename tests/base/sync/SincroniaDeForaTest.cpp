#include "CasaDaSincronia.h"
#include "base/sync/Cifra.h"
#include "base/sync/Sincronia.h"
#include "platform/UserDefaults.h"

namespace {

class SincroniaDeForaTest : public CasaDaSincronia
{
protected:
    struct Relato
    {
        QString status;
        QJsonObject corpo;
    };

    void SetUp() override
    {
        CasaDaSincronia::SetUp();
        registrar({});
        tarefas("{}");
        motor = std::make_unique<Sincronia>(std::make_shared<RelogioDeTeste>(
            RelogioDeTeste::Ganchos{[](std::chrono::milliseconds, std::function<void()>) {}, {}}));
        QObject::connect(motor.get(), &Sincronia::rodadaComecou, [this] { ++rodadas; });
        QObject::connect(motor.get(), &Sincronia::rodadaTerminou, [this] { ++terminadas; });
    }
    void TearDown() override
    {
        // A round the relay started ends before the engine goes.
        EXPECT_TRUE(esperar([this] { return terminadas == rodadas; }));
        motor.reset();
        CasaDaSincronia::TearDown();
    }

    Relato relatar(const QJsonArray &mudancas)
    {
        std::optional<Relato> relato;
        motor->enviarDeFora(mudancas, [&relato](const QString &status, const QJsonObject &corpo) {
            relato = Relato{status, corpo};
        });
        EXPECT_TRUE(esperar([&] { return relato.has_value(); }));
        return relato.value_or(Relato{});
    }
    static QJsonArray registros(int quantos)
    {
        QJsonArray lista;
        for (int i = 0; i < quantos; ++i)
            lista.append(
                QJsonObject{{QStringLiteral("id"), QStringLiteral("m-%1").arg(i)},
                            {QStringLiteral("entidade"), QStringLiteral("tarefa")},
                            {QStringLiteral("entidadeId"), QStringLiteral("t-%1").arg(i)},
                            {QStringLiteral("campos"),
                             QJsonObject{{QStringLiteral("titulo"), QStringLiteral("x")},
                                         {QStringLiteral("prazo"), QJsonValue::Null}}},
                            {QStringLiteral("em"), QStringLiteral("2026-12-16T10:00:00Z")}});
        return lista;
    }
    std::vector<FakeSincronia::Pedido> envios() const
    {
        std::vector<FakeSincronia::Pedido> posts;
        for (const auto &p : servidor.pedidos("mudancas"))
            if (p.metodo == "POST")
                posts.push_back(p);
        return posts;
    }
    // The sends that carry the relayed record "m-0". The round a relay starts may already have
    // sent changes of its own (with ids of its own) by the time a test looks.
    std::vector<FakeSincronia::Pedido> enviosDoRelato() const
    {
        std::vector<FakeSincronia::Pedido> deles;
        for (const auto &p : envios())
            for (const QJsonValue m : p.json.value(u"mudancas").toArray())
                if (m.toObject().value(u"id").toString() == u"m-0") {
                    deles.push_back(p);
                    break;
                }
        return deles;
    }
    static QString erro(const Relato &r) { return r.corpo.value(u"error").toString(); }

    std::unique_ptr<Sincronia> motor;
    int rodadas = 0;
    int terminadas = 0;
};

TEST_F(SincroniaDeForaTest, CredentialsComeFirstThenTheCount)
{
    escreverInbox(servidor.base(), QString());
    const Relato semConta = relatar(registros(1000));
    EXPECT_EQ(semConta.status, QStringLiteral("503 Service Unavailable"));
    EXPECT_EQ(erro(semConta),
              QStringLiteral("sincronia desligada neste computador (sem conta e sem syncToken)"));

    escreverInbox(servidor.base(), QStringLiteral("tok-1"));
    for (const int quantos : {0, 501, 1000}) {
        SCOPED_TRACE(quantos);
        const Relato r = relatar(registros(quantos));
        EXPECT_EQ(r.status, QStringLiteral("400 Bad Request"));
        EXPECT_EQ(erro(r), QStringLiteral("mudancas: de 1 a 500"));
    }
    EXPECT_TRUE(envios().empty());
    EXPECT_EQ(rodadas, 0);
}

TEST_F(SincroniaDeForaTest, FiveHundredPlainRecordsGoOutAsTheyCameAndStartARound)
{
    // A key in the keychain is not used while encrypted sync is off.
    ASSERT_TRUE(ChaveDaSincronia::obterOuGerar().ok());
    const QJsonArray lista = registros(500);
    const Relato r = relatar(lista);
    EXPECT_EQ(r.status, QStringLiteral("200 OK"));
    EXPECT_TRUE(r.corpo.contains(u"aplicadas")) << QJsonDocument(r.corpo).toJson().toStdString();
    ASSERT_EQ(enviosDoRelato().size(), 1u);
    EXPECT_EQ(enviosDoRelato()[0].json.value(u"mudancas").toArray(), lista);
    EXPECT_EQ(enviosDoRelato()[0].cabecalhos.at("authorization"), "Bearer tok-1");
    EXPECT_EQ(vezesNoLog(QStringLiteral("sincronia: mudanças de agente pela API local: 500\n")), 1);
    ASSERT_TRUE(esperar([this] { return rodadas == 1; }));
}

TEST_F(SincroniaDeForaTest, WithEncryptedSyncFieldsAreSealedAndNullsStay)
{
    UserDefaults::setValue(QStringLiteral("sincronizarCifrado"), true);
    const Relato semChave = relatar(registros(1));
    EXPECT_EQ(semChave.status, QStringLiteral("409 Conflict"));
    EXPECT_EQ(
        erro(semChave),
        QStringLiteral("sincronia cifrada sem chave — gere ou cole a chave nos Ajustes › Sistema"));

    const auto chave = ChaveDaSincronia::obterOuGerar();
    ASSERT_TRUE(chave.ok());
    QJsonArray lista = registros(1);
    lista.append(QJsonObject{{QStringLiteral("entidade"), QStringLiteral("tarefa")},
                             {QStringLiteral("entidadeId"), QStringLiteral("t-9")},
                             {QStringLiteral("apagar"), true}});
    EXPECT_EQ(relatar(lista).status, QStringLiteral("200 OK"));
    ASSERT_EQ(enviosDoRelato().size(), 1u);
    const QJsonArray enviadas = enviosDoRelato()[0].json.value(u"mudancas").toArray();
    const QJsonObject campos = enviadas[0].toObject().value(u"campos").toObject();
    ASSERT_TRUE(campos.value(u"titulo").toString().startsWith(u"c1:"));
    EXPECT_EQ(Cifra::decifrar(campos.value(u"titulo").toString(), chave->first).value(),
              QJsonValue(QStringLiteral("x")));
    EXPECT_TRUE(campos.value(u"prazo").isNull());
    EXPECT_EQ(enviadas[1], lista[1]);
    EXPECT_EQ(
        vezesNoLog(QStringLiteral("sincronia: mudanças de agente pela API local: 2, cifradas")), 1);
}

TEST_F(SincroniaDeForaTest, ServerFailuresBecomeTheRightStatusAndNothingIsLogged)
{
    servidor.roteirizar("mudancas", {{503, "em manutenção"}, {400, "campo ruim"}});
    const Relato indisponivel = relatar(registros(1));
    EXPECT_EQ(indisponivel.status, QStringLiteral("502 Bad Gateway"));
    EXPECT_EQ(erro(indisponivel), QStringLiteral("servidor: HTTP 503 em manutenção"));
    const Relato recusado = relatar(registros(1));
    EXPECT_EQ(recusado.status, QStringLiteral("400 Bad Request"));
    EXPECT_EQ(erro(recusado), QStringLiteral("servidor: HTTP 400 campo ruim"));

    escreverInbox(QStringLiteral("http://127.0.0.1:1/quenvar"), QStringLiteral("tok-1"));
    const Relato semServidor = relatar(registros(1));
    EXPECT_EQ(semServidor.status, QStringLiteral("502 Bad Gateway"));
    EXPECT_TRUE(erro(semServidor).startsWith(QStringLiteral("servidor: ")))
        << erro(semServidor).toStdString();
    EXPECT_GT(erro(semServidor).size(), 10);
    EXPECT_FALSE(log().contains(QStringLiteral("de agente pela API local")));
    EXPECT_EQ(rodadas, 0);
}

} // namespace
