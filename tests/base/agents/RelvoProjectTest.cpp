#include "base/agents/RelvoProject.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "support/TestHome.h"

TEST(RelvoProjectTest, DescriptionReadsUnderEitherKeyAndOneBadEntryEmptiesTheList)
{
    const auto list = RelvoProject::decodeList(R"([
        {"name":"A","directory":"/a","description":"da lista","about":"ignorado"},
        {"name":"B","directory":"/b","about":"do Relvo","icon":"x"},
        {"name":"C","directory":"/c","open":true,"lastActivity":0}])");
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].about, QStringLiteral("da lista"));
    EXPECT_EQ(list[1].about, QStringLiteral("do Relvo"));
    EXPECT_FALSE(list[2].about);
    EXPECT_EQ(list[2].lastActivity->toSecsSinceEpoch(), 978307200);

    for (const char *bad : {R"([{"name":"A","directory":"/a"},{"name":"B"}])",
                            R"([{"name":"A","directory":"/a","about":3}])",
                            R"([{"name":"A","directory":"/a","lastActivity":"2024-01-01"}])"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(RelvoProject::decodeList(bad).isEmpty());
    }
}

namespace {

void setModified(const QString &path, qint64 secs)
{
    const timespec times[2] = {{secs, 0}, {secs, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

} // namespace

TEST_F(HomeTest, DiskActivityIsTheRegistryDateElseTheLaterOfTheFolderAndItsGit)
{
    const QString folder = home.file(QStringLiteral("p"));
    RelvoProject p;
    p.name = QStringLiteral("P");
    p.directory = folder;
    EXPECT_FALSE(p.diskActivity());

    QDir().mkpath(folder);
    setModified(folder, 1'700'000'000);
    EXPECT_EQ(p.diskActivity()->toSecsSinceEpoch(), 1'700'000'000);

    // ".git" may be a file (a worktree's) as well as a folder; nothing inside is read.
    home.write(QStringLiteral("p/.git"), "gitdir: /elsewhere\n");
    setModified(folder + QStringLiteral("/.git"), 1'700'000'500);
    setModified(folder, 1'700'000'000);
    EXPECT_EQ(p.diskActivity()->toSecsSinceEpoch(), 1'700'000'500);
    setModified(folder, 1'700'000'900);
    EXPECT_EQ(p.diskActivity()->toSecsSinceEpoch(), 1'700'000'900);

    p.lastActivity = QDateTime::fromSecsSinceEpoch(5);
    EXPECT_EQ(p.diskActivity()->toSecsSinceEpoch(), 5);
}
