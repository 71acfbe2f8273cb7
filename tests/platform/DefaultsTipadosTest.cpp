#include "platform/DefaultsTipados.h"

#include <cmath>

#include <QDir>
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

TEST_F(DefaultsTipadosTest, AFileThatDoesNotReadIsKeptAndNoChangeIsWrittenOverIt)
{
    struct Caso
    {
        const char *nome;
        QByteArray bytes; // empty: a folder stands where the file should be
    };
    for (const Caso &c : {Caso{"a trailing comma", R"({"x": "keep",})"},
                          Caso{"not an object", "[1, 2]"},
                          Caso{"a folder in its place", {}}}) {
        SCOPED_TRACE(c.nome);
        const QString relativa = QStringLiteral("p-") + QString::fromLatin1(c.nome);
        const QString pasta = home.file(relativa);
        const QString arquivo = pasta + QStringLiteral("/defaults.json");
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(arquivo));
        else
            home.write(relativa + QStringLiteral("/defaults.json"), c.bytes);

        DefaultsTipados defaults(pasta);
        EXPECT_FALSE(defaults.contains(QStringLiteral("x")));
        ASSERT_TRUE(defaults.falha());
        EXPECT_FALSE(defaults.falha()->isEmpty());
        EXPECT_FALSE(defaults.setString(QStringLiteral("y"), QStringLiteral("z")));
        EXPECT_FALSE(defaults.remove(QStringLiteral("x")));
        if (c.bytes.isEmpty()) {
            EXPECT_TRUE(QFileInfo(arquivo).isDir());
        } else {
            QFile lido(arquivo);
            ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
            EXPECT_EQ(lido.readAll(), c.bytes);
        }
    }

    // Mended by hand: the next change goes over what the file holds.
    home.write(QStringLiteral("p/defaults.json"), "{\"x\": \"keep\",}");
    DefaultsTipados defaults(home.file(QStringLiteral("p")));
    home.write(QStringLiteral("p/defaults.json"), "{\"x\": \"keep\"}");
    EXPECT_TRUE(defaults.setString(QStringLiteral("y"), QStringLiteral("z")));
    EXPECT_FALSE(defaults.falha());
    const DefaultsTipados relido(home.file(QStringLiteral("p")));
    EXPECT_EQ(relido.string(QStringLiteral("x")), QStringLiteral("keep"));
    EXPECT_EQ(relido.string(QStringLiteral("y")), QStringLiteral("z"));
}

TEST_F(DefaultsTipadosTest, AnAbsentOrEmptyFileIsAnEmptyStoreAndTheStandardOneFollowsTheConfigHome)
{
    home.write(QStringLiteral("vazio/defaults.json"), "");
    for (const QString &pasta :
         {home.file(QStringLiteral("nada")), home.file(QStringLiteral("vazio"))}) {
        DefaultsTipados defaults(pasta);
        EXPECT_FALSE(defaults.falha());
        EXPECT_TRUE(defaults.setString(QStringLiteral("x"), QStringLiteral("y")));
        EXPECT_EQ(DefaultsTipados(pasta).string(QStringLiteral("x")), QStringLiteral("y"));
    }
    EXPECT_EQ(DefaultsTipados::standard().filePath(),
              home.file(QStringLiteral(".config/quenvar/defaults.json")));
}
