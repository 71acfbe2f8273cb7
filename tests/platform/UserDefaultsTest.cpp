#include "platform/UserDefaults.h"

#include <QFileInfo>

#include "support/TestHome.h"

class UserDefaultsTest : public HomeTest
{};

TEST_F(UserDefaultsTest, ValuesLiveUnderTheConfigHomeAndSurviveReopening)
{
    EXPECT_EQ(UserDefaults::filePath(), home.file(QStringLiteral(".config/quenvar/preferencias.ini")));
    EXPECT_FALSE(UserDefaults::string(QStringLiteral("ordemDaData")).has_value());
    UserDefaults::setString(QStringLiteral("ordemDaData"), QStringLiteral("mes-dia"));
    UserDefaults::setStringList(QStringLiteral("AppleLanguages"), {QStringLiteral("pt-BR")});
    EXPECT_TRUE(QFileInfo::exists(UserDefaults::filePath()));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ordemDaData")), QStringLiteral("mes-dia"));
    EXPECT_EQ(UserDefaults::stringList(QStringLiteral("AppleLanguages")), QStringList{QStringLiteral("pt-BR")});
    UserDefaults::remove(QStringLiteral("AppleLanguages"));
    EXPECT_FALSE(UserDefaults::stringList(QStringLiteral("AppleLanguages")).has_value());
}
