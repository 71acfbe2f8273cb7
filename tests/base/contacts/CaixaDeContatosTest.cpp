#include "base/contacts/CaixaDeContatos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "support/TestHome.h"

namespace {

class CaixaDeContatosTest : public HomeTest
{
protected:
    void escrever(const QByteArray &texto)
    {
        home.write(QStringLiteral(".quenvar/contatos.json"), texto);
    }
};

} // namespace

TEST_F(CaixaDeContatosTest, ReadsAProjectsContactsByCurrentAndFormerNames)
{
    QDir().mkpath(home.file(QStringLiteral("p/loja")));
    home.write(QStringLiteral("p/loja/.quenvar.json"), R"({"nomesAnteriores":["Loja Velha"]})");
    home.write(
        QStringLiteral(".config/quenvar/projects.json"),
        QJsonDocument(QJsonArray{QJsonObject{
                          {QStringLiteral("name"), QStringLiteral("Loja")},
                          {QStringLiteral("directory"), home.file(QStringLiteral("p/loja"))}}})
            .toJson());
    escrever(R"({"versao":1,"contatos":[
        {"id":"c1","nome":"zé","canal":"whatsapp","projetos":["loja velha"],"extra":1},
        {"id":"c2","nome":"Ana","canal":"phone","telefone":"+5511987654321","projetos":["LOJA"]},
        {"id":"c3","nome":"Bia","canal":"gchat","projetos":["Outro"]}]})");
    QStringList nomes;
    for (const Contato &c : CaixaDeContatos::doProjeto(QStringLiteral("Loja")))
        nomes.append(c.nome);
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Ana"), QStringLiteral("zé")}));
    EXPECT_EQ(CaixaDeContatos::lidos()->size(), 3);

    escrever(R"({"versao":1,"contatos":[{"id":"c1"}]})");
    EXPECT_FALSE(CaixaDeContatos::lidos());
    EXPECT_TRUE(CaixaDeContatos::doProjeto(QStringLiteral("Loja")).isEmpty());
}

TEST_F(CaixaDeContatosTest, PhoneAndChannel)
{
    Contato c;
    EXPECT_EQ(c.telefoneLegivel(), std::nullopt);
    c.telefone = QStringLiteral("+5511987654321");
    EXPECT_EQ(c.telefoneLegivel(), QStringLiteral("+55 11 98765-4321"));
    c.telefone = QStringLiteral("+551133334444");
    EXPECT_EQ(c.telefoneLegivel(), QStringLiteral("+55 11 3333-4444"));
    c.telefone = QStringLiteral("+1 555 0100");
    EXPECT_EQ(c.telefoneLegivel(), QStringLiteral("+1 555 0100"));

    c.canal = QStringLiteral("sms");
    EXPECT_EQ(c.tipo(), Contato::Tipo::whatsapp);
    c.endereco = QStringLiteral("https://chat.example/x");
    EXPECT_EQ(c.tipo(), Contato::Tipo::gchat);
    c.canal = QStringLiteral("phone");
    EXPECT_EQ(c.tipo(), Contato::Tipo::phone);
}
