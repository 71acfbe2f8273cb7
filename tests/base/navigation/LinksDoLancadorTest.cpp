#include "base/navigation/LinksDoLancador.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QVariantList>
#include <QVariantMap>

#include "base/navigation/UsoDoLancador.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

class LinksDoLancadorTest : public HomeTest
{
protected:
    void TearDown() override { LinksDoLancador::definirCasa(QString()); }
};

using UsoDoLancadorTest = HomeTest;

QDateTime segundosDoUso(qint64 s)
{
    return QDateTime::fromSecsSinceEpoch(s, Qt::UTC);
}

TEST(EnderecoDoLancador, TheAddressRuleCompletesHostsAndKeepsOtherSchemesOnlyWithSlashes)
{
    const struct
    {
        const char *texto;
        const char *endereco; // nullptr: no address
    } casos[] = {
        {"Docs.Example.ORG/a", "https://docs.example.org/a"},
        {"example.com", "https://example.com"},
        {"  example.com/x?y=1 \n", "https://example.com/x?y=1"},
        {"example.com:8080/p", "https://example.com:8080/p"},
        {"localhost:5173/app", "http://localhost:5173/app"},
        {"localhost", "http://localhost"},
        {"https://a.b", "https://a.b"},
        {"HTTP://Example.com", "http://example.com"},
        {"mailto:ana@example.com", "mailto:ana@example.com"},
        {"file:///x", "file:///x"},
        {"quenvar://d/abc", "quenvar://d/abc"},
        {"a.b", nullptr},
        {"tel:123", nullptr},
        {"palavra", nullptr},
        {"example.com/uma frase", nullptr},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.texto);
        const std::optional<QUrl> url = LinksDoLancador::endereco(QString::fromUtf8(k.texto));
        if (!k.endereco) {
            EXPECT_FALSE(url) << url->toString().toStdString();
            continue;
        }
        ASSERT_TRUE(url);
        EXPECT_EQ(url->toString(), QString::fromUtf8(k.endereco));
    }
}

TEST_F(LinksDoLancadorTest, WrittenLinksReadBackInOrderWithTheKeysSortedAndTheFolderMade)
{
    const QList<LinkDoLancador> links{
        {QStringLiteral("B-2"),
         QStringLiteral("Planilha"),
         QStringLiteral("docs.example.com/a/b"),
         QStringLiteral("custos orcamento")},
        {QStringLiteral("A-1"), QStringLiteral("Ação"), QStringLiteral("https://x.org"), QString()},
    };
    ASSERT_FALSE(QDir(home.dataFolder()).exists());
    ASSERT_TRUE(LinksDoLancador::gravar(links));
    EXPECT_EQ(LinksDoLancador::ler(), links);
    EXPECT_EQ(LinksDoLancador::lerComEstado().estado, LinksDoLancador::Estado::lido);

    const QString texto = QString::fromUtf8(home.read(QStringLiteral(".quenvar/links.json")));
    const qsizetype id = texto.indexOf(QStringLiteral("\"id\""));
    const qsizetype nome = texto.indexOf(QStringLiteral("\"nome\""));
    const qsizetype palavras = texto.indexOf(QStringLiteral("\"palavras\""));
    const qsizetype url = texto.indexOf(QStringLiteral("\"url\""));
    EXPECT_TRUE(id >= 0 && id < nome && nome < palavras && palavras < url) << texto.toStdString();

    // The root is replaceable.
    const QString outra = home.file(QStringLiteral("outra"));
    LinksDoLancador::definirCasa(outra);
    EXPECT_EQ(LinksDoLancador::caminho(), outra + QStringLiteral("/.quenvar/links.json"));
    EXPECT_TRUE(LinksDoLancador::ler().isEmpty());
}

TEST_F(LinksDoLancadorTest, AFileThatDoesNotDecodeReadsAsNoLinksAndIsToldFromAMissingOne)
{
    EXPECT_EQ(LinksDoLancador::lerComEstado().estado, LinksDoLancador::Estado::ausente);
    const struct
    {
        const char *nome;
        const char *conteudo;
    } casos[] = {
        {"one object lacks palavras",
         R"([{"id":"1","nome":"a","url":"a.com","palavras":""},{"id":"2","nome":"b","url":"b.com"}])"},
        {"a value that is not a text", R"([{"id":1,"nome":"a","url":"a.com","palavras":""}])"},
        {"not an array", R"({"id":"1"})"},
        {"not JSON", "[{"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.nome);
        home.write(QStringLiteral(".quenvar/links.json"), k.conteudo);
        EXPECT_TRUE(LinksDoLancador::ler().isEmpty());
        EXPECT_EQ(LinksDoLancador::lerComEstado().estado, LinksDoLancador::Estado::ilegivel);
    }
    // Escaped slashes, as other writers put them, read the same.
    home.write(QStringLiteral(".quenvar/links.json"),
               R"([{"id":"1","nome":"a","url":"https:\/\/a.com\/x","palavras":""}])");
    ASSERT_EQ(LinksDoLancador::ler().size(), 1);
    EXPECT_EQ(LinksDoLancador::ler().first().url, QStringLiteral("https://a.com/x"));
}

TEST_F(UsoDoLancadorTest, LaunchesCountUpKeepTheLastTimeAndTheOldestGoesPastTwoHundred)
{
    UsoDoLancador::lancou(QStringLiteral("p:/a"), segundosDoUso(100));
    UsoDoLancador::lancou(QStringLiteral("p:/a"), segundosDoUso(200));
    UsoDoLancador::lancou(QStringLiteral("p:/a"), segundosDoUso(300));
    EXPECT_EQ(UsoDoLancador::ler().value(QStringLiteral("p:/a")), (UsoDoLancador::Uso{3, 300}));

    for (int i = 0; i < 199; ++i)
        UsoDoLancador::lancou(QStringLiteral("l:%1").arg(i), segundosDoUso(1000 + i));
    EXPECT_EQ(UsoDoLancador::ler().size(), 200);
    UsoDoLancador::lancou(QStringLiteral("l:novo"), segundosDoUso(5000));
    const UsoDoLancador::Tabela tabela = UsoDoLancador::ler();
    EXPECT_EQ(tabela.size(), 200);
    EXPECT_FALSE(tabela.contains(QStringLiteral("p:/a")));
    EXPECT_TRUE(tabela.contains(QStringLiteral("l:0")));
    EXPECT_TRUE(tabela.contains(QStringLiteral("l:novo")));
}

TEST_F(UsoDoLancadorTest, StoredValuesAreReadLeniently)
{
    UserDefaults::setValue(UsoDoLancador::kChave,
                           QVariantMap{{QStringLiteral("a"), QVariantList{4.9, 70.0}},
                                       {QStringLiteral("b"), QVariantList{1.0, 2.0, 3.0}},
                                       {QStringLiteral("c"), QVariantList{7.0}}});
    const UsoDoLancador::Tabela tabela = UsoDoLancador::ler();
    EXPECT_EQ(tabela.value(QStringLiteral("a")), (UsoDoLancador::Uso{4, 70}));
    EXPECT_FALSE(tabela.contains(QStringLiteral("b")));
    EXPECT_FALSE(tabela.contains(QStringLiteral("c")));
    // One number: the next launch counts on from it.
    UsoDoLancador::lancou(QStringLiteral("c"), segundosDoUso(80));
    EXPECT_EQ(UsoDoLancador::ler().value(QStringLiteral("c")), (UsoDoLancador::Uso{8, 80}));

    // One value that is not a list of numbers spoils the whole table.
    UserDefaults::setValue(UsoDoLancador::kChave,
                           QVariantMap{{QStringLiteral("a"), QVariantList{4.0, 70.0}},
                                       {QStringLiteral("x"), QStringLiteral("nada")}});
    EXPECT_TRUE(UsoDoLancador::ler().isEmpty());
    UsoDoLancador::lancou(QStringLiteral("a"), segundosDoUso(90));
    const UsoDoLancador::Tabela depois = UsoDoLancador::ler();
    EXPECT_EQ(depois.size(), 1);
    EXPECT_EQ(depois.value(QStringLiteral("a")), (UsoDoLancador::Uso{1, 90}));
}

TEST_F(UsoDoLancadorTest, TheStoreIsReplaceable)
{
    QVariant guardado;
    UsoDoLancador::padrao() = {[&](const QString &) { return guardado; },
                               [&](const QString &, const QVariant &v) { guardado = v; }};
    UsoDoLancador::lancou(QStringLiteral("u:https://a.com"), segundosDoUso(10));
    UsoDoLancador::restaurarPadrao();
    EXPECT_FALSE(UserDefaults::contains(UsoDoLancador::kChave));
    EXPECT_EQ(guardado.toMap().value(QStringLiteral("u:https://a.com")).toList(),
              (QVariantList{1.0, 10.0}));
}

} // namespace
