#include "base/config/Idioma.h"

#include "support/TestHome.h"
#include "platform/UserDefaults.h"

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
