#include "platform/AtalhosDoGnome.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/TestHome.h"

namespace {

const QString kFalso = QStringLiteral(QUENVAR_TEST_FAKES "/gnome/gsettings");
const QString kEsquema = QStringLiteral("org.gnome.settings-daemon.plugins.media-keys");
const QString kPasta
    = QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");

class AtalhosDoGnomeTest : public HomeTest
{
protected:
    // The last value written for the key, as gsettings prints it.
    QString valor(const QString &esquema, const QString &chave) const
    {
        QString ultimo;
        const QString prefixo = esquema + u' ' + chave + u' ';
        for (const QString &linha :
             QString::fromUtf8(home.read(QStringLiteral(".gsettings-falso"))).split(u'\n'))
            if (linha.startsWith(prefixo))
                ultimo = linha.mid(prefixo.size());
        return ultimo;
    }
};

} // namespace

TEST(AtalhosDoGnomeTextoTest, TextsAndListsReadBackAsGVariantWritesThem)
{
    using namespace Platform::AtalhosDoGnome;
    const QString dificil = QStringLiteral("'/meus apps/it's\\quenvar' --ditar");
    EXPECT_EQ(comoTextoDoGVariant(QStringLiteral("quenvar --ditar")),
              QStringLiteral("'quenvar --ditar'"));
    EXPECT_EQ(lerListaDoGVariant(comoTextoDoGVariant(dificil)), QList<QString>{dificil});
    EXPECT_TRUE(lerListaDoGVariant(QStringLiteral("@as []")).isEmpty());
    EXPECT_EQ(lerListaDoGVariant(QStringLiteral("['/a/', \"/b/\"]")),
              (QList<QString>{QStringLiteral("/a/"), QStringLiteral("/b/")}));
}

TEST_F(AtalhosDoGnomeTest, OursAreAddedOnceBesideThePersonsOwnAndARefusalIsTold)
{
    using Platform::AtalhosDoGnome::Atalho;
    home.write(QStringLiteral(".gsettings-falso"),
               (kEsquema + QStringLiteral(" custom-keybindings ['") + kPasta
                + QStringLiteral("custom0/']\n"))
                   .toUtf8());
    const QString comando = QStringLiteral("'/meus apps/quenvar' --ditar");
    const QList<Atalho> atalhos{
        {QStringLiteral("ditar"),
         QStringLiteral("Tarvix: Ditar"),
         comando,
         QStringLiteral("<Super>F11")},
        {QStringLiteral("lancador"),
         QStringLiteral("Tarvix: Lançador"),
         QStringLiteral("quenvar --lancador"),
         QStringLiteral("<Control><Shift>F9")},
    };
    ASSERT_EQ(Platform::AtalhosDoGnome::gravar(atalhos, kFalso), std::nullopt);
    // Twice: nothing is listed twice.
    ASSERT_EQ(Platform::AtalhosDoGnome::gravar(atalhos, kFalso), std::nullopt);
    EXPECT_EQ(Platform::AtalhosDoGnome::lerListaDoGVariant(
                  valor(kEsquema, QStringLiteral("custom-keybindings"))),
              (QList<QString>{kPasta + QStringLiteral("custom0/"),
                              kPasta + QStringLiteral("quenvar-ditar/"),
                              kPasta + QStringLiteral("quenvar-lancador/")}));
    const QString nosso = kEsquema + QStringLiteral(".custom-keybinding:") + kPasta
                          + QStringLiteral("quenvar-ditar/");
    const auto lido = [&](const QString &chave) {
        return Platform::AtalhosDoGnome::lerListaDoGVariant(valor(nosso, chave)).value(0);
    };
    EXPECT_EQ(lido(QStringLiteral("command")), comando);
    EXPECT_EQ(lido(QStringLiteral("binding")), QStringLiteral("<Super>F11"));
    EXPECT_EQ(lido(QStringLiteral("name")), QStringLiteral("Tarvix: Ditar"));

    home.write(QStringLiteral(".gsettings-recusa"), "");
    const std::optional<QString> recusa = Platform::AtalhosDoGnome::gravar(atalhos, kFalso);
    ASSERT_TRUE(recusa.has_value());
    EXPECT_TRUE(recusa->contains(QStringLiteral("not writable"))) << recusa->toStdString();
    EXPECT_TRUE(
        Platform::AtalhosDoGnome::gravar(atalhos, home.file(QStringLiteral("nada"))).has_value());
}

TEST_F(AtalhosDoGnomeTest, OnlyAGnomeSessionIsOfferedThem)
{
    const QByteArray antes = qgetenv("XDG_CURRENT_DESKTOP");
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    EXPECT_FALSE(Platform::AtalhosDoGnome::disponivel(kFalso));
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    EXPECT_TRUE(Platform::AtalhosDoGnome::disponivel(kFalso));
    EXPECT_FALSE(Platform::AtalhosDoGnome::disponivel(home.file(QStringLiteral("nada"))));
    if (antes.isNull())
        qunsetenv("XDG_CURRENT_DESKTOP");
    else
        qputenv("XDG_CURRENT_DESKTOP", antes);
}
