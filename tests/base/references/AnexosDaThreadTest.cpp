#include "base/references/AnexosDaThread.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/intake/Attachments.h"
#include "support/TestHome.h"

namespace {

using Anexo = AnexosDaThread::Anexo;

class AnexosDaThreadTest : public HomeTest
{
protected:
    QString ref(const QString &nome = QString()) const
    {
        return home.file(QStringLiteral("obra/reference") + (nome.isEmpty() ? "" : "/" + nome));
    }
    QList<Anexo> varrer() const
    {
        return AnexosDaThread::varrer({{QStringLiteral("Obra"), home.file("obra")}});
    }
    static QStringList nomes(const QList<Anexo> &itens)
    {
        QStringList out;
        for (const Anexo &a : itens)
            out.append(a.link ? "link:" + a.link->titulo
                              : QFileInfo(a.url.toLocalFile()).fileName());
        return out;
    }
    static const Anexo *achar(const QList<Anexo> &itens, const QString &nome)
    {
        const auto it = std::find_if(itens.begin(), itens.end(), [&](const Anexo &a) {
            return QFileInfo(a.url.toLocalFile()).fileName() == nome;
        });
        return it == itens.end() ? nullptr : &*it;
    }
};

TEST_F(AnexosDaThreadTest, ScanListsFilesAndFoldersWithTheirOriginAndSize)
{
    home.write("obra/reference/a.txt", "abc");
    home.write("obra/reference/atas/b.pdf", "b");
    home.write("obra/reference/.x", "oculto");
    home.write("obra/reference/vazia/.so-oculto", "");
    const QList<Anexo> itens = varrer();
    EXPECT_EQ(nomes(itens), (QStringList{"a.txt", "atas", "b.pdf", "vazia"}));

    const Anexo *a = achar(itens, "a.txt");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->origem, QStringLiteral("reference"));
    EXPECT_EQ(a->projeto, QStringLiteral("Obra"));
    EXPECT_EQ(a->url, QUrl::fromLocalFile(ref("a.txt")));
    EXPECT_EQ(a->quando, QFileInfo(ref("a.txt")).lastModified());
    EXPECT_EQ(a->tamanho, QStringLiteral("3 bytes"));
    EXPECT_FALSE(a->ehPasta);
    EXPECT_FALSE(a->conteudo || a->contato || a->link);

    const Anexo *atas = achar(itens, "atas");
    ASSERT_TRUE(atas);
    EXPECT_TRUE(atas->ehPasta);
    EXPECT_EQ(atas->origem, QStringLiteral("reference"));
    EXPECT_EQ(atas->tamanho, QStringLiteral("pasta · 1 item"));
    EXPECT_EQ(achar(itens, "b.pdf")->origem, QStringLiteral("reference/atas"));
    EXPECT_EQ(achar(itens, "vazia")->tamanho, QStringLiteral("pasta · 0 itens"));
}

TEST_F(AnexosDaThreadTest, ScanPrunesToolFoldersAndKeepsPackagesAndLinksClosed)
{
    home.write("obra/reference/node_modules/x.js", "");
    home.write("obra/reference/sub/build/y.o", "");
    home.write("obra/reference/sub/.git/HEAD", "");
    home.write("obra/reference/Build/z.txt", "");
    home.write("obra/reference/Leitor.app/Contents/Info.plist", "");
    // A link back up the tree: followed, the walk would never end.
    ASSERT_EQ(::symlink("..", QFile::encodeName(ref("sub/volta")).constData()), 0);
    const QList<Anexo> itens = varrer();
    EXPECT_EQ(nomes(itens), (QStringList{"Build", "z.txt", "Leitor.app", "sub", "volta"}));
    EXPECT_FALSE(achar(itens, "Leitor.app")->ehPasta);
    EXPECT_FALSE(achar(itens, "volta")->ehPasta);
}

TEST_F(AnexosDaThreadTest, LinksFilesGiveTheirLinksAndTheFileOnlyWhenItHoldsMore)
{
    home.write("obra/reference/links.md",
               "# Links\n\n- [A](https://a.org)\n* https://www.b.org/x\n");
    QList<Anexo> itens = varrer();
    ASSERT_EQ(nomes(itens), (QStringList{"link:A", "link:b.org"}));
    const QUrl arquivo = QUrl::fromLocalFile(ref("links.md"));
    EXPECT_EQ(itens.at(0).url, QUrl(arquivo.toString() + "#2"));
    EXPECT_EQ(itens.at(1).url, QUrl(arquivo.toString() + "#3"));
    EXPECT_EQ(itens.at(1).tamanho, QStringLiteral("b.org"));
    EXPECT_EQ(itens.at(1).origem, QStringLiteral("reference"));
    EXPECT_EQ(itens.at(0).quando, QFileInfo(ref("links.md")).lastModified());
    EXPECT_TRUE(itens.at(0).ehLink());

    home.write("obra/reference/links.md",
               "# Links\n- [A](https://a.org)\n- [B](https://b.org)\nprosa\n");
    EXPECT_EQ(nomes(varrer()), (QStringList{"link:A", "link:B", "links.md"}));

    QFile::remove(ref("links.md"));
    home.write("obra/reference/docs/LINKS.MD", "só prosa\n");
    home.write("obra/reference/docs/sub/LINKS.MD", "- [C](https://c.org)\n");
    EXPECT_EQ(nomes(varrer()), (QStringList{"docs", "LINKS.MD", "sub", "link:C"}));
}

TEST_F(AnexosDaThreadTest, ProjectsWithoutAReferenceFolderGiveNothing)
{
    home.write("outra/reference/c.txt", "c");
    const QList<Anexo> itens
        = AnexosDaThread::varrer({{QStringLiteral("Obra"), home.file("obra")},
                                  {QStringLiteral("Outra"), home.file("outra")}});
    ASSERT_EQ(nomes(itens), QStringList{"c.txt"});
    EXPECT_EQ(itens.first().projeto, QStringLiteral("Outra"));
}

TEST_F(AnexosDaThreadTest, ManualThreadsAreCleanedOfHeadersBlocksAndImages)
{
    const QDateTime quando = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const QList<ThreadManual> threads{
        {"t-1",
         "Planta",
         "Obra",
         {"![planta](x.png) ver anexo",
          "Demanda nova na thread Planta\nsegundo"
              + Attachments::promptBlock({QUrl::fromLocalFile("/tmp/a.png")})},
         quando},
        {"t-2",
         "Só anexos",
         "Obra",
         {Attachments::promptBlock({QUrl::fromLocalFile("/tmp/b.png")})},
         quando},
    };
    const QList<Anexo> itens = AnexosDaThread::dasThreads(threads);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens.at(0).url, QUrl("quenvar://thread/t-1"));
    EXPECT_EQ(itens.at(0).conteudo, QStringLiteral("planta ver anexo\n\n---\n\nsegundo"));
    EXPECT_EQ(itens.at(0).origem, QStringLiteral("thread manual"));
    EXPECT_EQ(itens.at(0).thread, QStringLiteral("Planta"));
    EXPECT_EQ(itens.at(0).quando, quando);
    EXPECT_EQ(itens.at(0).tamanho, QStringLiteral("30 caracteres"));
    EXPECT_EQ(itens.at(1).conteudo, QString(""));
    EXPECT_EQ(itens.at(1).tamanho, QStringLiteral("0 caracteres"));
    EXPECT_FALSE(AnexosDaThread::podeRenomear(itens.at(0)));
}

TEST_F(AnexosDaThreadTest, SizeTextsCountCharactersAndUseDecimalUnits)
{
    Anexo a;
    a.conteudo = QStringLiteral("🇧🇷 é");
    EXPECT_EQ(AnexosDaThread::medir(a), QStringLiteral("3 caracteres"));
    home.write("obra/grande.bin", QByteArray(1500, 'x'));
    Anexo f;
    f.url = QUrl::fromLocalFile(home.file("obra/grande.bin"));
    EXPECT_EQ(AnexosDaThread::medir(f), QStringLiteral("1.5 kB"));
    f.url = QUrl::fromLocalFile(home.file("obra/sumiu.bin"));
    EXPECT_EQ(AnexosDaThread::medir(f), QStringLiteral("0 bytes"));
}

TEST_F(AnexosDaThreadTest, AttachmentsBlockIsReadUpToItsFirstOtherLine)
{
    const QString texto = QStringLiteral(
        "pedido\n\nArquivos anexados (leia-os antes de responder):\n- ~/a.png\n\n  - "
        "/tmp/b.txt\nfim\n"
        "- /tmp/c.txt\nArquivos anexados (leia-os antes de responder):\n- /tmp/d.txt");
    EXPECT_EQ(
        AnexosDaThread::doBloco(texto),
        (QList<QUrl>{QUrl::fromLocalFile(home.file("a.png")), QUrl::fromLocalFile("/tmp/b.txt")}));
    EXPECT_TRUE(AnexosDaThread::doBloco(QStringLiteral("sem bloco")).isEmpty());
    EXPECT_TRUE(AnexosDaThread::doBloco(
                    QStringLiteral("Arquivos anexados (leia-os antes de responder):\nnada"))
                    .isEmpty());
    const QList<QUrl> escritos{QUrl::fromLocalFile("/tmp/x y.png"), QUrl::fromLocalFile("/tmp/z")};
    EXPECT_EQ(AnexosDaThread::doBloco("t" + Attachments::promptBlock(escritos)), escritos);
}

TEST_F(AnexosDaThreadTest, PreviewIsTheFirstBytesAsUtf8)
{
    QByteArray grande;
    while (grande.size() < 1'000'000)
        grande += "linha de texto número ";
    home.write("p/grande.txt", grande);
    EXPECT_EQ(AnexosDaThread::previa(QUrl::fromLocalFile(home.file("p/grande.txt"))),
              QString::fromUtf8(grande.left(200000)));

    home.write("p/latin1.txt", "a\xe7\xe3o ok");
    EXPECT_EQ(AnexosDaThread::previa(QUrl::fromLocalFile(home.file("p/latin1.txt"))),
              QStringLiteral("a\uFFFD\uFFFDo ok"));

    home.write("p/vazio.txt", "");
    EXPECT_EQ(AnexosDaThread::previa(QUrl::fromLocalFile(home.file("p/vazio.txt"))), QString());

    home.write("p/fechado.txt", "segredo");
    QFile::setPermissions(home.file("p/fechado.txt"), QFileDevice::WriteOwner);
    if (::geteuid() != 0) {
        EXPECT_EQ(AnexosDaThread::previa(QUrl::fromLocalFile(home.file("p/fechado.txt"))),
                  QStringLiteral("(não consegui ler)"));
    }
    EXPECT_EQ(AnexosDaThread::previa(QUrl::fromLocalFile(home.file("p/nada.txt"))),
              QStringLiteral("(não consegui ler)"));
}

TEST(AnexosDaThreadNomes, NamePartsSplitOnlyAFileWithARealExtension)
{
    const struct
    {
        const char *nome;
        bool pasta;
        const char *base;
        const char *extensao;
    } casos[] = {
        {"relatorio.final.pdf", false, "relatorio.final", "pdf"},
        {"notas", false, "notas", ""},
        {"fotos.2024", true, "fotos.2024", ""},
        {".env", false, ".env", ""},
        {"a.", false, "a.", ""},
        {"ação.md", false, "ação", "md"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(AnexosDaThread::partesDoNome(QString::fromUtf8(c.nome), c.pasta),
                  (std::pair{QString::fromUtf8(c.base), QString::fromUtf8(c.extensao)}));
    }
}

TEST(AnexosDaThreadNomes, OnlyFilesFoldersAndLinksMayBeRenamed)
{
    Anexo arquivo;
    EXPECT_TRUE(AnexosDaThread::podeRenomear(arquivo));
    Anexo link;
    link.link = LinkDoProjeto{};
    EXPECT_TRUE(AnexosDaThread::podeRenomear(link));
    Anexo contato;
    contato.contato = Contato{};
    EXPECT_FALSE(AnexosDaThread::podeRenomear(contato));
}

TEST(AnexosDaThreadNomes, FolderPreviewPutsFoldersFirstInTheFileBrowsersOrder)
{
    QList<AnexosDaThread::EntradaDaPasta> entradas{{QUrl::fromLocalFile("/r/b.txt"), false},
                                                   {QUrl::fromLocalFile("/r/A"), true},
                                                   {QUrl::fromLocalFile("/r/a10.txt"), false},
                                                   {QUrl::fromLocalFile("/r/a2.txt"), false}};
    std::stable_sort(entradas.begin(), entradas.end(), AnexosDaThread::antesNaPrevia);
    QStringList nomes;
    for (const auto &e : entradas)
        nomes.append(QFileInfo(e.url.toLocalFile()).fileName());
    EXPECT_EQ(nomes, (QStringList{"A", "a2.txt", "a10.txt", "b.txt"}));
}

TEST_F(AnexosDaThreadTest, RenameRefusesBadNamesAndNeverReplacesAnotherFile)
{
    home.write("r/Notas.md", "maiúsculas");
    home.write("r/notas.md", "minúsculas");
    home.write("r/outro.txt", "outro");
    const QUrl notas = QUrl::fromLocalFile(home.file("r/Notas.md"));

    for (const QString &nome : {QString(),
                                QStringLiteral("  "),
                                QStringLiteral("x/y.md"),
                                QStringLiteral(".x"),
                                QStringLiteral("a\u2028b"),
                                QStringLiteral("a") + QChar(0) + QStringLiteral("b")}) {
        const Result<QUrl> r = AnexosDaThread::renomearArquivo(notas, nome);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.code(), int(AnexosDaThread::ErroDoNome::invalido));
        EXPECT_EQ(r.message(),
                  QStringLiteral("Nome vazio, com barra ou começando com ponto não serve."));
    }

    const Result<QUrl> outro = AnexosDaThread::renomearArquivo(notas, QStringLiteral("outro.txt"));
    ASSERT_FALSE(outro.ok());
    EXPECT_EQ(outro.code(), int(AnexosDaThread::ErroDoNome::jaExiste));
    EXPECT_EQ(outro.message(), QStringLiteral("Já existe outro.txt nesta pasta."));

    // A change of letter case onto another file of a case-sensitive folder.
    const Result<QUrl> caixa = AnexosDaThread::renomearArquivo(notas, QStringLiteral("notas.md"));
    ASSERT_FALSE(caixa.ok());
    EXPECT_EQ(caixa.message(), QStringLiteral("Já existe notas.md nesta pasta."));
    EXPECT_EQ(home.read("r/Notas.md"), QByteArray("maiúsculas"));
    EXPECT_EQ(home.read("r/notas.md"), QByteArray("minúsculas"));
    EXPECT_EQ(home.read("r/outro.txt"), QByteArray("outro"));

    const Result<QUrl> mesmo = AnexosDaThread::renomearArquivo(notas, QStringLiteral(" Notas.md "));
    ASSERT_TRUE(mesmo.ok());
    EXPECT_EQ(*mesmo, notas);

    const Result<QUrl> sumiu = AnexosDaThread::renomearArquivo(
        QUrl::fromLocalFile(home.file("r/sumiu")), QStringLiteral("x"));
    ASSERT_FALSE(sumiu.ok());
    EXPECT_EQ(sumiu.code(), int(AnexosDaThread::ErroDoNome::sistema));
    EXPECT_FALSE(sumiu.message().isEmpty());
}

TEST_F(AnexosDaThreadTest, RenameMovesAFileOrFolderWithinItsFolder)
{
    home.write("r/ata.md", "ata");
    home.write("r/fotos/1.png", "png");
    const Result<QUrl> ata = AnexosDaThread::renomearArquivo(
        QUrl::fromLocalFile(home.file("r/ata.md")), QStringLiteral("Ata de março.md\n"));
    ASSERT_TRUE(ata.ok()) << ata.message().toStdString();
    EXPECT_EQ(*ata, QUrl::fromLocalFile(home.file("r/Ata de março.md")));
    EXPECT_EQ(home.read("r/Ata de março.md"), QByteArray("ata"));
    EXPECT_FALSE(QFileInfo::exists(home.file("r/ata.md")));

    const Result<QUrl> fotos = AnexosDaThread::renomearArquivo(
        QUrl::fromLocalFile(home.file("r/fotos")), QStringLiteral("Fotos"));
    ASSERT_TRUE(fotos.ok()) << fotos.message().toStdString();
    EXPECT_EQ(home.read("r/Fotos/1.png"), QByteArray("png"));
}

} // namespace
