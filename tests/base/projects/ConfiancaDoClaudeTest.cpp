#include "base/projects/ConfiancaDoClaude.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/config/Log.h"
#include "support/TestHome.h"

class ConfiancaDoClaudeTest : public HomeTest
{
protected:
    QByteArray log()
    {
        Log::flush();
        return home.read(QStringLiteral(".quenvar/quenvar.log"));
    }
    QJsonObject object(const QString &relative)
    {
        return QJsonDocument::fromJson(home.read(relative)).object();
    }
};

TEST_F(ConfiancaDoClaudeTest, TrustAddsOnlyTheFolderKeyAndKeepsEveryOtherValue)
{
    // Numbers beyond a double's exact range (and an integer's), escapes, slashes, key order
    // and spacing must come back unchanged: the file is the agent's.
    const QByteArray original = R"({"numStartups": 9007199254740993, "ratio": 0.1,
        "big": 12345678901234567890, "userID": "caf\u00e9\/x",
        "oauthAccount": {"emailAddress": "a@b.c", "tags": [1, null, false]},
        "theme": "light"})";
    home.write(QStringLiteral(".claude.json"), original);
    const QString folder = QStringLiteral("/home/u/Projetos/Horta Site");

    EXPECT_TRUE(ConfiancaDoClaude::confiar(folder));

    QByteArray expected = original;
    expected.insert(expected.size() - 1,
                    R"(,"projects":{"/home/u/Projetos/Horta Site":{"hasTrustDialogAccepted":true}})");
    EXPECT_EQ(home.read(QStringLiteral(".claude.json")), expected);
    EXPECT_TRUE(log().contains(
        ("confiança: " + folder + " marcada como confiável no ~/.claude.json").toUtf8()));
}

TEST_F(ConfiancaDoClaudeTest, AnEntryKeepsItsKeysAndATextTrueIsNotTrust)
{
    home.write(
        QStringLiteral(".claude.json"),
        R"({"projects": {"/p/a": {"allowedTools": ["Bash"], "hasTrustDialogAccepted": "true"},
                                "/p/b": {"x": 1}}})");
    EXPECT_TRUE(ConfiancaDoClaude::confiar(QStringLiteral("/p/a")));
    const QJsonObject projects
        = object(QStringLiteral(".claude.json"))[QLatin1String("projects")].toObject();
    EXPECT_EQ(projects[QLatin1String("/p/a")].toObject(),
              (QJsonObject{{QStringLiteral("allowedTools"), QJsonArray{QStringLiteral("Bash")}},
                           {QStringLiteral("hasTrustDialogAccepted"), true}}));
    EXPECT_EQ(projects[QLatin1String("/p/b")].toObject(), (QJsonObject{{QStringLiteral("x"), 1}}));
}

TEST_F(ConfiancaDoClaudeTest, AnAlreadyTrustedFolderIsNeitherWrittenNorLogged)
{
    const QByteArray original
        = R"({"projects": {"/p/a": {"hasTrustDialogAccepted": true}}, "b": 2})";
    home.write(QStringLiteral(".claude.json"), original);
    EXPECT_TRUE(ConfiancaDoClaude::confiar(QStringLiteral("/p/a")));
    EXPECT_EQ(home.read(QStringLiteral(".claude.json")), original);
    EXPECT_FALSE(log().contains("confiança"));
}

TEST_F(ConfiancaDoClaudeTest, AnUnreadableFileIsReportedAndNeverCreated)
{
    for (const QByteArray &content : {QByteArray("[1]"), QByteArray("{\"a\":"), QByteArray()}) {
        if (content.isNull())
            QFile::remove(home.file(QStringLiteral(".claude.json")));
        else
            home.write(QStringLiteral(".claude.json"), content);
        EXPECT_FALSE(ConfiancaDoClaude::confiar(QStringLiteral("/p/a")));
        EXPECT_EQ(home.read(QStringLiteral(".claude.json")), content);
    }
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral(".claude.json"))));
    EXPECT_TRUE(log().contains(
        "confiança: não consegui ler o ~/.claude.json — a pasta vai pedir confirmação"));
}

TEST_F(ConfiancaDoClaudeTest, ALinkedPrivateFileStaysLinkedAndPrivate)
{
    home.write(QStringLiteral("dotfiles/claude.json"), R"({"a": 1})");
    const QString target = home.file(QStringLiteral("dotfiles/claude.json"));
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(QFile::link(target, home.file(QStringLiteral(".claude.json"))));

    EXPECT_TRUE(ConfiancaDoClaude::confiar(QStringLiteral("/p/a")));

    const QFileInfo link(home.file(QStringLiteral(".claude.json")));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(QFileInfo(target).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(
        object(QStringLiteral("dotfiles/claude.json"))[QLatin1String("projects")].isObject());
}

TEST_F(ConfiancaDoClaudeTest, FirstRunScreensAreDismissedOnceKeepingTheTheme)
{
    home.write(QStringLiteral(".claude.json"), R"({"theme": 3, "k": "/a/b"})");

    ConfiancaDoClaude::dispensarPrimeiraVez();

    EXPECT_EQ(object(QStringLiteral(".claude.json")),
              (QJsonObject{{QStringLiteral("theme"), 3},
                           {QStringLiteral("k"), QStringLiteral("/a/b")},
                           {QStringLiteral("hasCompletedOnboarding"), true}}));
    EXPECT_FALSE(home.read(QStringLiteral(".claude.json")).contains("\\/"));
    // No ~/.claude folder: it is made with a settings file of just the two keys.
    EXPECT_EQ(object(QStringLiteral(".claude/settings.json")),
              (QJsonObject{{QStringLiteral("skipDangerousModePermissionPrompt"), true},
                           {QStringLiteral("tui"), QStringLiteral("fullscreen")}}));
    QByteArray text = log();
    EXPECT_TRUE(text.contains("claude: boas-vindas da primeira vez dispensadas no ~/.claude.json"));
    EXPECT_TRUE(text.contains(
        "claude: aviso do modo sem permissões dispensado no ~/.claude/settings.json"));

    // Done already: nothing is written again.
    const qsizetype before = text.size();
    ConfiancaDoClaude::dispensarPrimeiraVez();
    EXPECT_EQ(log().size(), before);
}

TEST_F(ConfiancaDoClaudeTest, SettingsWithoutTuiAreCompletedAndDamagedOnesLeftAlone)
{
    home.write(QStringLiteral(".claude/settings.json"),
               R"({"skipDangerousModePermissionPrompt": true, "model": "opus"})");
    ConfiancaDoClaude::dispensarPrimeiraVez();
    EXPECT_EQ(object(QStringLiteral(".claude/settings.json")),
              (QJsonObject{{QStringLiteral("skipDangerousModePermissionPrompt"), true},
                           {QStringLiteral("model"), QStringLiteral("opus")},
                           {QStringLiteral("tui"), QStringLiteral("fullscreen")}}));

    const QByteArray damaged = "{\"model\": \"opus\",";
    home.write(QStringLiteral(".claude/settings.json"), damaged);
    ConfiancaDoClaude::dispensarPrimeiraVez();
    EXPECT_EQ(home.read(QStringLiteral(".claude/settings.json")), damaged);
    // A missing ~/.claude.json is not created.
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral(".claude.json"))));
}
