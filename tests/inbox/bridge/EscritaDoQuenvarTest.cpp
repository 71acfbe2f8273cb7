#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "inbox/bridge/Quenvar.h"
#include "support/TestHome.h"

namespace {

QByteArray conteudoNaPonte(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

} // namespace

class EscritaDoQuenvarTest : public HomeTest
{
protected:
    EscritaDoQuenvarTest()
    {
        projeto.pasta = home.file(QStringLiteral("proj/p"));
        projeto.id = QStringLiteral("prj-p");
        projeto.nome = QStringLiteral("P");
        QDir().mkpath(projeto.pasta);
    }

    QString ref(const QString &relativo = {}) const
    {
        return projeto.pasta + QStringLiteral("/reference")
               + (relativo.isEmpty() ? QString() : u'/' + relativo);
    }

    Quenvar::Projeto projeto;
};

TEST_F(EscritaDoQuenvarTest, NotesNeverOverwriteAndKeepTheTypedTitle)
{
    const auto primeira
        = Quenvar::escreverNota(projeto, QStringLiteral("Reunião de sexta"), QStringLiteral("um"));
    const auto segunda = Quenvar::escreverNota(
        projeto, QStringLiteral("Reunião de sexta"), QStringLiteral("dois"));
    const auto terceira
        = Quenvar::escreverNota(projeto, QStringLiteral("Reunião de sexta"), QString());
    ASSERT_TRUE(primeira && segunda && terceira);
    EXPECT_EQ(*primeira, ref(QStringLiteral("Reunião_de_sexta.md")));
    EXPECT_EQ(*segunda, ref(QStringLiteral("Reunião_de_sexta-2.md")));
    EXPECT_EQ(*terceira, ref(QStringLiteral("Reunião_de_sexta-3.md")));
    EXPECT_EQ(conteudoNaPonte(*primeira), "# Reunião de sexta\n\num\n");
    EXPECT_EQ(conteudoNaPonte(*segunda), "# Reunião de sexta\n\ndois\n");
    EXPECT_EQ(conteudoNaPonte(*terceira), "# Reunião de sexta\n\n\n");
}

TEST_F(EscritaDoQuenvarTest, LinksAreAppendedToTheLinksFileOfTheirFolder)
{
    ASSERT_TRUE(Quenvar::acrescentarLink(QStringLiteral("n"), QStringLiteral("u"), projeto));
    EXPECT_EQ(conteudoNaPonte(ref(QStringLiteral("links.md"))), "# Links\n\n- [n](u)\n");

    home.write(QStringLiteral("proj/p/reference/a/links.md"), "# Links\n\n- [x](y)");
    ASSERT_TRUE(Quenvar::acrescentarLink(
        QStringLiteral("m"), QStringLiteral("v"), projeto, QStringLiteral("a")));
    EXPECT_EQ(conteudoNaPonte(ref(QStringLiteral("a/links.md"))),
              "# Links\n\n- [x](y)\n- [m](v)\n");
    EXPECT_EQ(conteudoNaPonte(ref(QStringLiteral("links.md"))), "# Links\n\n- [n](u)\n");

    // A subfolder leading out of the reference folder is refused.
    QDir().mkpath(home.file(QStringLiteral("fora")));
    QFile::link(home.file(QStringLiteral("fora")), ref(QStringLiteral("atalho")));
    for (const char *sub : {"../..", "a/../../x", "atalho", "atalho/b"})
        EXPECT_FALSE(Quenvar::acrescentarLink(
            QStringLiteral("n"), QStringLiteral("u"), projeto, QString::fromLatin1(sub)))
            << sub;
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral("fora/links.md"))));
    EXPECT_FALSE(QFile::exists(projeto.pasta + QStringLiteral("/links.md")));
}

TEST_F(EscritaDoQuenvarTest, ContactsGoToTheGivenProjectOrTheOneNamedContatos)
{
    ASSERT_TRUE(Quenvar::acrescentarContato(
        QStringLiteral("Ana"), QStringLiteral("9999"), QStringLiteral("celular"), projeto));
    ASSERT_TRUE(Quenvar::acrescentarContato(QStringLiteral("Bia"), QString(), QString(), projeto));
    EXPECT_EQ(conteudoNaPonte(ref(QStringLiteral("contatos.md"))),
              "# Contatos\n\n## Ana\n\n9999 · celular\n\n## Bia\n\n\n\n");

    // The lookup does not trim: "Contatos " is not the project.
    const QString pasta = home.file(QStringLiteral("proj/c"));
    QDir().mkpath(pasta);
    home.write(QStringLiteral(".config/quenvar/projects.json"),
               QJsonDocument(QJsonArray{QJsonObject{
                                 {"id", "prj-c"}, {"name", "Contatos "}, {"directory", pasta}}})
                   .toJson());
    const Result<void> falhou
        = Quenvar::acrescentarContato(QStringLiteral("Ana"), QStringLiteral("1"), QString());
    EXPECT_EQ(falhou.code(), int(Quenvar::Falha::projetoFaltando));
    EXPECT_EQ(falhou.message(), QStringLiteral("Projeto Contatos não está no Tarvix"));
    EXPECT_FALSE(QDir(pasta + QStringLiteral("/reference")).exists());

    home.write(QStringLiteral(".config/quenvar/projects.json"),
               QJsonDocument(QJsonArray{QJsonObject{
                                 {"id", "prj-c"}, {"name", "contatos"}, {"directory", pasta}}})
                   .toJson());
    ASSERT_TRUE(
        Quenvar::acrescentarContato(QStringLiteral("Ana"), QString(), QStringLiteral("email")));
    EXPECT_EQ(conteudoNaPonte(pasta + QStringLiteral("/reference/contatos.md")),
              "# Contatos\n\n## Ana\n\nemail\n\n");
}

TEST_F(EscritaDoQuenvarTest, AppendedFilesKeepTheirBytesAndOneThatCannotBeReadIsLeftAlone)
{
    struct Via
    {
        const char *arquivo;
        std::function<Result<void>()> acrescentar;
    };
    const QList<Via> vias = {
        {"links.md",
         [this] {
             return Quenvar::acrescentarLink(QStringLiteral("n"), QStringLiteral("u"), projeto);
         }},
        {"contatos.md",
         [this] {
             return Quenvar::acrescentarContato(
                 QStringLiteral("Ana"), QStringLiteral("1"), QString(), projeto);
         }},
    };
    for (const Via &via : vias) {
        SCOPED_TRACE(via.arquivo);
        const QString arquivo = ref(QString::fromLatin1(via.arquivo));
        // Bytes that are not UTF-8 stay as they were.
        const QByteArray latin1("# Not\xe9s\n", 8);
        home.write(QStringLiteral("proj/p/reference/") + QString::fromLatin1(via.arquivo), latin1);
        ASSERT_TRUE(via.acrescentar());
        EXPECT_TRUE(conteudoNaPonte(arquivo).startsWith(latin1));

        QFile::remove(arquivo);
        ASSERT_TRUE(QDir().mkpath(arquivo));
        const Result<void> recusado = via.acrescentar();
        EXPECT_FALSE(recusado.ok());
        EXPECT_TRUE(recusado.message().startsWith(arquivo + QStringLiteral(" está ilegível (")))
            << recusado.message().toStdString();
        EXPECT_TRUE(QFileInfo(arquivo).isDir());
        QDir(arquivo).removeRecursively();
    }
}

TEST_F(EscritaDoQuenvarTest, FoldersAreMadeFromCleanSafePieces)
{
    const struct
    {
        const char *nome;
        const char *feito;
    } casos[] = {{"/a//b/", "a/b"}, {"../../x", "x"}, {"a/./b c", "a/b_c"}, {"...", "..."}};
    for (const auto &caso : casos) {
        EXPECT_EQ(Quenvar::criarPasta(projeto, QString::fromUtf8(caso.nome)),
                  QString::fromUtf8(caso.feito))
            << caso.nome;
        EXPECT_TRUE(QFileInfo(ref(QString::fromUtf8(caso.feito))).isDir()) << caso.nome;
    }
    for (const char *vazio : {"", "//", "./..", "/"})
        EXPECT_FALSE(Quenvar::criarPasta(projeto, QString::fromUtf8(vazio))) << vazio;
    EXPECT_FALSE(QDir(home.file(QStringLiteral("proj/x"))).exists());
    EXPECT_FALSE(QDir(home.file(QStringLiteral("x"))).exists());
}

TEST_F(EscritaDoQuenvarTest, CopiesTakeAFreeNameAndAttachmentsAreMadeOnce)
{
    home.write(QStringLiteral("fonte/r.pdf"), "pdf");
    home.write(QStringLiteral("fonte/Makefile"), "all:");
    home.write(QStringLiteral("proj/p/reference/r.pdf"), "antigo");
    home.write(QStringLiteral("proj/p/reference/Makefile"), "antigo");
    EXPECT_EQ(Quenvar::copiar(home.file(QStringLiteral("fonte/r.pdf")), projeto),
              ref(QStringLiteral("r-2.pdf")));
    EXPECT_EQ(Quenvar::copiar(home.file(QStringLiteral("fonte/r.pdf")), projeto),
              ref(QStringLiteral("r-3.pdf")));
    EXPECT_EQ(Quenvar::copiar(home.file(QStringLiteral("fonte/Makefile")), projeto),
              ref(QStringLiteral("Makefile-2")));
    EXPECT_EQ(
        Quenvar::copiar(home.file(QStringLiteral("fonte/r.pdf")), projeto, QStringLiteral("sub")),
        ref(QStringLiteral("sub/r.pdf")));
    EXPECT_EQ(conteudoNaPonte(ref(QStringLiteral("r.pdf"))), "antigo");
    EXPECT_EQ(conteudoNaPonte(ref(QStringLiteral("r-2.pdf"))), "pdf");
    EXPECT_FALSE(Quenvar::copiar(home.file(QStringLiteral("fonte/falta")), projeto));
    EXPECT_FALSE(Quenvar::copiar(
        home.file(QStringLiteral("fonte/r.pdf")), projeto, QStringLiteral("../..")));

    const auto anexo = Quenvar::anexar(home.file(QStringLiteral("fonte/r.pdf")), 42);
    ASSERT_TRUE(anexo);
    EXPECT_EQ(*anexo, home.file(QStringLiteral(".quenvar/anexos/tvx-42-r.pdf")));
    home.write(QStringLiteral("fonte/r.pdf"), "mudou");
    EXPECT_EQ(Quenvar::anexar(home.file(QStringLiteral("fonte/r.pdf")), 42), anexo);
    EXPECT_EQ(conteudoNaPonte(*anexo), "pdf");
    EXPECT_FALSE(Quenvar::anexar(home.file(QStringLiteral("fonte/falta")), 43));
}
