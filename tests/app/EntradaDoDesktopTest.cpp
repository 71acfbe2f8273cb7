#include "app/EntradaDoDesktop.h"

#include <gtest/gtest.h>

#include <QFile>

#include "app/ModosDaLinhaDeComando.h"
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

namespace {

// A copy installed under `prefixo` (relative to the home folder), with its own entry; its
// executable's path.
QString copiaInstalada(const TestHome &home, const QString &prefixo)
{
    home.write(prefixo + QStringLiteral("/share/applications/")
                   + EntradaDoDesktop::nomeDaEntradaInstalada(),
               "[Desktop Entry]\nType=Application\nName=Tarvix\nExec=quenvar %U\n");
    return home.makeExecutable(prefixo + QStringLiteral("/bin/quenvar"));
}

} // namespace

TEST_F(EntradaInstaladaTest, AnInstalledCopyWhoseEntryTheDesktopReadsWritesNoneAndRemovesOnlyItsOwn)
{
    QList<QPair<QString, QStringList>> registros;
    const auto registrar = [&](const QString &arquivo, const QStringList &tipos) {
        registros.append({arquivo, tipos});
    };
    const QString local = EntradaDoDesktop::caminho();

    // Under a prefix the desktop does not read, the installed entry serves nobody.
    const QString emOpt = copiaInstalada(home, QStringLiteral("opt/tarvix"));
    EXPECT_EQ(EntradaDoDesktop::daCopiaInstalada(emOpt), QString());
    EXPECT_TRUE(EntradaDoDesktop::instalar(emOpt, registrar));
    EXPECT_TRUE(QFile::exists(local));

    // Installed under ~/.local, whose share folder is XDG_DATA_HOME: its entry is in the menu.
    const QString emCasa = copiaInstalada(home, QStringLiteral(".local"));
    const QString instalada = home.file(QStringLiteral(".local/share/applications/")
                                        + EntradaDoDesktop::nomeDaEntradaInstalada());
    EXPECT_EQ(EntradaDoDesktop::daCopiaInstalada(emCasa), instalada);

    // A file the person wrote stays as it is, whatever it says, and is not written over by
    // a copy that writes its own either.
    const QByteArray propria = "[Desktop Entry]\nType=Application\nName=Tarvix\n"
                               "Exec=/home/eu/quenvar %U\nX-Quenvar=true\n"
                               "[Outro]\nX-Quenvar-Gerada=true\n";
    home.write(QStringLiteral(".local/share/applications/quenvar.desktop"), propria);
    registros.clear();
    EXPECT_FALSE(EntradaDoDesktop::instalar(emCasa, registrar));
    EXPECT_FALSE(EntradaDoDesktop::instalar(emOpt, registrar));
    EXPECT_EQ(home.read(QStringLiteral(".local/share/applications/quenvar.desktop")), propria);
    EXPECT_TRUE(registros.isEmpty());

    // What a copy wrote goes, whichever folder it ran from and whatever was added to it, and
    // so does what copies wrote before the mark: the installed entry takes the schemes over.
    // (Those wrote the main group only, up to where the mark and the actions now go.)
    QByteArray antiga = EntradaDoDesktop::conteudo(QStringLiteral("/w/build/src/app/quenvar"));
    antiga.truncate(antiga.indexOf("X-Quenvar-Gerada=true\n"));
    const QList<QByteArray> escritas{
        EntradaDoDesktop::conteudo(emCasa),
        EntradaDoDesktop::conteudo(QStringLiteral("/w/t v/build/src/app/quenvar")) + "X-Meu=1\n",
        antiga,
    };
    for (const QByteArray &escrita : escritas) {
        SCOPED_TRACE(escrita.toStdString());
        EXPECT_TRUE(EntradaDoDesktop::escritaPeloAplicativo(escrita));
        home.write(QStringLiteral(".local/share/applications/quenvar.desktop"), escrita);
        registros.clear();
        EXPECT_FALSE(EntradaDoDesktop::instalar(emCasa, registrar));
        EXPECT_FALSE(QFile::exists(local));
        ASSERT_EQ(registros.size(), 1);
        EXPECT_EQ(registros.first().first, instalada);
        EXPECT_EQ(registros.first().second.size(), 3);
    }
    // The text before the mark with anything changed is the person's.
    EXPECT_FALSE(EntradaDoDesktop::escritaPeloAplicativo(antiga + "X-Meu=1\n"));
    EXPECT_FALSE(EntradaDoDesktop::escritaPeloAplicativo(
        QByteArray(antiga).replace("Name=Tarvix", "Name=Meu Tarvix")));

    // Nothing left to do on the next start.
    EXPECT_FALSE(EntradaDoDesktop::instalar(emCasa, registrar));
    EXPECT_FALSE(QFile::exists(local));
    EXPECT_EQ(registros.size(), 1);
}

TEST(EntradaDoDesktopTest, TheInstalledEntryDeclaresTheSchemesTheStartUpEntryDeclares)
{
    QFile arquivo(QStringLiteral(QUENVAR_SOURCE_DIR "/../resources/desktop/")
                  + EntradaDoDesktop::nomeDaEntradaInstalada());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
    const auto linhaDe = [](const QByteArray &texto, const QByteArray &chave) {
        for (const QByteArray &linha : texto.split('\n'))
            if (linha.startsWith(chave + '='))
                return linha;
        return QByteArray();
    };
    const QByteArray instalada = arquivo.readAll();
    const QByteArray daPartida = EntradaDoDesktop::conteudo(QStringLiteral("/usr/bin/quenvar"));
    EXPECT_FALSE(linhaDe(instalada, "MimeType").isEmpty());
    EXPECT_EQ(linhaDe(instalada, "MimeType"), linhaDe(daPartida, "MimeType"));
    EXPECT_EQ(linhaDe(instalada, "Name"), linhaDe(daPartida, "Name"));
    EXPECT_EQ(linhaDe(instalada, "Exec"), QByteArray("Exec=quenvar %U"));
    // The same actions, each a flag the command line takes.
    EXPECT_FALSE(linhaDe(instalada, "Actions").isEmpty());
    EXPECT_EQ(linhaDe(instalada, "Actions"), linhaDe(daPartida, "Actions"));
    for (const QByteArray &acao : linhaDe(daPartida, "Actions").mid(8).split(';')) {
        if (acao.isEmpty())
            continue;
        SCOPED_TRACE(acao.toStdString());
        const QByteArray secao = "[Desktop Action " + acao + "]\n";
        for (const QByteArray &texto : {instalada, daPartida}) {
            const qsizetype inicio = texto.indexOf(secao);
            ASSERT_GE(inicio, 0);
            const QByteArray exec = linhaDe(texto.mid(inicio + secao.size()), "Exec");
            EXPECT_TRUE(exec.endsWith(" --" + acao)) << exec.toStdString();
        }
        const PedidoDaLinha pedido = ModosDaLinhaDeComando::analisar(
            {QStringLiteral("quenvar"), QStringLiteral("--") + QString::fromUtf8(acao)});
        EXPECT_EQ(pedido.tipo, PedidoDaLinha::Tipo::iniciar);
        EXPECT_EQ(pedido.acao, QString::fromUtf8(acao));
    }
}
