#include "inbox/settings/AppSettings.h"

#include <QLocale>
#include <QSignalSpy>
#include <QUrl>

#include "base/core/PonteDoInbox.h"
#include "support/TestHome.h"

class AppSettingsTest : public HomeTest
{
protected:
    ~AppSettingsTest() override { AppSettings::redefinirParaTeste(); }

    static QString guardado(const AppSettings &a, const char *chave)
    {
        return a.defaults().texto(QString::fromLatin1(chave)).value_or(QStringLiteral("<ausente>"));
    }
};

TEST_F(AppSettingsTest, AFirstLaunchGivesTheDefaultsAndWritesNothing)
{
    const AppSettings a(PreferenciasDoInbox::padrao());
    for (const QString &endereco : {a.apiUrl(), a.quenvarUrl()}) {
        EXPECT_EQ(QUrl(endereco).scheme(), QStringLiteral("https")) << endereco.toStdString();
        EXPECT_FALSE(QUrl(endereco).host().isEmpty());
    }
    EXPECT_EQ(QUrl(a.apiUrl()).path(), QStringLiteral("/inbox"));
    EXPECT_EQ(QUrl(a.quenvarUrl()).path(), QStringLiteral("/quenvar"));
    EXPECT_TRUE(a.token().isEmpty());
    EXPECT_TRUE(a.quenvarToken().isEmpty());
    EXPECT_FALSE(a.configured());
    EXPECT_EQ(a.folderPath(), home.path() + QStringLiteral("/Sync/tvx/Tarvix/Inbox"));
    for (const char *chave : {"apiUrl", "token", "quenvarUrl", "quenvarToken", "folderPath"})
        EXPECT_FALSE(a.defaults().contem(QString::fromLatin1(chave))) << chave;
}

TEST_F(AppSettingsTest, AssignmentsAreStoredTrimmedOfSpacesAndTabsWhileMemoryKeepsThem)
{
    AppSettings a(PreferenciasDoInbox::padrao());
    QSignalSpy mudancas(&a, &AppSettings::mudou);
    a.setToken(QStringLiteral(" abc "));
    a.setQuenvarToken(QStringLiteral("\tq\n "));
    a.setApiUrl(QStringLiteral("https://meu/inbox\t"));
    a.setFolderPath(QStringLiteral("/pasta com espaço  "));
    EXPECT_EQ(mudancas.count(), 4);
    EXPECT_EQ(a.token(), QStringLiteral(" abc "));
    EXPECT_TRUE(a.configured());
    EXPECT_EQ(guardado(a, "token"), QStringLiteral("abc"));
    EXPECT_EQ(guardado(a, "quenvarToken"), QStringLiteral("q\n"));
    EXPECT_EQ(guardado(a, "apiUrl"), QStringLiteral("https://meu/inbox"));
    EXPECT_EQ(guardado(a, "folderPath"), QStringLiteral("/pasta com espaço  "));

    // The next launch reads the stored copies.
    const AppSettings depois(PreferenciasDoInbox::padrao());
    EXPECT_EQ(depois.token(), QStringLiteral("abc"));
    EXPECT_EQ(depois.quenvarToken(), QStringLiteral("q\n"));
    EXPECT_EQ(depois.folderPath(), QStringLiteral("/pasta com espaço  "));

    a.setToken(QStringLiteral(" abc "));
    EXPECT_EQ(mudancas.count(), 4);
}

TEST_F(AppSettingsTest, AClearedValueStaysEmptyAtTheNextLaunch)
{
    AppSettings a(PreferenciasDoInbox::padrao());
    a.setApiUrl(QString());
    a.setToken(QStringLiteral("  "));
    EXPECT_TRUE(a.configured());
    const AppSettings depois(PreferenciasDoInbox::padrao());
    EXPECT_EQ(depois.apiUrl(), QString());
    EXPECT_EQ(depois.token(), QString());
    EXPECT_FALSE(depois.configured());
    EXPECT_EQ(depois.quenvarUrl(), AppSettings::quenvarUrlPadrao());
}

TEST_F(AppSettingsTest, TheSettingsWindowReachesTheSharedModelThroughTheBridge)
{
    EXPECT_EQ(PonteDoInbox::ajuste(PonteDoInbox::Ajuste::folderPath), QString());
    AppSettings::instalarNaPonte();
    EXPECT_EQ(PonteDoInbox::ajuste(PonteDoInbox::Ajuste::folderPath),
              AppSettings::folderPathPadrao());
    PonteDoInbox::definirAjuste(PonteDoInbox::Ajuste::token, QStringLiteral("t "));
    PonteDoInbox::definirAjuste(PonteDoInbox::Ajuste::quenvarUrl, QStringLiteral("https://q"));
    EXPECT_EQ(AppSettings::shared().token(), QStringLiteral("t "));
    EXPECT_EQ(AppSettings::shared().quenvarUrl(), QStringLiteral("https://q"));
    EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("token")), QStringLiteral("t"));
    EXPECT_EQ(PonteDoInbox::ajuste(PonteDoInbox::Ajuste::token), QStringLiteral("t "));
}

TEST(FormatSizeTest, CountsBecomeBytesWholeKilobytesOrMegabytesWithOneDecimalPoint)
{
    const struct
    {
        qint64 bytes;
        const char *texto;
    } casos[] = {{-5, "-5 B"},
                 {0, "0 B"},
                 {1, "1 B"},
                 {1000, "1000 B"},
                 {1023, "1023 B"},
                 {1024, "1 KB"},
                 {2047, "1 KB"},
                 {1048000, "1023 KB"},
                 {1048575, "1023 KB"},
                 {1048576, "1.0 MB"},
                 {1048577, "1.0 MB"},
                 {1572864, "1.5 MB"},
                 {2621440, "2.5 MB"}};
    const QLocale antes;
    for (const QLocale &local :
         {QLocale(QLocale::English), QLocale(QLocale::Portuguese, QLocale::Brazil)}) {
        QLocale::setDefault(local);
        for (const auto &c : casos)
            EXPECT_EQ(formatSize(c.bytes), QString::fromLatin1(c.texto)) << c.bytes;
    }
    QLocale::setDefault(antes);
}
