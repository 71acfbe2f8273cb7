#include "gui/tasks/SeletoresDoLink.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "support/TestHome.h"

namespace {

class SeletoresDoLinkTest : public HomeTest
{
protected:
    void SetUp() override
    {
        QJsonArray projetos;
        for (const char *nome : {"Projeto 10", "Projeto 2", "Água"}) {
            projetos.append(
                QJsonObject{{QStringLiteral("name"), QString::fromUtf8(nome)},
                            {QStringLiteral("directory"), home.file(QString::fromUtf8(nome))}});
        }
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   QJsonDocument(projetos).toJson());
    }
    void TearDown() override { TeclasDoSeletor::shared().setAberto(false); }

    static void mandar(const TeclasDoSeletor::Pedido &p) { TeclasDoSeletor::shared().mandar(p); }
};

} // namespace

TEST_F(SeletoresDoLinkTest, TheLinkPickerSearchesAndMovesByItsOwnKeys)
{
    SeletorDoLinkView seletor;
    QStringList escolhidos;
    int fechados = 0;
    QObject::connect(
        &seletor, &SeletorDoLinkView::escolhido, [&](const QString &t) { escolhidos.append(t); });
    QObject::connect(&seletor, &SeletorView::pediuFechar, [&] { ++fechados; });
    seletor.show();
    QApplication::processEvents();
    EXPECT_TRUE(TeclasDoSeletor::shared().aberto());
    EXPECT_EQ(seletor.textosDasLinhas(),
              (QStringList{QStringLiteral("Diário · Hoje"),
                           QStringLiteral("Diário · Amanhã"),
                           QStringLiteral("Água"),
                           QStringLiteral("Projeto 2"),
                           QStringLiteral("Projeto 10")}));

    // Up at the top and Down at the bottom stay put.
    QTest::keyClick(seletor.campo(), Qt::Key_Up);
    EXPECT_EQ(seletor.destacado(), 0);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(seletor.campo(), Qt::Key_Down);
    EXPECT_EQ(seletor.destacado(), 4);
    EXPECT_TRUE(seletor.linhas().at(4)->property("destacada").toBool());
    EXPECT_FALSE(seletor.linhas().at(0)->property("destacada").toBool());
    QTest::keyClick(seletor.campo(), Qt::Key_Return);
    EXPECT_EQ(escolhidos, (QStringList{QStringLiteral("Projeto 10")}));

    // A new search puts the highlight back on the first line.
    QTest::keyClicks(seletor.campo(), QStringLiteral("proj"));
    EXPECT_EQ(seletor.destacado(), 0);
    EXPECT_EQ(seletor.textosDasLinhas(),
              (QStringList{QStringLiteral("Projeto 2"), QStringLiteral("Projeto 10")}));

    seletor.campo()->setText(QStringLiteral(" zz "));
    EXPECT_EQ(seletor.textosDasLinhas(),
              (QStringList{QStringLiteral("Nenhum projeto com “ zz ”.")}));
    // Return with nothing to choose does nothing.
    QTest::keyClick(seletor.campo(), Qt::Key_Return);
    EXPECT_EQ(escolhidos.size(), 1);
    QTest::keyClick(seletor.campo(), Qt::Key_Escape);
    EXPECT_EQ(fechados, 1);

    seletor.hide();
    EXPECT_FALSE(TeclasDoSeletor::shared().aberto());
}

TEST_F(SeletoresDoLinkTest, RelayedKeysDriveThePicker)
{
    SeletorDoLinkView seletor;
    QStringList escolhidos;
    int fechados = 0;
    QObject::connect(
        &seletor, &SeletorDoLinkView::escolhido, [&](const QString &t) { escolhidos.append(t); });
    QObject::connect(&seletor, &SeletorView::pediuFechar, [&] { ++fechados; });
    seletor.show();

    using P = TeclasDoSeletor::Pedido;
    mandar(P::apagar());
    EXPECT_EQ(seletor.campo()->text(), QString());
    mandar(P::digitar(QStringLiteral("D")));
    mandar(P::digitar(QStringLiteral("x")));
    EXPECT_EQ(seletor.campo()->text(), QStringLiteral("Dx"));
    mandar(P::apagar());
    mandar(P::digitar(QStringLiteral("i")));
    EXPECT_EQ(seletor.textosDasLinhas(),
              (QStringList{QStringLiteral("Diário · Hoje"), QStringLiteral("Diário · Amanhã")}));
    mandar(P::descer());
    mandar(P::descer());
    mandar(P::subir());
    mandar(P::descer());
    EXPECT_EQ(seletor.destacado(), 1);
    // Two equal requests in a row still act twice.
    mandar(P::escolher());
    mandar(P::escolher());
    EXPECT_EQ(escolhidos,
              (QStringList{QStringLiteral("Diário · Amanhã"), QStringLiteral("Diário · Amanhã")}));
    mandar(P::fechar());
    EXPECT_EQ(fechados, 1);
}

TEST_F(SeletoresDoLinkTest, TheContactPickerPutsTheProjectsContactsFirst)
{
    home.write(QStringLiteral(".quenvar/contatos.json"), R"({"versao":1,"contatos":[
        {"id":"1","nome":"Ana","canal":"whatsapp","telefone":"+5511987654321","projetos":[],
         "notas":"","origem":[],"criadoEm":"2025-01-01T00:00:00Z"},
        {"id":"2","nome":"Zeca","canal":"phone","apelidos":["Zé do Site"],"projetos":["site"],
         "notas":"","origem":[],"criadoEm":"2025-01-01T00:00:00Z"},
        {"id":"3","nome":"Bruno","canal":"outro","endereco":"https://chat.example/b",
         "projetos":[],"notas":"","origem":[],"criadoEm":"2025-01-01T00:00:00Z"}]})");
    SeletorDeContatoView seletor(QStringLiteral("Site"));
    QList<Contato> escolhidos;
    QObject::connect(&seletor, &SeletorDeContatoView::escolhido, [&](const Contato &c) {
        escolhidos.append(c);
    });
    seletor.show();
    EXPECT_EQ(
        seletor.textosDasLinhas(),
        (QStringList{QStringLiteral("Zeca"), QStringLiteral("Ana"), QStringLiteral("Bruno")}));
    // Each row's detail: the readable number, else the channel's name.
    QStringList detalhes;
    for (QWidget *linha : seletor.linhas())
        detalhes.append(linha->findChildren<QLabel *>().last()->text());
    EXPECT_EQ(detalhes,
              (QStringList{QStringLiteral("Telefone"),
                           QStringLiteral("+55 11 98765-4321"),
                           QStringLiteral("Google Chat")}));

    QTest::keyClicks(seletor.campo(), QStringLiteral("ze do"));
    EXPECT_EQ(seletor.textosDasLinhas(), (QStringList{QStringLiteral("Zeca")}));
    QTest::keyClick(seletor.campo(), Qt::Key_Return);
    ASSERT_EQ(escolhidos.size(), 1);
    EXPECT_EQ(escolhidos.first().id, QStringLiteral("2"));
    seletor.campo()->setText(QStringLiteral("ninguém"));
    EXPECT_EQ(seletor.textosDasLinhas(),
              (QStringList{QStringLiteral("Nenhum contato com “ninguém”.")}));
}
