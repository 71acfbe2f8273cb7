#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "base/sync/Cifra.h"
#include "inbox/bridge/Quenvar.h"
#include "inbox/clients/ClienteDoInboxTest.h"
#include "platform/Keychain.h"
#include "platform/UserDefaults.h"

namespace {

const QByteArray kRotaDasMudancas = "POST /api/v1/mudancas";

bool casaComPadrao(const QString &texto, const char *padrao)
{
    return QRegularExpression(QString::fromLatin1(padrao)).match(texto).hasMatch();
}

} // namespace

class RegistrosDoQuenvarTest : public ClienteDoInboxTest
{
protected:
    RegistrosDoQuenvarTest()
    {
        Keychain::definirSomenteArquivoParaTeste(true);
        AppSettings::shared().setQuenvarUrl(servico.endereco());
        AppSettings::shared().setQuenvarToken(QStringLiteral("qt"));
        servico.responder(kRotaDasMudancas, {{200, {}}});
    }
    ~RegistrosDoQuenvarTest() override { Keychain::definirSomenteArquivoParaTeste(false); }

    // The one change object of the last request.
    QJsonObject ultimaMudanca() const
    {
        if (servico.pedidos().empty())
            return {};
        const QJsonObject corpo = QJsonDocument::fromJson(servico.pedidos().back().corpo).object();
        EXPECT_EQ(corpo.size(), 1);
        EXPECT_EQ(corpo["mudancas"].toArray().size(), 1);
        return corpo["mudancas"].toArray().at(0).toObject();
    }

    static void selar(bool ligado)
    {
        UserDefaults::setValue(QStringLiteral("sincronizarCifrado"), ligado);
    }
};

TEST_F(RegistrosDoQuenvarTest, AProjectRecordCarriesItsFieldsInTheClear)
{
    const Result<void> feito = aguardar(
        Quenvar::criarProjeto(QStringLiteral("Casa"), QString(), QStringLiteral("reforma")));
    ASSERT_TRUE(feito) << feito.message().toStdString();
    ASSERT_EQ(servico.pedidos().size(), 1u);
    const FakeServicoHttp::Pedido &pedido = servico.pedidos()[0];
    EXPECT_EQ(pedido.cabecalhos.at("authorization"), "Bearer qt");
    EXPECT_EQ(pedido.cabecalhos.at("content-type"), "application/json");
    const QJsonObject mudanca = ultimaMudanca();
    EXPECT_TRUE(
        casaComPadrao(mudanca["id"].toString(),
                      "^tvxmac-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    EXPECT_EQ(mudanca["entidade"], "projeto");
    EXPECT_TRUE(casaComPadrao(mudanca["entidadeId"].toString(), "^prj-[a-z0-9]{10}$"));
    EXPECT_EQ(mudanca["em"], "2024-05-01T12:34:56.000Z");
    EXPECT_EQ(mudanca["campos"].toObject(),
              (QJsonObject{{"nome", "Casa"}, {"categoria", ""}, {"descricao", "reforma"}}));

    ASSERT_TRUE(
        aguardar(Quenvar::criarProjeto(QStringLiteral("B"), QStringLiteral("c"), QString())));
    EXPECT_EQ(ultimaMudanca()["campos"].toObject(),
              (QJsonObject{{"nome", "B"}, {"categoria", "c"}}));
}

TEST_F(RegistrosDoQuenvarTest, ATaskRecordHasItsOrderDatesAndSortedTags)
{
    ASSERT_TRUE(aguardar(Quenvar::criarTarefa(
        QStringLiteral("t"), QStringLiteral("prj-semprojeto"), std::nullopt, {}, {}, {})));
    QJsonObject campos = ultimaMudanca()["campos"].toObject();
    EXPECT_TRUE(casaComPadrao(ultimaMudanca()["entidadeId"].toString(), "^tar-[a-z0-9]{8}$"));
    EXPECT_EQ(ultimaMudanca()["entidade"], "tarefa");
    EXPECT_EQ(campos,
              (QJsonObject{{"titulo", "t"},
                           {"projeto", "prj-semprojeto"},
                           {"ordem", 1714566896},
                           {"criadaEm", "2024-05-01T12:34:56Z"}}));

    const QDateTime dia(QDate(2024, 6, 3), QTime(15, 30), Qt::LocalTime);
    ASSERT_TRUE(aguardar(
        Quenvar::criarTarefa(QStringLiteral("t"),
                             QStringLiteral("prj-a"),
                             DateParser::ComHora{dia, false},
                             {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")},
                             QStringLiteral("https://x"),
                             QStringLiteral("n"))));
    campos = ultimaMudanca()["campos"].toObject();
    EXPECT_EQ(
        campos["vence"],
        QDateTime(QDate(2024, 6, 3), QTime(0, 0), Qt::LocalTime).toUTC().toString(Qt::ISODate));
    EXPECT_FALSE(campos.contains("comHora"));
    EXPECT_EQ(campos["tags"], (QJsonArray{"B", "a", "b"}));
    EXPECT_EQ(campos["link"], "https://x");
    EXPECT_EQ(campos["notas"], "n");

    ASSERT_TRUE(aguardar(Quenvar::criarTarefa(
        QStringLiteral("t"), QStringLiteral("prj-a"), DateParser::ComHora{dia, true}, {}, {}, {})));
    campos = ultimaMudanca()["campos"].toObject();
    EXPECT_EQ(campos["vence"], dia.toUTC().toString(Qt::ISODate));
    EXPECT_EQ(campos["comHora"], true);
}

TEST_F(RegistrosDoQuenvarTest, WithSealingOnEveryFieldValueIsSealedWithTheKey)
{
    selar(true);
    const QByteArray chave(32, '\x07');
    ASSERT_EQ(Keychain::gravarAgora(QStringLiteral("com.halvorn.quenvar.sincronia"),
                                    QStringLiteral("chave-c1"),
                                    chave)
                  .status,
              Keychain::Status::ok);
    ASSERT_TRUE(
        aguardar(Quenvar::criarProjeto(QStringLiteral("Casa"), QString(), QStringLiteral("d"))));
    QJsonObject mudanca = ultimaMudanca();
    const QJsonObject campos = mudanca["campos"].toObject();
    ASSERT_EQ(campos.size(), 3);
    for (const QString &chaveDoCampo : campos.keys())
        EXPECT_TRUE(campos[chaveDoCampo].toString().startsWith(QStringLiteral("c1:")))
            << chaveDoCampo.toStdString();
    EXPECT_EQ(Cifra::decifrar(campos["nome"].toString(), chave).value(), QJsonValue("Casa"));
    EXPECT_EQ(mudanca["entidade"], "projeto");
    EXPECT_TRUE(mudanca["entidadeId"].toString().startsWith(QStringLiteral("prj-")));
    EXPECT_EQ(mudanca["em"], "2024-05-01T12:34:56.000Z");

    ASSERT_TRUE(
        aguardar(Quenvar::criarTarefa(QStringLiteral("t"),
                                      QStringLiteral("prj-a"),
                                      DateParser::ComHora{QDateTime::currentDateTime(), true},
                                      {QStringLiteral("x")},
                                      {},
                                      {})));
    const QJsonObject daTarefa = ultimaMudanca()["campos"].toObject();
    for (const char *campo : {"ordem", "comHora", "tags", "titulo"})
        EXPECT_TRUE(daTarefa[QLatin1String(campo)].toString().startsWith(QStringLiteral("c1:")))
            << campo;
    EXPECT_EQ(Cifra::decifrar(daTarefa["ordem"].toString(), chave).value(), QJsonValue(1714566896));

    // A key of another length is no key.
    Keychain::gravarAgora(QStringLiteral("com.halvorn.quenvar.sincronia"),
                          QStringLiteral("chave-c1"),
                          QByteArray(16, 'k'));
    EXPECT_EQ(aguardar(Quenvar::criarProjeto(QStringLiteral("a"), {}, {})).code(),
              int(Quenvar::Falha::semChave));
}

TEST_F(RegistrosDoQuenvarTest, MissingTokenKeyOrAddressSendsNothing)
{
    selar(true); // and no key
    AppSettings::shared().setQuenvarToken({});
    Result<void> r = aguardar(
        Quenvar::criarTarefa(QStringLiteral("t"), QStringLiteral("p"), std::nullopt, {}, {}, {}));
    EXPECT_EQ(r.code(), int(Quenvar::Falha::semToken));
    EXPECT_EQ(r.message(),
              QStringLiteral("Falta o token de tarefas e projetos em Ajustes › Inbox"));

    AppSettings::shared().setQuenvarToken(QStringLiteral("qt"));
    r = aguardar(Quenvar::criarProjeto(QStringLiteral("a"), {}, {}));
    EXPECT_EQ(r.code(), int(Quenvar::Falha::semChave));
    EXPECT_EQ(
        r.message(),
        QStringLiteral("Sincronia cifrada ligada sem a chave — gere ou cole em Ajustes › Sistema"));

    selar(false);
    const QString invalido
        = QStringLiteral("Endereço do servidor de tarefas inválido em Ajustes › Inbox");
    // A plain http address of another machine is refused by name.
    const std::pair<const char *, QString> casos[] = {
        {"não é endereço", invalido},
        {"", invalido},
        {"http://exemplo.com.br",
         QStringLiteral("Recusado: http://exemplo.com.br — só endereços https:// (ou desta própria "
                        "máquina, como localhost) são aceitos.")},
    };
    for (const auto &[endereco, mensagem] : casos) {
        AppSettings::shared().setQuenvarUrl(QString::fromUtf8(endereco));
        r = aguardar(Quenvar::criarProjeto(QStringLiteral("a"), {}, {}));
        EXPECT_EQ(r.code(), int(Quenvar::Falha::enderecoInvalido)) << endereco;
        EXPECT_EQ(r.message(), mensagem) << endereco;
    }
    EXPECT_TRUE(servico.pedidos().empty());
}

TEST_F(RegistrosDoQuenvarTest, OnlyStatus200IsSuccess)
{
    servico.responder(kRotaDasMudancas, {{201, QByteArray(119, 'x') + "çaaaa"}, {500, "\xff\xfe"}});
    Result<void> r = aguardar(Quenvar::criarProjeto(QStringLiteral("a"), {}, {}));
    EXPECT_EQ(r.code(), int(Quenvar::Falha::servidor));
    // The limit cuts "ç" in two; the cut character is left out.
    EXPECT_EQ(r.message(), QStringLiteral("O servidor respondeu 201 ") + QString(119, u'x'));
    r = aguardar(Quenvar::criarProjeto(QStringLiteral("a"), {}, {}));
    EXPECT_EQ(r.message(), QStringLiteral("O servidor respondeu 500 "));

    AppSettings::shared().setQuenvarUrl(QStringLiteral("http://127.0.0.1:1"));
    r = aguardar(Quenvar::criarProjeto(QStringLiteral("a"), {}, {}));
    EXPECT_EQ(r.code(), int(Quenvar::Falha::rede));
    EXPECT_FALSE(r.message().isEmpty());
}
