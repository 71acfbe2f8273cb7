#include "inbox/settings/PreferenciasDoInbox.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>

#include "platform/UserDefaults.h"
#include "support/TestHome.h"

namespace {

int modoDoArquivoDoInbox(const QString &caminho)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(caminho).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

} // namespace

class PreferenciasDoInboxTest : public HomeTest
{
};

TEST_F(PreferenciasDoInboxTest, TheSuiteIsAnOwnerOnlyFileBesideTheUserDefaults)
{
    const QString suite
        = home.file(QStringLiteral(".config/quenvar/br.com.halvorn.tvxinbox.mac.ini"));
    EXPECT_EQ(PreferenciasDoInbox::arquivoDaSuite(), suite);
    PreferenciasDoInbox p = PreferenciasDoInbox::padrao();
    EXPECT_EQ(p.arquivo(), suite);
    p.definir(QStringLiteral("token"), QStringLiteral("segredo"));
    EXPECT_EQ(modoDoArquivoDoInbox(suite), 0600);
    EXPECT_EQ(modoDoArquivoDoInbox(home.file(QStringLiteral(".config/quenvar"))), 0700);
    EXPECT_EQ(PreferenciasDoInbox::padrao().texto(QStringLiteral("token")),
              QStringLiteral("segredo"));
}

TEST_F(PreferenciasDoInboxTest, AnExistingSuiteReadableByOthersIsTightened)
{
    home.write(QStringLiteral(".config/quenvar/br.com.halvorn.tvxinbox.mac.ini"),
               "[General]\ntoken=antigo\n");
    const QString suite = PreferenciasDoInbox::arquivoDaSuite();
    ASSERT_EQ(::chmod(QFile::encodeName(suite).constData(), 0644), 0);
    const PreferenciasDoInbox p = PreferenciasDoInbox::padrao();
    EXPECT_EQ(modoDoArquivoDoInbox(suite), 0600);
    EXPECT_EQ(p.texto(QStringLiteral("token")), QStringLiteral("antigo"));
}

TEST_F(PreferenciasDoInboxTest, UserDefaultsFileStandsInWhenTheSuiteCannotBeWritten)
{
    // A folder where the suite's file should be.
    ASSERT_TRUE(QDir().mkpath(PreferenciasDoInbox::arquivoDaSuite()));
    PreferenciasDoInbox p = PreferenciasDoInbox::padrao();
    EXPECT_EQ(p.arquivo(), UserDefaults::filePath());
    p.definir(QStringLiteral("apiUrl"), QStringLiteral("https://x"));
    EXPECT_EQ(UserDefaults::string(QStringLiteral("apiUrl")), QStringLiteral("https://x"));
    EXPECT_EQ(modoDoArquivoDoInbox(UserDefaults::filePath()), 0600);
}

TEST_F(PreferenciasDoInboxTest, TypedReadsTakeTheValuesAsWrittenAndAsALaterLaunchReadsThem)
{
    PreferenciasDoInbox p = PreferenciasDoInbox::padrao();
    p.definir(QStringLiteral("draft.title"), QStringLiteral(" a, b "));
    p.definir(QStringLiteral("draft.flag"), true);
    p.definir(QStringLiteral("draft.tags"),
              QStringList{QStringLiteral("x"), QStringLiteral("y, z")});
    p.definir(QStringLiteral("dictationSent"), QByteArray("\x00\x01z", 3));
    p.definir(QStringLiteral("draft.mapa"),
              QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}});
    EXPECT_EQ(p.texto(QStringLiteral("draft.title")), QStringLiteral(" a, b "));
    EXPECT_EQ(p.booleano(QStringLiteral("draft.flag")), true);
    EXPECT_EQ(p.textos(QStringLiteral("draft.tags")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y, z")}));
    EXPECT_EQ(p.bytes(QStringLiteral("dictationSent")), QByteArray("\x00\x01z", 3));
    EXPECT_EQ(p.mapa(QStringLiteral("draft.mapa")),
              (QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}));

    // What another launch finds in the file: Booleans and short lists come back as text.
    home.write(QStringLiteral("outra.ini"),
               "[General]\nflag=false\none=x\nempty=@Invalid()\nn=1\ns=texto\n");
    const PreferenciasDoInbox lida(home.file(QStringLiteral("outra.ini")));
    EXPECT_EQ(lida.booleano(QStringLiteral("flag")), false);
    EXPECT_EQ(lida.booleano(QStringLiteral("n")), true);
    EXPECT_EQ(lida.textos(QStringLiteral("one")), QStringList{QStringLiteral("x")});
    EXPECT_EQ(lida.textos(QStringLiteral("empty")), QStringList{});
    EXPECT_FALSE(lida.texto(QStringLiteral("empty")).has_value());
    EXPECT_FALSE(lida.booleano(QStringLiteral("s")).has_value());
    EXPECT_FALSE(lida.bytes(QStringLiteral("s")).has_value());
    EXPECT_FALSE(lida.mapa(QStringLiteral("s")).has_value());
    EXPECT_FALSE(lida.textos(QStringLiteral("ausente")).has_value());
    EXPECT_FALSE(lida.texto(QStringLiteral("ausente")).has_value());

    p.remover(QStringLiteral("draft.flag"));
    EXPECT_FALSE(p.contem(QStringLiteral("draft.flag")));
    EXPECT_TRUE(p.contem(QStringLiteral("draft.tags")));
}
