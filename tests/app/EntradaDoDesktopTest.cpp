#include "app/EntradaDoDesktop.h"

#include <gtest/gtest.h>

#include <QFile>

#include "support/TestHome.h"

class EntradaInstaladaTest : public HomeTest
{
};

TEST(EntradaDoDesktopTest, ExecArgumentsAreQuotedAndEscapedAsTheFormatWants)
{
    const struct
    {
        QString texto, esperado;
    } casos[] = {
        {QStringLiteral("/usr/bin/quenvar"), QStringLiteral("/usr/bin/quenvar")},
        {QStringLiteral("/opt/meu app/quenvar"), QStringLiteral("\"/opt/meu app/quenvar\"")},
        {QStringLiteral("/a$b/q"), QStringLiteral("\"/a\\$b/q\"")},
        {QStringLiteral("/a\"b`c\\d"), QStringLiteral("\"/a\\\"b\\`c\\\\d\"")},
        {QStringLiteral("/100%/q"), QStringLiteral("/100%%/q")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        EXPECT_EQ(EntradaDoDesktop::argumentoDoExec(caso.texto), caso.esperado);
    }
}

TEST_F(EntradaInstaladaTest, TheEntryDeclaresTheThreeSchemesAndIsWrittenOnlyWhenItChanges)
{
    QList<QStringList> registros;
    const auto registrar = [&](const QString &, const QStringList &tipos) { registros << tipos; };
    EXPECT_TRUE(EntradaDoDesktop::instalar(QStringLiteral("/opt/t v/quenvar"), registrar));

    const QString caminho = home.file(QStringLiteral(".local/share/applications/quenvar.desktop"));
    ASSERT_EQ(EntradaDoDesktop::caminho(), caminho);
    const QString texto
        = QString::fromUtf8(home.read(QStringLiteral(".local/share/applications/quenvar.desktop")));
    EXPECT_TRUE(texto.startsWith(QStringLiteral("[Desktop Entry]\nType=Application\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("\nExec=\"/opt/t v/quenvar\" %U\n")));
    EXPECT_TRUE(texto.contains(
        QStringLiteral("MimeType=x-scheme-handler/quenvar;x-scheme-handler/tvxinboxmac;"
                       "x-scheme-handler/com.halvorn.quenvar;\n")));
    ASSERT_EQ(registros.size(), 1);
    EXPECT_EQ(registros.first().size(), 3);

    // The same program again: nothing is written or registered.
    EXPECT_FALSE(EntradaDoDesktop::instalar(QStringLiteral("/opt/t v/quenvar"), registrar));
    EXPECT_EQ(registros.size(), 1);
    // The program moved: the entry follows it.
    EXPECT_TRUE(EntradaDoDesktop::instalar(QStringLiteral("/usr/bin/quenvar"), registrar));
    EXPECT_EQ(registros.size(), 2);
}
