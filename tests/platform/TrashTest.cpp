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

TEST_F(TrashTest, AMissingFileIsAFailure)
{
    QString error;
    EXPECT_FALSE(Trash::move(home.file(QStringLiteral("nada.md")), &error));
    EXPECT_FALSE(error.isEmpty());
}
