#include "platform/DefaultsTipados.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>

#include "support/TestHome.h"

class DefaultsTipadosTest : public HomeTest
{
};

TEST_F(DefaultsTipadosTest, ValuesKeepTheirTypesAcrossANewStore)
{
    const QString folder = home.file(QStringLiteral("scratch"));
    DefaultsTipados defaults(folder);
    EXPECT_TRUE(defaults.setBoolean(QStringLiteral("flag"), true));
    EXPECT_TRUE(defaults.setString(QStringLiteral("text"), QStringLiteral("true")));
    EXPECT_TRUE(defaults.setNumber(QStringLiteral("count"), 3));
    EXPECT_TRUE(defaults.setList(QStringLiteral("recent"), QJsonArray{"a", 1}));
    EXPECT_TRUE(defaults.setMap(QStringLiteral("counts"), QJsonObject{{"a", 2}}));

    const DefaultsTipados reread(folder);
    EXPECT_EQ(reread.filePath(), folder + QStringLiteral("/defaults.json"));
    EXPECT_EQ(reread.boolean(QStringLiteral("flag")), true);
    EXPECT_FALSE(reread.string(QStringLiteral("flag")));
    EXPECT_EQ(reread.string(QStringLiteral("text")), QStringLiteral("true"));
    EXPECT_FALSE(reread.boolean(QStringLiteral("text")));
    EXPECT_EQ(reread.number(QStringLiteral("count")), 3.0);
    EXPECT_EQ(reread.list(QStringLiteral("recent")), (QJsonArray{"a", 1}));
    EXPECT_EQ(reread.map(QStringLiteral("counts")), (QJsonObject{{"a", 2}}));
    EXPECT_FALSE(reread.contains(QStringLiteral("missing")));
}

TEST_F(DefaultsTipadosTest, ANumberJsonCannotHoldIsRefusedAndNothingChanges)
{
    DefaultsTipados defaults(home.path());
    ASSERT_TRUE(defaults.setNumber(QStringLiteral("n"), 1));
    EXPECT_FALSE(defaults.setNumber(QStringLiteral("n"), std::nan("")));
    EXPECT_FALSE(defaults.setList(QStringLiteral("l"), QJsonArray{INFINITY}));
    EXPECT_EQ(defaults.number(QStringLiteral("n")), 1.0);
    EXPECT_EQ(DefaultsTipados(home.path()).number(QStringLiteral("n")), 1.0);
    EXPECT_FALSE(DefaultsTipados(home.path()).contains(QStringLiteral("l")));
}

TEST_F(DefaultsTipadosTest, SuitesHaveFilesOfTheirOwnAndSafeNamesOnly)
{
    for (const QString &bad : {QString(),
                               QStringLiteral("../x"),
                               QStringLiteral("a/b"),
                               QStringLiteral("açaí"),
                               QStringLiteral("a b")})
        EXPECT_FALSE(DefaultsTipados::suite(bad, home.path())) << bad.toStdString();

    std::optional<DefaultsTipados> suite
        = DefaultsTipados::suite(QStringLiteral("ui-Test_1.x"), home.path());
    ASSERT_TRUE(suite);
    EXPECT_TRUE(suite->setBoolean(QStringLiteral("k"), false));
    EXPECT_FALSE(DefaultsTipados(home.path()).contains(QStringLiteral("k")));
    EXPECT_EQ(DefaultsTipados::suite(QStringLiteral("ui-Test_1.x"), home.path())
                  ->boolean(QStringLiteral("k")),
              false);

    EXPECT_TRUE(suite->wipe());
    EXPECT_FALSE(suite->contains(QStringLiteral("k")));
    EXPECT_FALSE(QFileInfo::exists(suite->filePath()));
}

TEST_F(DefaultsTipadosTest, AnUnreadableFileReadsAsEmptyAndIsReplacedAtTheNextChange)
{
    home.write(QStringLiteral("p/defaults.json"), "[not an object");
    DefaultsTipados defaults(home.file(QStringLiteral("p")));
    EXPECT_FALSE(defaults.contains(QStringLiteral("x")));
    EXPECT_TRUE(defaults.setString(QStringLiteral("x"), QStringLiteral("y")));
    EXPECT_EQ(DefaultsTipados(home.file(QStringLiteral("p"))).string(QStringLiteral("x")),
              QStringLiteral("y"));

    // The standard store follows the config home.
    EXPECT_EQ(DefaultsTipados::standard().filePath(),
              home.file(QStringLiteral(".config/quenvar/defaults.json")));
}
