#include "platform/DesktopOpener.h"

#include <gtest/gtest.h>

#include <QDir>

#include "support/TestHome.h"

namespace {

class Gravador final : public DesktopOpener::Backend
{
public:
    QList<QUrl> abertos;
    QStringList mostrados;
    QStringList comManipulador;

    bool openUrl(const QUrl &url) override
    {
        abertos.append(url);
        return true;
    }
    bool showInFileManager(const QString &path) override
    {
        mostrados.append(path);
        return true;
    }
    bool hasSchemeHandler(const QString &scheme) override
    {
        return comManipulador.contains(scheme);
    }
};

using Outcome = DesktopOpener::Outcome;

class DesktopOpenerHome : public HomeTest
{
};

} // namespace

TEST(DesktopOpener, EnderecosVaoAoManipuladorDoDesktop)
{
    Gravador g;
    g.comManipulador = {"obsidian"};
    struct Caso
    {
        const char *endereco;
        Outcome esperado;
    };
    const Caso casos[] = {
        {"https://exemplo.com/a?b=1", Outcome::opened},
        {"http://localhost:8765/", Outcome::opened},
        {"mailto:a@b.c", Outcome::opened},
        {"quenvar://thread/abc", Outcome::opened},
        {"obsidian://open?vault=v", Outcome::opened},
        {"javascript:alert(1)", Outcome::refused},
        {"ssh://host", Outcome::refused},
        {"sem-esquema", Outcome::refused},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.endereco);
        g.abertos.clear();
        const QUrl url = DesktopOpener::fromText(c.endereco);
        EXPECT_EQ(DesktopOpener::open(url, g), c.esperado);
        EXPECT_EQ(g.abertos, c.esperado == Outcome::opened ? QList<QUrl>{url} : QList<QUrl>{});
    }
    EXPECT_TRUE(g.mostrados.isEmpty());
}

TEST_F(DesktopOpenerHome, ArquivosQueRodamSoSaoMostrados)
{
    Gravador g;
    home.write("notas.txt", "texto");
    // Settings files: the MIME database files JSON under JavaScript, which is not a program.
    home.write("config.json", "{\"vimMode\": true}\n");
    home.write("semx.sh", "#!/bin/sh\necho oi\n");
    home.write("app.desktop", "[Desktop Entry]\nType=Application\nExec=xterm\n");
    home.write("ferramenta.py", "print(1)\n");
    const QString programa = home.makeExecutable("bin/programa");
    QDir(home.path()).mkpath("pasta");

    EXPECT_EQ(DesktopOpener::open(DesktopOpener::fromText(home.file("notas.txt")), g),
              Outcome::opened);
    EXPECT_EQ(DesktopOpener::open(DesktopOpener::fromText("~/pasta"), g), Outcome::opened);
    EXPECT_EQ(DesktopOpener::open(QUrl::fromLocalFile(home.file("config.json")), g),
              Outcome::opened);
    EXPECT_EQ(g.abertos,
              (QList<QUrl>{QUrl::fromLocalFile(home.file("notas.txt")),
                           QUrl::fromLocalFile(home.file("pasta")),
                           QUrl::fromLocalFile(home.file("config.json"))}));

    for (const QString &rodavel :
         {home.file("semx.sh"), home.file("app.desktop"), home.file("ferramenta.py"), programa}) {
        SCOPED_TRACE(rodavel.toStdString());
        EXPECT_EQ(DesktopOpener::open(QUrl::fromLocalFile(rodavel), g), Outcome::revealed);
        EXPECT_EQ(g.mostrados.last(), rodavel);
    }
    EXPECT_EQ(g.abertos.size(), 3);

    EXPECT_EQ(DesktopOpener::open(QUrl::fromLocalFile(home.file("falta.txt")), g), Outcome::failed);
}

TEST_F(DesktopOpenerHome, ManipuladoresDeEsquemaDoDesktop)
{
    const QString config = home.file(".config");
    const QString dados = home.file(".local/share");
    home.write(".config/mimeapps.list",
               "[Removed Associations]\nx-scheme-handler/tirado=a.desktop;\n"
               "[Default Applications]\nx-scheme-handler/obsidian=obsidian.desktop\n");
    home.write(".local/share/applications/zotero.desktop",
               "[Desktop Entry]\nName=Z\nMimeType=text/plain;x-scheme-handler/zotero;\n");
    home.write(".local/share/applications/mimeinfo.cache",
               "[MIME Cache]\nx-scheme-handler/cacheado=c.desktop;\n");

    for (const char *tem : {"obsidian", "Zotero", "cacheado"})
        EXPECT_TRUE(DesktopOpener::schemeHandlerListed(tem, {config}, {dados})) << tem;
    for (const char *nao : {"tirado", "ssh", "x-scheme-handler"})
        EXPECT_FALSE(DesktopOpener::schemeHandlerListed(nao, {config}, {dados})) << nao;
}
