#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "support/TestHome.h"

class UserDefaultsTest : public HomeTest
{
};

TEST_F(UserDefaultsTest, ValuesLiveUnderTheConfigHomeAndSurviveReopening)
{
    EXPECT_EQ(UserDefaults::filePath(),
              home.file(QStringLiteral(".config/quenvar/preferencias.ini")));
    EXPECT_FALSE(UserDefaults::string(QStringLiteral("ordemDaData")).has_value());
    UserDefaults::setString(QStringLiteral("ordemDaData"), QStringLiteral("mes-dia"));
    UserDefaults::setStringList(QStringLiteral("AppleLanguages"), {QStringLiteral("pt-BR")});
    EXPECT_TRUE(QFileInfo::exists(UserDefaults::filePath()));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("ordemDaData")), QStringLiteral("mes-dia"));
    EXPECT_EQ(UserDefaults::stringList(QStringLiteral("AppleLanguages")),
              QStringList{QStringLiteral("pt-BR")});
    UserDefaults::remove(QStringLiteral("AppleLanguages"));
    EXPECT_FALSE(UserDefaults::stringList(QStringLiteral("AppleLanguages")).has_value());
}

TEST_F(UserDefaultsTest, AValueStoredWithoutWaitingReadsAtOnceAndReachesItsFile)
{
    const QString arquivo = UserDefaults::filePath();
    UserDefaults::setString(QStringLiteral("outra"), QStringLiteral("antes"));
    UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QStringLiteral("a"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("selecao")), QStringLiteral("a"));
    UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QStringLiteral("b"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("selecao")), QStringLiteral("b"));
    // A plain writer of the same file meanwhile is not lost.
    {
        QSettings fora(arquivo, QSettings::IniFormat);
        fora.setValue(QStringLiteral("deFora"), QStringLiteral("sim"));
    }
    UserDefaults::esperarGravacoes();
    {
        const QSettings lido(arquivo, QSettings::IniFormat);
        EXPECT_EQ(lido.value(QStringLiteral("selecao")).toString(), QStringLiteral("b"));
        EXPECT_EQ(lido.value(QStringLiteral("outra")).toString(), QStringLiteral("antes"));
        EXPECT_EQ(lido.value(QStringLiteral("deFora")).toString(), QStringLiteral("sim"));
    }
    EXPECT_EQ(QDir(QFileInfo(arquivo).path()).entryList(QDir::Files),
              QStringList{QStringLiteral("preferencias.ini")})
        << "no copy or lock is left behind";

    // An invalid value removes; a value stored with waiting afterwards wins.
    UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QVariant());
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("selecao")));
    UserDefaults::setValueSemEsperar(QStringLiteral("selecao"), QStringLiteral("c"));
    UserDefaults::remove(QStringLiteral("selecao"));
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("selecao")));
    UserDefaults::esperarGravacoes();
    EXPECT_FALSE(QSettings(arquivo, QSettings::IniFormat).contains(QStringLiteral("selecao")));
}
