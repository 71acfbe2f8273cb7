#include "base/core/FileIO.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "support/ArquivosPequenos.h"
#include "support/DiscoPequeno.h"
#include "support/TestHome.h"

class FileIOTest : public HomeTest
{
};

TEST_F(FileIOTest, SaveReplacesTheTargetOfASymlinkAndKeepsItsMode)
{
    home.write(QStringLiteral("real/config.json"), "old");
    const QString target = home.file(QStringLiteral("real/config.json"));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    const QString link = home.file(QStringLiteral("link.json"));
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(Utils::IO::saveToFile(link, "new").ok());

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(home.read(QStringLiteral("real/config.json")), "new");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileIOTest, SaveIntoAMissingFolderFailsWithAReason)
{
    const auto result = Utils::IO::saveToFile(home.file(QStringLiteral("no/such/dir/x")), "x");
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.message().isEmpty());
}

TEST_F(FileIOTest, ASaveThatCannotBeWrittenWholeLeavesTheFileAsItWas)
{
    home.write(QStringLiteral("tarefas.json"), "old");
    const QString caminho = home.file(QStringLiteral("tarefas.json"));
    const QByteArray novo(20'000, 'n');
    for (const qsizetype tamanho : {qsizetype(100), novo.size()}) {
        SCOPED_TRACE(tamanho);
        const ArquivosPequenos limite(64);
        EXPECT_FALSE(Utils::IO::saveToFile(caminho, novo.left(tamanho)).ok());
    }
    EXPECT_EQ(home.read(QStringLiteral("tarefas.json")), "old");
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"tarefas.json"});
}

// A file made only where none is: whole, with the umask's mode, and never over one that is there.
TEST_F(FileIOTest, CreateMakesAWholeFileOnlyWhereThereIsNone)
{
    const mode_t antes = ::umask(027);
    const auto mascara = qScopeGuard([antes] { ::umask(antes); });
    const QString caminho = home.file(QStringLiteral("lista.json"));

    const auto criado = Utils::IO::createFile(caminho, "[1]");
    ASSERT_TRUE(criado.ok()) << criado.message().toStdString();
    EXPECT_TRUE(criado.value());
    EXPECT_EQ(home.read(QStringLiteral("lista.json")), "[1]");
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    const auto deNovo = Utils::IO::createFile(caminho, "[2]");
    ASSERT_TRUE(deNovo.ok()) << deNovo.message().toStdString();
    EXPECT_FALSE(deNovo.value());
    EXPECT_EQ(home.read(QStringLiteral("lista.json")), "[1]");

    const auto semPasta = Utils::IO::createFile(home.file(QStringLiteral("no/such/dir/x")), "x");
    EXPECT_FALSE(semPasta.ok());
    EXPECT_FALSE(semPasta.message().isEmpty());
    // Nothing of the attempts is left beside the file.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"lista.json"});
}

TEST_F(FileIOTest, ReadTellsMissingFromTooLarge)
{
    EXPECT_EQ(Utils::IO::readFile(home.file(QStringLiteral("absent"))).code(), ENOENT);
    home.write(QStringLiteral("big"), QByteArray(100, 'x'));
    EXPECT_EQ(Utils::IO::readFile(home.file(QStringLiteral("big")), 10).code(), EFBIG);
    EXPECT_EQ(Utils::IO::readFile(home.file(QStringLiteral("big")), 100).value().size(), 100);
}

TEST_F(FileIOTest, EnsureFolderCreatesParentsAndGivesTheNewFolderOwnerOnlyMode)
{
    const QString folder = home.file(QStringLiteral("a/b/c"));
    ASSERT_TRUE(Utils::IO::ensureFolder(folder));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(Utils::IO::ensureFolder(folder));
}

TEST_F(FileIOTest, AppendNeverTruncates)
{
    const QString path = home.file(QStringLiteral("log"));
    ASSERT_TRUE(Utils::IO::appendToFile(path, "one\n").ok());
    ASSERT_TRUE(Utils::IO::appendToFile(path, "two\n").ok());
    EXPECT_EQ(home.read(QStringLiteral("log")), "one\ntwo\n");
    EXPECT_FALSE(Utils::IO::appendToFile(home.file(QStringLiteral("none/log")), "x").ok());
}

// A last line without its end (another writer's crash, a copy cut short) stays as it is, and
// the next line starts after a line break of its own instead of being glued onto it.
TEST_F(FileIOTest, AnAppendAfterATornLastLineStartsALineOfItsOwn)
{
    const QString path = home.file(QStringLiteral("history.jsonl"));
    for (const auto &[antes, depois, inicio] :
         std::initializer_list<std::tuple<QByteArray, QByteArray, std::optional<qint64>>>{
             {"", "{\"b\":2}\n", std::nullopt},
             {"{\"a\":1}\n", "{\"a\":1}\n{\"b\":2}\n", std::nullopt},
             {"{\"a\":1}\n{\"x\":", "{\"a\":1}\n{\"x\":\n{\"b\":2}\n", 8},
             {"{\"x", "{\"x\n{\"b\":2}\n", 0},
         }) {
        SCOPED_TRACE(antes.toStdString());
        home.write(QStringLiteral("history.jsonl"), antes);
        EXPECT_EQ(Utils::IO::linhaRasgada(path), inicio);
        std::optional<qint64> rasgada = -1;
        ASSERT_TRUE(Utils::IO::appendToFile(path, "{\"b\":2}\n", &rasgada).ok());
        EXPECT_EQ(rasgada, inicio);
        EXPECT_EQ(home.read(QStringLiteral("history.jsonl")), depois);
        EXPECT_EQ(Utils::IO::linhaRasgada(path), std::nullopt);
    }
}

// The kernel cuts the write short at the file size limit, as a full disk does: the part that
// went in is taken back, and the next line, once there is room, follows the last whole one.
TEST_F(FileIOTest, AnAppendTheDiskCutsShortIsTakenBack)
{
    home.write(QStringLiteral("history.jsonl"), "{\"a\":1}\n");
    const QString path = home.file(QStringLiteral("history.jsonl"));
    {
        const ArquivosPequenos limite(32);
        const auto gravado = Utils::IO::appendToFile(path, QByteArray(100, 'x') + '\n');
        EXPECT_FALSE(gravado.ok());
        EXPECT_EQ(gravado.code(), EFBIG);
    }
    EXPECT_EQ(home.read(QStringLiteral("history.jsonl")), "{\"a\":1}\n");
    ASSERT_TRUE(Utils::IO::appendToFile(path, "{\"b\":2}\n").ok());
    EXPECT_EQ(home.read(QStringLiteral("history.jsonl")), "{\"a\":1}\n{\"b\":2}\n");
}

// On a real full file system (a small tmpfs): an append that fills it fails, leaves the file
// as it was, and after room is made the next line is whole and on a line of its own; a torn
// last line written by someone else before the disk filled is fenced off, not glued onto.
TEST_F(FileIOTest, OnAFullFileSystemNoAnsweredLineIsGluedOntoAPartOne)
{
    const QString pasta = home.file(QStringLiteral("disco"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const auto saida = noDiscoPequeno(pasta, 64 * 1024, [&] {
        const QString path = pasta + QStringLiteral("/history.jsonl");
        const QString enchimento = pasta + QStringLiteral("/enchimento");
        QByteArray relato;
        const auto tentar = [&](const QByteArray &linha) {
            const auto r = Utils::IO::appendToFile(path, linha);
            relato += r.ok() ? "ok " : "falhou:" + QByteArray::number(r.code()) + ' ';
        };
        tentar("{\"a\":1}\n");
        {
            QFile parte(path);
            (void)parte.open(QIODevice::Append);
            parte.write("{\"torn\":");
        }
        QFile cheio(enchimento);
        (void)cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray bloco(4096, 'f');
        while (cheio.write(bloco) == bloco.size()) {
        }
        cheio.close();
        tentar(QByteArray(20'000, 'x') + '\n');
        QFile::remove(enchimento);
        tentar("{\"b\":2}\n");
        QFile f(path);
        (void)f.open(QIODevice::ReadOnly);
        return relato + "|" + f.readAll();
    });
    if (!saida)
        GTEST_SKIP() << "no tmpfs can be mounted here (no mount or user namespace)";
    EXPECT_EQ(*saida,
              QByteArray("ok falhou:") + QByteArray::number(ENOSPC)
                  + " ok |{\"a\":1}\n{\"torn\":\n{\"b\":2}\n");
}

TEST_F(FileIOTest, APrivateSaveIsOwnerOnlyFromTheStartAndReplacesWhole)
{
    const QString path = home.file(QStringLiteral("segredo"));
    home.write(QStringLiteral("segredo"), "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // With no umask to narrow it, a file created readable would show so here.
    const mode_t antes = ::umask(0);
    struct stat duranteAEscrita
    {
    };
    const auto salvo = Utils::IO::saveToPrivateFile(path, "new", &duranteAEscrita);
    ::umask(antes);
    ASSERT_TRUE(salvo.ok()) << salvo.message().toStdString();
    EXPECT_EQ(duranteAEscrita.st_mode & 0777, 0600u);
    EXPECT_EQ(home.read(QStringLiteral("segredo")), "new");
    struct stat depois
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &depois), 0);
    EXPECT_EQ(depois.st_mode & 0777, 0600u);

    {
        const ArquivosPequenos limite(2);
        EXPECT_FALSE(Utils::IO::saveToPrivateFile(path, "longer").ok());
    }
    EXPECT_EQ(home.read(QStringLiteral("segredo")), "new");
    EXPECT_FALSE(
        Utils::IO::saveToPrivateFile(home.file(QStringLiteral("no/such/dir/x")), "x").ok());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("segredo")});
}
