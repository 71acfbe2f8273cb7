#include "base/references/PastaDeReferencias.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

#include "base/config/Log.h"
#include "base/projects/ListaDeProjetos.h"
#include "support/TestHome.h"

namespace {

class PastaDeReferenciasTest : public HomeTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ListaDeProjetos::gravar(
            {QJsonObject{{"name", "Obra"}, {"directory", home.file("obra")}}}));
        QDir().mkpath(home.file("obra"));
    }

    QString ref(const QString &nome = QString()) const
    {
        return home.file(QStringLiteral("obra/reference") + (nome.isEmpty() ? "" : "/" + nome));
    }
    QString log() const
    {
        Log::flush();
        return QString::fromUtf8(home.read(".quenvar/quenvar.log"));
    }
    static QStringList nomes(const QList<QUrl> &urls)
    {
        QStringList out;
        for (const QUrl &u : urls)
            out.append(QFileInfo(u.toLocalFile()).fileName());
        return out;
    }
    static void datar(const QString &caminho, qint64 segundos)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            f.setFileTime(QDateTime::fromSecsSinceEpoch(segundos), QFile::FileModificationTime));
    }
};

TEST(PastaDeReferenciasNome, MakesATitleFitForAFileName)
{
    const QString longo = QString(119, QLatin1Char('a')) + QStringLiteral(" b") + QString(79, 'c');
    const struct
    {
        QString titulo;
        QString nome;
    } casos[] = {
        {QStringLiteral("Reunião: equipe/obra"), QStringLiteral("Reunião- equipe-obra")},
        {QStringLiteral("..oculta"), QStringLiteral("oculta")},
        {QStringLiteral("..."), QStringLiteral("Nota")},
        {QStringLiteral(". começa"), QStringLiteral(" começa")},
        {QStringLiteral(" duas\nlinhas\t"), QStringLiteral("duas linhas")},
        {longo, QString(119, QLatin1Char('a'))},
        {QStringLiteral("🎉").repeated(130), QStringLiteral("🎉").repeated(120)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo.toStdString());
        EXPECT_EQ(PastaDeReferencias::nomeDeArquivo(c.titulo), c.nome);
    }
}

TEST_F(PastaDeReferenciasTest, NotesTakeTheirTitleAndNeverReplaceAnother)
{
    const QString titulo = QStringLiteral("Reunião: equipe/obra");
    const std::optional<QUrl> primeira = PastaDeReferencias::criarNota(
        titulo, QStringLiteral("\n  - tijolo\n- cimento\n\n"), QStringLiteral("Obra"));
    ASSERT_TRUE(primeira);
    EXPECT_EQ(primeira->toLocalFile(), ref("Reunião- equipe-obra.md"));
    EXPECT_EQ(home.read("obra/reference/Reunião- equipe-obra.md"),
              QByteArray("# Reunião: equipe/obra\n\n- tijolo\n- cimento\n"));
    EXPECT_TRUE(log().contains("referências: nota Reunião- equipe-obra.md em " + ref()));

    const std::optional<QUrl> segunda
        = PastaDeReferencias::criarNota(titulo, QStringLiteral("outra"), QStringLiteral("Obra"));
    ASSERT_TRUE(segunda);
    EXPECT_EQ(segunda->toLocalFile(), ref("Reunião- equipe-obra (2).md"));
    EXPECT_EQ(home.read("obra/reference/Reunião- equipe-obra.md"),
              QByteArray("# Reunião: equipe/obra\n\n- tijolo\n- cimento\n"));

    // A title ending in ".md" keeps one extension.
    const std::optional<QUrl> md = PastaDeReferencias::criarNota(
        QStringLiteral("Leia.MD"), QString(), QStringLiteral("Obra"));
    ASSERT_TRUE(md);
    EXPECT_EQ(md->toLocalFile(), ref("Leia.md"));
    EXPECT_EQ(home.read("obra/reference/Leia.md"), QByteArray("# Leia.MD\n\n\n"));
}

TEST_F(PastaDeReferenciasTest, AnUntitledNoteIsNamedByItsDateAndHasNoHeading)
{
    const QDateTime agora(QDate(2026, 3, 9), QTime(14, 5));
    const std::optional<QUrl> nota = PastaDeReferencias::criarNota(
        QStringLiteral("  "), QStringLiteral(" só o corpo "), QStringLiteral("Obra"), agora);
    ASSERT_TRUE(nota);
    EXPECT_EQ(nota->toLocalFile(), ref("Nota 2026-03-09 14.05.md"));
    EXPECT_EQ(home.read("obra/reference/Nota 2026-03-09 14.05.md"), QByteArray("só o corpo\n"));
}

TEST_F(PastaDeReferenciasTest, WithEveryNumberedNameTakenNoNoteIsWritten)
{
    home.write("obra/reference/Ata.md", "original");
    for (int n = 2; n <= 99; ++n)
        home.write(QStringLiteral("obra/reference/Ata (%1).md").arg(n), "original");
    EXPECT_FALSE(PastaDeReferencias::criarNota(
        QStringLiteral("Ata"), QStringLiteral("novo"), QStringLiteral("Obra")));
    EXPECT_EQ(home.read("obra/reference/Ata (99).md"), QByteArray("original"));
    EXPECT_EQ(QDir(ref()).entryList(QDir::Files).size(), 99);
    EXPECT_TRUE(log().contains("referências: não consegui criar a nota Ata.md"));

    home.write("Ata.md", "de fora");
    const QList<QUrl> copias = PastaDeReferencias::copiar(
        {QUrl::fromLocalFile(home.file("Ata.md"))}, QStringLiteral("Obra"));
    EXPECT_TRUE(copias.isEmpty());
    EXPECT_TRUE(log().contains("referências: não consegui copiar Ata.md: "));
    EXPECT_EQ(home.read("obra/reference/Ata (99).md"), QByteArray("original"));
}

TEST_F(PastaDeReferenciasTest, AnUnknownProjectGetsNothingAndNoLogLine)
{
    home.write("solto.txt", "x");
    const QString desconhecido = QStringLiteral("Ninguém");
    EXPECT_FALSE(
        PastaDeReferencias::criarNota(QStringLiteral("A"), QStringLiteral("b"), desconhecido));
    EXPECT_TRUE(
        PastaDeReferencias::copiar({QUrl::fromLocalFile(home.file("solto.txt"))}, desconhecido)
            .isEmpty());
    EXPECT_TRUE(PastaDeReferencias::arquivos(desconhecido).isEmpty());
    EXPECT_FALSE(log().contains("referências"));
}

TEST_F(PastaDeReferenciasTest, CopiesGoUnderFreeNamesDatedNowAndSkipTheFolderItself)
{
    home.write("fora/foto.png", "nova");
    home.write("fora/LEIAME", "leia");
    home.write("obra/reference/foto.png", "1");
    home.write("obra/reference/foto (2).png", "2");
    home.write("obra/reference/LEIAME", "velho");
    datar(home.file("fora/foto.png"), 1000);

    const QDateTime antes = QDateTime::currentDateTime().addSecs(-5);
    const QList<QUrl> copias
        = PastaDeReferencias::copiar({QUrl::fromLocalFile(home.file("fora/foto.png")),
                                      QUrl::fromLocalFile(ref("foto.png")),
                                      QUrl::fromLocalFile(home.file("fora/LEIAME")),
                                      QUrl::fromLocalFile(home.file("fora/nao-existe.txt"))},
                                     QStringLiteral("Obra"));
    EXPECT_EQ(nomes(copias), (QStringList{"foto (3).png", "LEIAME (2)"}));
    EXPECT_EQ(home.read("obra/reference/foto (3).png"), QByteArray("nova"));
    EXPECT_EQ(home.read("obra/reference/foto.png"), QByteArray("1"));
    EXPECT_GE(QFileInfo(ref("foto (3).png")).lastModified(), antes);
    const QString l = log();
    EXPECT_TRUE(l.contains("referências: não consegui copiar nao-existe.txt: "));
    EXPECT_TRUE(l.contains("referências: arquivos em " + ref() + ": 2"));

    // Only a source already in the folder: nothing, silently.
    const QString antesDoLog = log();
    EXPECT_TRUE(
        PastaDeReferencias::copiar({QUrl::fromLocalFile(ref("foto.png"))}, QStringLiteral("Obra"))
            .isEmpty());
    EXPECT_EQ(log(), antesDoLog);
}

TEST_F(PastaDeReferenciasTest, AFolderIsCopiedWholeWithItsLinksKeptAsLinks)
{
    home.write("fora/atas/2024/a.txt", "a");
    home.write("fora/atas/.oculto", "o");
    // A link back up the tree: followed, the copy would never end.
    ASSERT_EQ(::symlink("..", QFile::encodeName(home.file("fora/atas/2024/volta")).constData()), 0);
    const QList<QUrl> copias = PastaDeReferencias::copiar(
        {QUrl::fromLocalFile(home.file("fora/atas"))}, QStringLiteral("Obra"));
    EXPECT_EQ(nomes(copias), QStringList{"atas"});
    EXPECT_EQ(home.read("obra/reference/atas/2024/a.txt"), QByteArray("a"));
    EXPECT_EQ(home.read("obra/reference/atas/.oculto"), QByteArray("o"));
    const QFileInfo volta(ref("atas/2024/volta"));
    EXPECT_TRUE(volta.isSymLink());
    EXPECT_EQ(QFile::symLinkTarget(volta.filePath()), ref("atas"));

    // The project folder into its own reference folder: refused, not copied without end.
    EXPECT_TRUE(
        PastaDeReferencias::copiar({QUrl::fromLocalFile(home.file("obra"))}, QStringLiteral("Obra"))
            .isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ref("obra")));
    EXPECT_TRUE(log().contains("referências: não consegui copiar obra: "));
}

TEST_F(PastaDeReferenciasTest, ListsDirectEntriesNewestFirstWithoutHiddenOnes)
{
    home.write("obra/reference/velho.txt", "v");
    home.write("obra/reference/novo.txt", "n");
    home.write("obra/reference/.oculto", "o");
    home.write("obra/reference/atas/b.pdf", "b");
    datar(ref("velho.txt"), 1000);
    datar(ref("novo.txt"), 3000);
    const timespec quando[2] = {{2000, 0}, {2000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(ref("atas")).constData(), quando, 0), 0);
    EXPECT_EQ(nomes(PastaDeReferencias::arquivos(QStringLiteral("Obra"))),
              (QStringList{"novo.txt", "atas", "velho.txt"}));
    EXPECT_TRUE(PastaDeReferencias::arquivos(QStringLiteral("Obra")).first().isLocalFile());

    QDir(ref()).removeRecursively();
    EXPECT_TRUE(PastaDeReferencias::arquivos(QStringLiteral("Obra")).isEmpty());
    // A file where the folder would be lists nothing either.
    home.write("obra/reference", "not a folder");
    EXPECT_TRUE(PastaDeReferencias::arquivos(QStringLiteral("Obra")).isEmpty());
}

TEST_F(PastaDeReferenciasTest, EntriesOfOneDateListByNameWhateverTheFolderListsFirst)
{
    // Made in neither the order expected nor its reverse, so that no listing order of the file
    // system passes for the one asked.
    const QStringList criados{"nota 10.md",
                              "Zeta.txt",
                              "alfa.txt",
                              "nota.md",
                              "nota 9.md",
                              "Beta.txt",
                              "Nota.md",
                              "c.pdf",
                              "novo.txt"};
    for (const QString &nome : criados) {
        home.write("obra/reference/" + nome, "x");
        datar(ref(nome), nome == "novo.txt" ? 3000 : 1000);
    }
    QDir().mkpath(ref("atas"));
    const timespec quando[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(ref("atas")).constData(), quando, 0), 0);
    // Newest first still; then the file browser's order, digits by their value, and two names
    // alike but for case by their text.
    EXPECT_EQ(nomes(PastaDeReferencias::arquivos(QStringLiteral("Obra"))),
              (QStringList{"novo.txt",
                           "alfa.txt",
                           "atas",
                           "Beta.txt",
                           "c.pdf",
                           "nota 9.md",
                           "nota 10.md",
                           "Nota.md",
                           "nota.md",
                           "Zeta.txt"}));
}

} // namespace
