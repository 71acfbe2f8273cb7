#include "base/core/FileIO.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include "support/ArquivosPequenos.h"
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
