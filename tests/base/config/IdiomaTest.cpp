#include "base/config/Idioma.h"

#include <sys/stat.h>

#include <QFile>

#include "platform/UserDefaults.h"
#include "support/TestHome.h"

class IdiomaTest : public HomeTest
{
protected:
    std::optional<QStringList> languages() const { return UserDefaults::stringList(QStringLiteral("AppleLanguages")); }
};

TEST_F(IdiomaTest, FreshInstallationFollowsTheSystem)
{
    UserDefaults::setStringList(QStringLiteral("AppleLanguages"), {QStringLiteral("en")});
    Idioma::aplicar();
    EXPECT_EQ(UserDefaults::string(QStringLiteral("idiomaDaInterface")), QStringLiteral("sistema"));
    EXPECT_EQ(Idioma::atual(), Idioma::sistema);
    EXPECT_FALSE(languages().has_value());
}

TEST_F(IdiomaTest, InstallationThatPredatesTheChoiceStaysEnglish)
{
    home.write(QStringLiteral(".quenvar/config.json"), "{}");
    Idioma::aplicar();
    EXPECT_FALSE(UserDefaults::string(QStringLiteral("idiomaDaInterface")).has_value());
    EXPECT_EQ(Idioma::atual(), Idioma::ingles);
    EXPECT_EQ(languages(), QStringList{QStringLiteral("en")});
}

TEST_F(IdiomaTest, StoredChoiceBecomesTheLanguageList)
{
    struct Case
    {
        const char *stored;
        Idioma::Caso caso;
        std::optional<QStringList> list;
    } cases[] = {
        {"pt-BR", Idioma::portugues, QStringList{"pt-BR"}},
        {"en", Idioma::ingles, QStringList{"en"}},
        {"klingon", Idioma::ingles, QStringList{"en"}},
        {"sistema", Idioma::sistema, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        UserDefaults::setString(QStringLiteral("idiomaDaInterface"), QString::fromUtf8(c.stored));
        Idioma::aplicar();
        EXPECT_EQ(Idioma::atual(), c.caso);
        EXPECT_EQ(languages(), c.list);
    }
    Idioma::setAtual(Idioma::sistema);
    EXPECT_FALSE(languages().has_value());
    Idioma::setAtual(Idioma::portugues);
    EXPECT_EQ(languages(), QStringList{QStringLiteral("pt-BR")});
}

// Every launch applies the language; once the list is in place the preferences file is
// left as it is (a write puts a new file in its place).
TEST_F(IdiomaTest, ALanguageListAlreadyInPlaceIsNotWrittenAgain)
{
    const auto inode = [] {
        struct stat st = {};
        if (::stat(QFile::encodeName(UserDefaults::filePath()).constData(), &st) != 0)
            return ino_t(0);
        return st.st_ino;
    };
    for (const char *escolha : {"pt-BR", "sistema"}) {
        SCOPED_TRACE(escolha);
        UserDefaults::setString(QStringLiteral("idiomaDaInterface"), QString::fromUtf8(escolha));
        Idioma::aplicar();
        const ino_t antes = inode();
        ASSERT_NE(antes, ino_t(0));
        Idioma::aplicar();
        EXPECT_EQ(inode(), antes);
    }
    EXPECT_FALSE(languages().has_value());
}

TEST_F(IdiomaTest, InterfaceLocaleFollowsTheFirstLocalisation)
{
    struct Case
    {
        QStringList localisations;
        QString locale;
    } cases[] = {
        {{"pt-BR"}, "pt_BR"},
        {{"pt-PT"}, "pt_BR"},
        {{"en"}, "en_US"},
        {{"de"}, "en_US"},
        {{}, "en_US"},
    };
    for (const Case &c : cases) {
        Idioma::definirLocalizacoesPreferidas(c.localisations);
        EXPECT_EQ(Idioma::localeDaInterface().name(), c.locale);
    }
}
