#include "inbox/settings/PreferenciasDoInbox.h"

#include <sys/stat.h>

#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include "inbox/capture/CaptureState.h"
#include "inbox/settings/AppSettings.h"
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

TEST_F(PreferenciasDoInboxTest, ASuiteThatIsThereButDoesNotReadIsKeptByEveryWriter)
{
    struct Conteudo
    {
        const char *nome;
        QByteArray bytes; // empty: a folder stands where the suite's file should be
    };
    const QList<Conteudo> conteudos = {
        {"a section never closed", "[General\ntoken=segredo\ndraft.active=true\n"},
        {"a folder", {}},
    };
    struct Via
    {
        const char *nome;
        std::function<void()> gravar;
    };
    const QList<Via> vias = {
        {"a setting", [] { AppSettings::shared().definir(AppSettings::Campo::token, "novo"); }},
        {"the draft saved",
         [] {
             CaptureState &e = CaptureState::shared();
             e.choose(CaptureMode::inbox);
             e.title = QStringLiteral("rascunho");
             e.saveDraft();
         }},
        {"the draft cleared", [] { CaptureState::shared().reset(); }},
    };
    const QString suite = PreferenciasDoInbox::arquivoDaSuite();
    QList<UserDefaults::Falha> ouvidas;
    UserDefaults::aoRecusar = [&ouvidas](const UserDefaults::Falha &f) { ouvidas.append(f); };
    for (const Conteudo &c : conteudos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(suite);
        QDir(suite).removeRecursively();
        if (c.bytes.isEmpty())
            ASSERT_TRUE(QDir().mkpath(suite));
        else
            home.write(QStringLiteral(".config/quenvar/br.com.halvorn.tvxinbox.mac.ini"), c.bytes);
        // The suite stays the store: no other file takes its settings.
        EXPECT_EQ(PreferenciasDoInbox::padrao().arquivo(), suite);
        for (const Via &via : vias) {
            SCOPED_TRACE(via.nome);
            AppSettings::redefinirParaTeste();
            CaptureState::redefinirParaTeste();
            ouvidas.clear();
            via.gravar();
            ASSERT_FALSE(ouvidas.isEmpty());
            EXPECT_EQ(ouvidas.first().arquivo, suite);
            if (c.bytes.isEmpty())
                EXPECT_TRUE(QFileInfo(suite).isDir());
            else
                EXPECT_EQ(home.read(QStringLiteral(".config/quenvar/br.com.halvorn.tvxinbox.mac.ini")),
                          c.bytes);
            EXPECT_FALSE(QFileInfo::exists(UserDefaults::filePath()));
        }
    }
    UserDefaults::aoRecusar = nullptr;
    AppSettings::redefinirParaTeste();
    CaptureState::redefinirParaTeste();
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
