#include "base/agents/AgenteDoTVX.h"

#include <gtest/gtest.h>

#include <QFile>

#include "base/agents/AgentesComFuncao.h"
#include "base/config/Idioma.h"
#include "support/TestHome.h"

namespace {

using AgenteDoTVXTest = HomeTest;

const char *const kArquivo = ".claude/agents/tarvix.md";

TEST_F(AgenteDoTVXTest, InstallsIntoAMissingFolderChain)
{
    const QString caminho = home.file(kArquivo);
    EXPECT_EQ(AgenteDoTVX::instalar().toStdString(),
              ("agente do TVX: instalado v4 em " + caminho).toStdString());
    const QByteArray escrito = home.read(kArquivo);
    EXPECT_TRUE(escrito.startsWith("---\nname: tarvix\n"));
    EXPECT_FALSE(escrito.endsWith('\n'));
    EXPECT_TRUE(escrito.endsWith("Etiqueta nova só com pedido explícito."));
    EXPECT_TRUE(escrito.contains("\ntvx-versao: 4\n---\n\nVocê é o agente do Tarvix (TVX)."));
    EXPECT_EQ(AgenteDoTVX::versaoInstalada(QString::fromUtf8(escrito)), 4);

    // The installed file is a global role agent like any other.
    const auto globais = AgentesComFuncao::globais();
    ASSERT_EQ(globais.size(), 1);
    EXPECT_EQ(globais[0].nome, "tarvix");
    EXPECT_EQ(globais[0].cabecalho.valor("tvx-versao"), "4");
}

TEST_F(AgenteDoTVXTest, ReplacesOnlyOlderMarkedFiles)
{
    const struct
    {
        QByteArray texto;
        const char *linha; // nullptr: replaced
    } cases[] = {
        {"---\nname: tarvix\ntvx-versao: 3\n---\nvelho", nullptr},
        {"---\ntvx-versao: -1\n---\n", nullptr},
        {"\xff\xfe nem utf-8", nullptr},
        {"---\ntvx-versao: 4\n---\nmeu", "agente do TVX: em dia (v4)"},
        {"---\n\ntvx-versao:  +9\t\n---\n", "agente do TVX: em dia (v9)"},
        {"sem cabeçalho\ntvx-versao: 1", "agente do TVX: é seu (sem tvx-versao), não mexi"},
        {"---\nname: tarvix\n---\ntvx-versao: 1\n",
         "agente do TVX: é seu (sem tvx-versao), não mexi"},
        {"---\ntvx-versao:\n---\n", "agente do TVX: é seu (sem tvx-versao), não mexi"},
        {"---\ntvx-versao: quatro\n---\n", "agente do TVX: é seu (sem tvx-versao), não mexi"},
        {"---\ntvx-versao: 3.5\n---\n", "agente do TVX: é seu (sem tvx-versao), não mexi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.texto.toStdString());
        home.write(kArquivo, c.texto);
        const QString linha = AgenteDoTVX::instalar();
        if (c.linha) {
            EXPECT_EQ(linha.toStdString(), c.linha);
            EXPECT_EQ(home.read(kArquivo), c.texto);
        } else {
            EXPECT_TRUE(linha.startsWith("agente do TVX: instalado v4 em ")) << linha.toStdString();
            EXPECT_EQ(home.read(kArquivo), AgenteDoTVX::texto().toUtf8());
        }
    }
}

TEST_F(AgenteDoTVXTest, ReportsAFolderThatCannotBeMade)
{
    home.write(".claude", "um arquivo no lugar da pasta");
    EXPECT_TRUE(AgenteDoTVX::instalar().startsWith("agente do TVX: não instalei — "));
    EXPECT_EQ(home.read(".claude"), "um arquivo no lugar da pasta");
}

TEST_F(AgenteDoTVXTest, NeverWritesOverAFileItCannotRead)
{
    // A folder in the file's place cannot be read as a file.
    home.write(QString::fromUtf8(kArquivo) + QStringLiteral("/dentro"), "da pessoa");
    const QString linha = AgenteDoTVX::instalar();
    EXPECT_TRUE(linha.startsWith(QStringLiteral("agente do TVX: não instalei — não consegui ler ")
                                 + home.file(kArquivo)))
        << linha.toStdString();
    EXPECT_EQ(home.read(QString::fromUtf8(kArquivo) + QStringLiteral("/dentro")), "da pessoa");
}

// The coding agent reads the Portuguese description; the agents screen shows what it means
// in the interface's language, and leaves a description the person wrote as it is.
TEST_F(AgenteDoTVXTest, TheInstalledDescriptionIsShownInTheInterfacesLanguage)
{
    AgenteDoTVX::instalar();
    const auto globais = AgentesComFuncao::globais();
    ASSERT_EQ(globais.size(), 1);
    const QString descricao = globais.first().descricao;
    ASSERT_TRUE(descricao.startsWith(QStringLiteral("Conhece o Tarvix (TVX)")));
    const QStringList antes = Idioma::localizacoesPreferidas();
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("pt-BR")});
    EXPECT_EQ(AgenteDoTVX::descricaoNaTela(descricao), descricao);
    Idioma::definirLocalizacoesPreferidas({QStringLiteral("en")});
    const QString emIngles = AgenteDoTVX::descricaoNaTela(descricao);
    const QString daPessoa = AgenteDoTVX::descricaoNaTela(QStringLiteral("o meu"));
    Idioma::definirLocalizacoesPreferidas(antes);
    EXPECT_TRUE(emIngles.startsWith(QStringLiteral("Knows Tarvix (TVX)")))
        << emIngles.toStdString();
    EXPECT_EQ(daPessoa, QStringLiteral("o meu"));
}

} // namespace
