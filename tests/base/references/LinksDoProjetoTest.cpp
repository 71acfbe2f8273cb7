#include "base/references/LinksDoProjeto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QUrl>

#include "support/TestHome.h"

namespace {

using LinksDoProjeto::Interpretacao;

class LinksDoProjetoTest : public HomeTest
{
protected:
    QString pastaRel = QStringLiteral("obra/reference");
    QUrl pasta() const { return QUrl::fromLocalFile(home.file(pastaRel)); }
    QUrl arquivo() const { return QUrl::fromLocalFile(home.file(pastaRel + "/links.md")); }
    QByteArray conteudo() const { return home.read(pastaRel + "/links.md"); }
    void escrever(const QByteArray &texto) const { home.write(pastaRel + "/links.md", texto); }

    LinksDoProjeto::Adicao adicionar(const QString &titulo, const QString &endereco) const
    {
        const Result<LinksDoProjeto::Adicao> r
            = LinksDoProjeto::adicionar(titulo, endereco, pasta());
        EXPECT_TRUE(r.ok()) << r.message().toStdString();
        return r.ok() ? r.value() : LinksDoProjeto::Adicao{};
    }
};

TEST(LinksDoProjetoLinha, ReadsBracketedBareAndRefusesTheRest)
{
    const struct
    {
        const char *linha;
        std::optional<Interpretacao> esperado;
    } casos[] = {
        {"- [Planta](https://x.org/p)", Interpretacao{"Planta", "https://x.org/p", ""}},
        {"  * [Planta](https://x.org/p) — revisão: 2ª versão",
         Interpretacao{"Planta", "https://x.org/p", "revisão: 2ª versão"}},
        {"- [Ponte](https://pt.wiki.org/wiki/Ponte_(estrutura)) - nota",
         Interpretacao{"Ponte", "https://pt.wiki.org/wiki/Ponte_(estrutura)", "nota"}},
        {"- [](https://x.org)", Interpretacao{"", "https://x.org", ""}},
        {"* https://www.exemplo.org/a",
         Interpretacao{"exemplo.org", "https://www.exemplo.org/a", ""}},
        {"-[Planta](https://x.org)", std::nullopt},
        {"- [Planta]()", std::nullopt},
        {"- [Planta](https://x.org/a(b", std::nullopt},
        {"- veja https://x.org", std::nullopt},
        {"https://x.org", std::nullopt},
        {"# Links", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        EXPECT_EQ(LinksDoProjeto::interpretar(QString::fromUtf8(c.linha)), c.esperado);
    }
}

TEST(LinksDoProjetoEndereco, NormalisesTypedAddressesAndNamesTheSite)
{
    const struct
    {
        const char *texto;
        std::optional<QString> esperado;
    } casos[] = {
        {"  Exemplo.org/a ", QStringLiteral("https://Exemplo.org/a")},
        {"https://Exemplo.org/a", QStringLiteral("https://Exemplo.org/a")},
        {"localhost:8080/painel", QStringLiteral("http://localhost:8080/painel")},
        {"127.0.0.1/x", QStringLiteral("http://127.0.0.1/x")},
        {"MAILTO:ana@x.org", QStringLiteral("MAILTO:ana@x.org")},
        {"exemplo.org/com espaço", std::nullopt},
        {"palavra", std::nullopt},
        {".exemplo.org", std::nullopt},
        {"exemplo.", std::nullopt},
        {"https://", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(LinksDoProjeto::normalizar(QString::fromUtf8(c.texto)), c.esperado);
    }
    EXPECT_EQ(LinksDoProjeto::site(QStringLiteral("https://www.Exemplo.org/a?b")),
              QStringLiteral("Exemplo.org"));
    EXPECT_EQ(LinksDoProjeto::site(QStringLiteral("mailto:ana@x.org")),
              QStringLiteral("mailto:ana@x.org"));
}

TEST_F(LinksDoProjetoTest, AddingMakesTheFileThenAppendsAndNeverRepeatsAnAddress)
{
    const auto primeiro = adicionar(QStringLiteral("Planta"), QStringLiteral("Exemplo.org/a"));
    EXPECT_TRUE(primeiro.novo);
    EXPECT_EQ(primeiro.link.linha, 2);
    EXPECT_EQ(conteudo(), QByteArray("# Links\n\n- [Planta](https://Exemplo.org/a)\n"));
    EXPECT_EQ(primeiro.link.arquivo, arquivo());
    EXPECT_EQ(primeiro.link.marca(), QUrl(arquivo().toString() + "#2"));

    // The same stored address again: the first entry, the file byte for byte.
    const auto repetido
        = adicionar(QStringLiteral("Outro"), QStringLiteral("https://Exemplo.org/a"));
    EXPECT_FALSE(repetido.novo);
    EXPECT_EQ(repetido.link, primeiro.link);
    EXPECT_EQ(conteudo(), QByteArray("# Links\n\n- [Planta](https://Exemplo.org/a)\n"));

    // Case makes another address.
    EXPECT_TRUE(adicionar(QString(), QStringLiteral("https://Exemplo.org/A")).novo);
    EXPECT_EQ(LinksDoProjeto::ler(arquivo()).links.size(), 2);
}

TEST_F(LinksDoProjetoTest, AddingToAFileWithoutFinalLineFeedOrEmpty)
{
    escrever("notas soltas");
    const auto a = adicionar(QStringLiteral("A"), QStringLiteral("a.org"));
    EXPECT_EQ(a.link.linha, 1);
    EXPECT_EQ(conteudo(), QByteArray("notas soltas\n- [A](https://a.org)\n"));

    escrever("");
    const auto b = adicionar(QStringLiteral("B"), QStringLiteral("b.org"));
    EXPECT_EQ(b.link.linha, 0);
    EXPECT_EQ(conteudo(), QByteArray("- [B](https://b.org)\n"));
}

TEST_F(LinksDoProjetoTest, TitlesAndParenthesesAreWrittenSoTheyReadBack)
{
    const struct
    {
        const char *titulo;
        const char *endereco;
        const char *linha;
    } casos[] = {
        {"duas\nlinhas", "a.org/1", "- [duas linhas](https://a.org/1)"},
        {"a](b", "a.org/2", "- [a] (b](https://a.org/2)"},
        {"  \t ", "www.a.org/3", "- [a.org](https://www.a.org/3)"},
        {"Ponte", "w.org/Ponte_(estrutura)", "- [Ponte](https://w.org/Ponte_(estrutura))"},
        {"Meia", "w.org/a)b(c", "- [Meia](https://w.org/a%29b%28c)"},
        {"Aberta", "w.org/a(b", "- [Aberta](https://w.org/a%28b)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        const auto a = adicionar(QString::fromUtf8(c.titulo), QString::fromUtf8(c.endereco));
        const QList<QByteArray> linhas = conteudo().split('\n');
        ASSERT_GT(linhas.size(), a.link.linha);
        EXPECT_EQ(linhas.at(a.link.linha), QByteArray(c.linha));
        const LinksDoProjeto::Leitura lida = LinksDoProjeto::ler(arquivo());
        ASSERT_FALSE(lida.links.isEmpty());
        EXPECT_EQ(lida.links.last(), a.link);
    }
}

TEST_F(LinksDoProjetoTest, RefusesAnAddressThatIsNoLinkWithoutTouchingTheFile)
{
    const Result<LinksDoProjeto::Adicao> r
        = LinksDoProjeto::adicionar(QStringLiteral("x"), QStringLiteral("não é link"), pasta());
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.code(), int(LinksDoProjeto::Erro::enderecoInvalido));
    EXPECT_EQ(r.message(), QStringLiteral("Esse endereço não parece um link."));
    EXPECT_FALSE(QDir(home.file(pastaRel)).exists());
}

TEST_F(LinksDoProjetoTest, ReadingTellsWhetherTheFileHoldsOnlyLinks)
{
    escrever("# Links\n\n- [A](https://a.org)\n\n## Mais\n* https://b.org\n");
    LinksDoProjeto::Leitura l = LinksDoProjeto::ler(arquivo());
    EXPECT_TRUE(l.soLinks);
    ASSERT_EQ(l.links.size(), 2);
    EXPECT_EQ(l.links.at(1).linha, 5);

    escrever("# Links\n- [A](https://a.org)\nUma linha de prosa.\n");
    l = LinksDoProjeto::ler(arquivo());
    EXPECT_FALSE(l.soLinks);
    EXPECT_EQ(l.links.size(), 1);

    EXPECT_EQ(LinksDoProjeto::ler(QUrl::fromLocalFile(home.file("nada/links.md"))),
              LinksDoProjeto::Leitura{});
    escrever("- [A](https://a.org)\n\xff\xfe\n");
    EXPECT_EQ(LinksDoProjeto::ler(arquivo()), LinksDoProjeto::Leitura{});
}

TEST_F(LinksDoProjetoTest, RenamingKeepsTheRestOfTheLineAndFindsAMovedLink)
{
    escrever("# Links\n\n  * https://www.a.org/x\n- [B](https://b.org) — nota: sim\r\nfim");
    const LinksDoProjeto::Leitura l = LinksDoProjeto::ler(arquivo());
    ASSERT_EQ(l.links.size(), 2);

    const Result<LinkDoProjeto> nua
        = LinksDoProjeto::renomear(l.links.at(0), QStringLiteral("Obra"));
    ASSERT_TRUE(nua.ok()) << nua.message().toStdString();
    EXPECT_EQ(nua->titulo, QStringLiteral("Obra"));
    EXPECT_EQ(nua->linha, 2);

    // The bracketed line moved down by hand: found on its new line, its note and "\r" kept.
    escrever("# Links\n\n  * [Obra](https://www.a.org/x)\nnovo\n- [B](https://b.org) — nota: "
             "sim\r\nfim");
    const Result<LinkDoProjeto> b = LinksDoProjeto::renomear(l.links.at(1), QString());
    ASSERT_TRUE(b.ok()) << b.message().toStdString();
    EXPECT_EQ(*b, (LinkDoProjeto{"b.org", "https://b.org", "nota: sim", arquivo(), 4}));
    EXPECT_EQ(conteudo(),
              QByteArray("# Links\n\n  * [Obra](https://www.a.org/x)\nnovo\n"
                         "- [b.org](https://b.org) — nota: sim\r\nfim"));

    ASSERT_TRUE(LinksDoProjeto::remover(*b).ok());
    EXPECT_EQ(conteudo(), QByteArray("# Links\n\n  * [Obra](https://www.a.org/x)\nnovo\nfim"));
}

TEST_F(LinksDoProjetoTest, ALinkDeletedByHandIsNotFoundAndNothingIsWritten)
{
    const auto a = adicionar(QStringLiteral("A"), QStringLiteral("a.org"));
    escrever("# Links\n\noutra coisa\n");
    const Result<LinkDoProjeto> renomeado = LinksDoProjeto::renomear(a.link, QStringLiteral("B"));
    const Result<void> removido = LinksDoProjeto::remover(a.link);
    ASSERT_FALSE(renomeado.ok());
    ASSERT_FALSE(removido.ok());
    for (const Error &e : {renomeado.error(), removido.error()}) {
        EXPECT_EQ(e.code, int(LinksDoProjeto::Erro::naoAchei));
        EXPECT_EQ(e.message, QStringLiteral("Esse link não está mais em links.md."));
    }
    EXPECT_EQ(conteudo(), QByteArray("# Links\n\noutra coisa\n"));
}

} // namespace
