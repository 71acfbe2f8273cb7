#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/TestHome.h"

class TrashTest : public HomeTest
{
};

// A fresh home has no ~/.local/share yet; the file must still reach the home trash and
// nothing may appear in the working folder.
TEST_F(TrashTest, AFileReachesTheHomeTrashEvenWithoutTheDataFolder)
{
    QDir(home.file(QStringLiteral(".local/share"))).removeRecursively();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());

    const QString path = home.file(QStringLiteral("lixo.md"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();

    QString error;
    const bool moved = Trash::move(path, &error);
    QDir::setCurrent(before);

    EXPECT_TRUE(moved) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(home.file(QStringLiteral(".local/share/Trash/files/lixo.md"))));
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// A home trash that cannot be a folder refuses the move: the file stays where it was and the
// working folder is left as it was found, a folder of its own included.
TEST_F(TrashTest, ARefusedTrashLeavesTheFileAndTheWorkingFolderAsTheyWere)
{
    home.write(QStringLiteral(".local/share/Trash"), "not a folder");
    for (const bool comPastaPropria : {false, true}) {
        SCOPED_TRACE(comPastaPropria ? "with a files folder of its own" : "empty");
        QTemporaryDir work;
        ASSERT_TRUE(work.isValid());
        if (comPastaPropria)
            ASSERT_TRUE(QDir(work.path()).mkdir(QStringLiteral("files")));
        const QStringList antes
            = QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
        const QString path = home.file(QStringLiteral("lixo.md"));
        home.write(QStringLiteral("lixo.md"), "x");

        const QString before = QDir::currentPath();
        QDir::setCurrent(work.path());
        QString error;
        const bool moved = Trash::move(path, &error);
        QDir::setCurrent(before);

        EXPECT_FALSE(moved);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), antes);
    }
}

TEST_F(TrashTest, AMissingFileIsAFailure)
{
    QString error;
    EXPECT_FALSE(Trash::move(home.file(QStringLiteral("nada.md")), &error));
    EXPECT_FALSE(error.isEmpty());
}
