#include "base/missions/RegistrosDoTobrin.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

namespace testes_dos_registros_do_tobrin {

using namespace RegistrosDoTobrin;

namespace {

QJsonObject objetoDe(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

QByteArray pendencias(const QJsonArray &lista)
{
    return QJsonDocument(QJsonObject{{"pendencias", lista}}).toJson();
}

const char *kPendencia = R"({"id":"p1","com":"Loja A","objetivo":"preço","pergunta":"Posso?"})";

} // namespace

TEST(RegistrosDoTobrinTest, OneBadQuestionMakesTheWholeAnswerUnreadable)
{
    const struct
    {
        const char *nome;
        const char *json;
        bool legivel;
    } casos[] = {
        {"whole", kPendencia, true},
        {"unknown key and null optionals",
         R"({"id":"p1","com":"c","objetivo":"o","pergunta":"q","x":1,"resumo":null,"sugestoes":null})",
         true},
        {"no pergunta", R"({"id":"p1","com":"c","objetivo":"o"})", false},
        {"null id", R"({"id":null,"com":"c","objetivo":"o","pergunta":"q"})", false},
        {"number com", R"({"id":"p1","com":3,"objetivo":"o","pergunta":"q"})", false},
        {"resumo of the wrong kind",
         R"({"id":"p1","com":"c","objetivo":"o","pergunta":"q","resumo":1})",
         false},
        {"a suggestion that is no text",
         R"({"id":"p1","com":"c","objetivo":"o","pergunta":"q","sugestoes":["Sim",2]})",
         false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto lista = lerPendencias(pendencias({objetoDe(kPendencia), objetoDe(caso.json)}));
        EXPECT_EQ(lista.has_value(), caso.legivel);
        if (lista) {
            EXPECT_EQ(lista->size(), 2);
        }
    }
    EXPECT_FALSE(lerPendencias("não é json"));
    EXPECT_FALSE(lerPendencias(R"({"outra":[]})"));
    EXPECT_FALSE(lerPendencias(R"([])"));
}

TEST(RegistrosDoTobrinTest, AQuestionReadsAndWritesItsFields)
{
    const auto p = Pendencia::fromJson(objetoDe(
        R"({"id":"p1","com":"c","objetivo":"o","pergunta":"q","resumo":"r","sugestoes":["Sim","Não"],"desde":"2025-03-04T09:30:00Z","abrir":"https://o/x"})"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->sugestoes, QStringList({"Sim", "Não"}));
    EXPECT_EQ(p->abrir, QStringLiteral("https://o/x"));
    EXPECT_EQ(Pendencia::fromJson(p->toJson()), p);
}

TEST(RegistrosDoTobrinTest, AMissionNeedsItsItensAndTakesItsIdFromIdThenPedidoThenTitle)
{
    EXPECT_FALSE(lerMissoes(R"({"missoes":[{"missao":"A","itens":[]},{"missao":"B"}]})"));
    const auto lidas = lerMissoes(
        R"({"missoes":[{"missao":"A","itens":[]},{"missao":"B","pedido":"p","itens":[]},{"missao":"C","pedido":"p","id":"g","itens":[]}]})");
    ASSERT_TRUE(lidas);
    ASSERT_EQ(lidas->size(), 3);
    EXPECT_EQ(lidas->at(0).id(), QStringLiteral("A"));
    EXPECT_EQ(lidas->at(1).id(), QStringLiteral("p"));
    EXPECT_EQ(lidas->at(2).id(), QStringLiteral("g"));
    EXPECT_EQ(lidas->at(2).grupo, QStringLiteral("g"));

    // A bad conversation, a count that is not whole or an information note of the wrong kind.
    for (const char *json : {R"({"missao":"A","itens":[{"id":"1","com":"c"}]})",
                             R"({"missao":"A","itens":[],"contagem":{"ativo":2.5}})",
                             R"({"missao":"A","itens":[],"contagem":{"ativo":"2"}})",
                             R"({"missao":"A","itens":[],"informacoes":[{"texto":3}]})",
                             R"({"missao":"A","itens":{}})"}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(Missao::fromJson(objetoDe(json)));
    }
    const auto contada
        = Missao::fromJson(objetoDe(R"({"missao":"A","itens":[],"contagem":{"ativo":2.0}})"));
    ASSERT_TRUE(contada);
    EXPECT_EQ(contada->contagem->value("ativo"), 2);
}

TEST(RegistrosDoTobrinTest, FreeValuesReadAsTextAndWriteAsStrings)
{
    const auto item = Missao::Item::fromJson(objetoDe(
        R"({"id":"1","com":"c","status":"ativo","apurado":{"a":12.5,"b":3,"c":true,"d":false,"e":null,"f":{"x":1},"g":"dez","h":-9007199254740993,"i":0.1}})"));
    ASSERT_TRUE(item);
    const QMap<QString, ValorLivre> &a = *item->apurado;
    EXPECT_EQ(a.value("a").texto, QStringLiteral("12.5"));
    EXPECT_EQ(a.value("b").texto, QStringLiteral("3"));
    EXPECT_EQ(a.value("c").texto, QStringLiteral("sim"));
    EXPECT_EQ(a.value("d").texto, QStringLiteral("não"));
    EXPECT_EQ(a.value("e").texto, QString());
    EXPECT_EQ(a.value("f").texto, QString());
    EXPECT_EQ(a.value("g").texto, QStringLiteral("dez"));
    EXPECT_EQ(a.value("h").texto, QStringLiteral("-9007199254740993"));
    EXPECT_EQ(a.value("i").texto, QStringLiteral("0.1"));

    const QJsonObject escrito = item->toJson().value("apurado").toObject();
    for (auto it = escrito.begin(); it != escrito.end(); ++it)
        EXPECT_TRUE(it.value().isString()) << it.key().toStdString();
    EXPECT_EQ(escrito.value("a").toString(), QStringLiteral("12.5"));
}

TEST(RegistrosDoTobrinTest, IdentitiesOfInformationNotesAndChatLines)
{
    Missao::Informacao nota;
    nota.em = QStringLiteral("T");
    nota.texto = QString(40, QLatin1Char('x'));
    EXPECT_EQ(nota.id(), QStringLiteral("T|") + QString(30, QLatin1Char('x')));
    EXPECT_EQ(Missao::Informacao{}.id(), QStringLiteral("|"));

    const MensagemDoChat a{
        QStringLiteral("tobrin"), QString(40, 'a') + QStringLiteral("fim"), QStringLiteral("t")};
    const MensagemDoChat b{
        QStringLiteral("tobrin"), QString(40, 'a') + QStringLiteral("outro"), QStringLiteral("t")};
    EXPECT_EQ(a.id(), b.id());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id(), QStringLiteral("t|tobrin|") + QString(40, 'a'));
}

TEST(RegistrosDoTobrinTest, TheChatEnvelopeFailsOnOneBadLine)
{
    const auto lidas = lerMensagens(
        R"({"mensagens":[{"de":"halvorn","texto":"oi","em":null},{"de":"","texto":"x","y":1}]})");
    ASSERT_TRUE(lidas);
    EXPECT_EQ(lidas->at(0).em, std::nullopt);
    EXPECT_TRUE(lerMensagens(R"({"mensagens":[]})")->isEmpty());
    EXPECT_FALSE(lerMensagens(R"({"mensagens":[{"de":"halvorn"}]})"));
    EXPECT_FALSE(lerMensagens(R"({"mensagens":[{"de":"halvorn","texto":"oi","em":5}]})"));
    EXPECT_FALSE(lerMensagens(R"({})"));
}

TEST(RegistrosDoTobrinTest, AnAnswerKeepsItsInstantAsSecondsSince2001)
{
    const Resposta r{QStringLiteral("p1"),
                     QStringLiteral("c"),
                     QStringLiteral("o"),
                     QStringLiteral("Sim"),
                     QDateTime(QDate(2001, 1, 1), QTime(0, 1, 30, 250), Qt::UTC)};
    const QJsonObject o = r.toJson();
    EXPECT_DOUBLE_EQ(o.value("em").toDouble(), 90.25);
    EXPECT_EQ(lerRespostas(escreverRespostas({r})), QList<Resposta>{r});
    EXPECT_FALSE(
        lerRespostas(R"([{"id":"p1","com":"c","objetivo":"o","resposta":"Sim","em":"ontem"}])"));
    EXPECT_FALSE(lerRespostas(R"({"id":"p1"})"));
}

} // namespace testes_dos_registros_do_tobrin
