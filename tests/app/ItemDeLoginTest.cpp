#include "app/ItemDeLogin.h"

#include <gtest/gtest.h>

#include <QFile>

#include "base/config/Log.h"
#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

class ItemDeLoginTest : public HomeTest
{
protected:
    ItemDeLogin item(const QString &executavel)
    {
        return ItemDeLogin({{}, executavel, [this](const QString &m, const QString &i) {
                                alertas << m + u'|' + i;
                            }});
    }

    QString entrada() const
    {
        return QString::fromUtf8(home.read(QStringLiteral(".config/autostart/quenvar.desktop")));
    }

    QString log()
    {
        Log::flush();
        return QString::fromUtf8(home.read(QStringLiteral(".quenvar/quenvar.log")));
    }

    QStringList alertas;
};

} // namespace

TEST_F(ItemDeLoginTest, AFirstStartOfAnInstalledCopyRemembersItsPathAndWritesTheEntry)
{
    item(QStringLiteral("/usr/bin/quenvar")).reconciliar(true);
    EXPECT_EQ(UserDefaults::string(QStringLiteral("caminhoDoItemDeLogin")),
              QStringLiteral("/usr/bin/quenvar"));
    EXPECT_TRUE(entrada().contains("\nExec=/usr/bin/quenvar\n")) << entrada().toStdString();
    EXPECT_TRUE(log().contains("abertura no login: ativada"));
    EXPECT_FALSE(log().contains("registrada de novo"));
    EXPECT_TRUE(item(QStringLiteral("/usr/bin/quenvar")).ligado());
}

TEST_F(ItemDeLoginTest, AMovedInstalledCopyIsRegisteredAgainWithThePreviousPathLogged)
{
    item(QStringLiteral("/opt/tarvix/bin/quenvar")).reconciliar(true);
    item(QStringLiteral("/usr/local/bin/quenvar")).reconciliar(true);
    EXPECT_TRUE(log().contains("abertura no login: registrada de novo em /usr/local/bin/quenvar "
                               "(antes: /opt/tarvix/bin/quenvar)"));
    EXPECT_TRUE(entrada().contains("\nExec=/usr/local/bin/quenvar\n"));
    EXPECT_EQ(log().count("abertura no login: ativada"), 1);
}

TEST_F(ItemDeLoginTest, ABuildTreeIsNeverWrittenIntoTheEntryNorRemembered)
{
    const QString arvore = home.file(QStringLiteral("src/quenvar/build/src/app/quenvar"));
    item(arvore).reconciliar(true);
    EXPECT_FALSE(UserDefaults::contains(QStringLiteral("caminhoDoItemDeLogin")));
    EXPECT_TRUE(entrada().contains("\nExec=quenvar\n")) << entrada().toStdString();
    EXPECT_FALSE(entrada().contains(arvore));
    for (const char *caminho : {"/usr/bin/quenvar", "/usr/local/bin/quenvar", "/opt/q/quenvar"})
        EXPECT_TRUE(ItemDeLogin::instalado(QString::fromUtf8(caminho))) << caminho;
    EXPECT_TRUE(ItemDeLogin::instalado(home.file(QStringLiteral(".local/bin/quenvar"))));
    EXPECT_FALSE(ItemDeLogin::instalado(QStringLiteral("/usrx/bin/quenvar")));
    EXPECT_FALSE(ItemDeLogin::instalado(QStringLiteral("/usr/../home/me/build/quenvar")));
}

TEST_F(ItemDeLoginTest, TheSettingOffRemovesAnEntryTurnedOnByHandAndAHiddenEntryIsOff)
{
    home.write(QStringLiteral(".config/autostart/quenvar.desktop"),
               "[Desktop Entry]\nType=Application\nExec=quenvar\n");
    item(QStringLiteral("/usr/bin/quenvar")).reconciliar(false);
    EXPECT_FALSE(QFile::exists(home.file(QStringLiteral(".config/autostart/quenvar.desktop"))));
    EXPECT_TRUE(log().contains("abertura no login: desativada"));

    home.write(QStringLiteral(".config/autostart/quenvar.desktop"),
               "[Desktop Entry]\nExec=quenvar\nHidden=true\n");
    EXPECT_FALSE(item(QStringLiteral("/usr/bin/quenvar")).ligado());
    home.write(QStringLiteral(".config/autostart/quenvar.desktop"),
               "[Desktop Entry]\nExec=quenvar\nX-GNOME-Autostart-enabled=false\n");
    EXPECT_FALSE(item(QStringLiteral("/usr/bin/quenvar")).ligado());
}

TEST_F(ItemDeLoginTest, AnEntryThatCannotBeWrittenIsLoggedAndShownOnce)
{
    // A file where the folder should be.
    home.write(QStringLiteral(".config/autostart"), "not a folder");
    item(QStringLiteral("/usr/bin/quenvar")).applyLoginItem(true);
    EXPECT_TRUE(log().contains("falha na abertura no login: "));
    ASSERT_EQ(alertas.size(), 1);
    EXPECT_TRUE(
        alertas.first().startsWith(QStringLiteral("Não consegui alterar a abertura no login|")));
    EXPECT_TRUE(alertas.first().endsWith(QStringLiteral(
        "\n\nDá para ajustar à mão em Ajustes › Geral › Itens de Início de Sessão.")));
}
