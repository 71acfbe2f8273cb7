#include "base/agents/ModeloDosAgentes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "support/AteQue.h"
#include "support/TestHome.h"

namespace {

using Lugar = AgenteComFuncao::Lugar;

class ModeloDosAgentesTest : public HomeTest
{
protected:
    ModeloDosAgentesTest()
    {
        casa = home.file(QStringLiteral("Projetos/Casa"));
        site = home.file(QStringLiteral("Projetos/Site"));
        QDir().mkpath(casa);
        QDir().mkpath(site);
    }

    void registrar(const QByteArray &extra = {})
    {
        home.write(QStringLiteral(".config/quenvar/projects.json"),
                   R"([{"name": "Site", "directory": ")" + site.toUtf8() + R"("},
                       {"name": "Casa", "directory": ")"
                       + casa.toUtf8() + R"("})" + extra + "]");
    }

    void agente(const QString &pasta, const QString &nome, const QString &descricao)
    {
        const QString arquivo
            = pasta + QStringLiteral("/.claude/agents/") + nome + QStringLiteral(".md");
        QDir().mkpath(QFileInfo(arquivo).absolutePath());
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            ("---\nname: " + nome + "\ndescription: " + descricao + "\n---\nFaça bem.\n").toUtf8());
    }

    static void esperar(const ModeloDosAgentes &m)
    {
        ASSERT_TRUE(ateQue([&m] { return m.recarregando() == 0; }));
    }

    static QStringList titulos(const QList<ModeloDosAgentes::Grupo> &grupos)
    {
        QStringList t;
        for (const auto &g : grupos)
            t.append(g.titulo + QLatin1Char('=') + QString::number(g.agentes.size()));
        return t;
    }

    QString casa;
    QString site;
};

} // namespace

TEST_F(ModeloDosAgentesTest, WithNoAgentsAnywhereTheGlobalsAreEmptyAndANewOneIsStarted)
{
    ModeloDosAgentes m;
    m.abrir(std::nullopt);
    esperar(m);
    EXPECT_EQ(titulos(m.grupos()), QStringList{QStringLiteral("Globais=0")});
    EXPECT_FALSE(m.selecionado());
    EXPECT_TRUE(m.rascunho().vazio());
    EXPECT_TRUE(m.rascunho().agente().lugar.ehGlobal());
    EXPECT_EQ(m.pedirFocoNoNome(), 1);
    EXPECT_EQ(m.lugares(), QList<Lugar>{Lugar::global()});
}

TEST_F(ModeloDosAgentesTest, OpenedOnAProjectWithoutAgentsItsEmptyGroupComesFirst)
{
    // The same folder twice counts once; a project in the home folder never takes the globals.
    registrar(R"(, {"name": "Casa de novo", "directory": ")" + casa.toUtf8()
              + R"("}, {"name": "Raiz", "directory": ")" + home.path().toUtf8() + R"("})");
    agente(home.path(), QStringLiteral("global"), QStringLiteral("Vale sempre"));
    agente(site, QStringLiteral("revisor"), QStringLiteral("Revisa o diff"));
    ModeloDosAgentes m;
    m.abrir(Lugar::projeto(QStringLiteral("Casa"), casa));
    esperar(m);
    EXPECT_EQ(titulos(m.grupos()),
              (QStringList{QStringLiteral("Casa=0"),
                           QStringLiteral("Globais=1"),
                           QStringLiteral("Site=1")}));
    EXPECT_TRUE(m.rascunho().vazio());
    EXPECT_EQ(m.rascunho().agente().lugar, Lugar::projeto(QStringLiteral("Casa"), casa));
    EXPECT_EQ(m.lugares().size(), 4) << "the global place and the three distinct folders";

    // Opened on no place: the globals first, and their first agent shown.
    m.abrir(std::nullopt);
    esperar(m);
    EXPECT_EQ(titulos(m.grupos()),
              (QStringList{QStringLiteral("Globais=1"), QStringLiteral("Site=1")}));
    EXPECT_EQ(m.rascunho().agente().nome, QStringLiteral("global"));
    EXPECT_EQ(m.selecionado(), m.rascunho().agente().arquivo);
}

TEST_F(ModeloDosAgentesTest, StepsSaveFirstAndStayWhenTheSaveFails)
{
    registrar();
    agente(site, QStringLiteral("a"), QStringLiteral("Primeiro"));
    agente(site, QStringLiteral("b"), QStringLiteral("Segundo"));
    ModeloDosAgentes m;
    m.abrir(Lugar::projeto(QStringLiteral("Site"), site));
    esperar(m);
    ASSERT_EQ(m.rascunho().agente().nome, QStringLiteral("a"));
    m.andar(-1);
    EXPECT_EQ(m.rascunho().agente().nome, QStringLiteral("a"));

    m.rascunho().editar([](AgenteComFuncao &a) { a.descricao = QStringLiteral("  "); });
    m.andar(1);
    EXPECT_EQ(m.rascunho().agente().nome, QStringLiteral("a"));
    EXPECT_EQ(m.rascunho().aviso(),
              QStringLiteral("Diga quando usar este agente: é o que faz ele ser chamado."));

    m.rascunho().editar(
        [](AgenteComFuncao &a) { a.descricao = QStringLiteral("Primeiro, revisto"); });
    m.andar(1);
    EXPECT_EQ(m.rascunho().agente().nome, QStringLiteral("b"));
    EXPECT_TRUE(home.read(QStringLiteral("Projetos/Site/.claude/agents/a.md"))
                    .contains("Primeiro, revisto"));
    esperar(m);

    // With nothing selected both directions land on the first agent.
    m.novo();
    m.andar(-1);
    EXPECT_EQ(m.rascunho().agente().nome, QStringLiteral("a"));
}

TEST_F(ModeloDosAgentesTest, TheSearchKeepsAWholeProjectOrTheMatchingAgents)
{
    registrar();
    agente(site, QStringLiteral("revisor"), QStringLiteral("Revisa o diff"));
    agente(site, QStringLiteral("testador"), QStringLiteral("Roda os testes"));
    ModeloDosAgentes m;
    m.abrir(std::nullopt);
    esperar(m);
    m.setBusca(QStringLiteral(" site\t"));
    EXPECT_EQ(titulos(m.gruposVisiveis()), QStringList{QStringLiteral("Site=2")});
    m.setBusca(QStringLiteral("TESTES"));
    const auto visiveis = m.gruposVisiveis();
    ASSERT_EQ(titulos(visiveis), QStringList{QStringLiteral("Site=1")});
    EXPECT_EQ(visiveis.at(0).agentes.at(0).nome, QStringLiteral("testador"));
    m.setBusca(QStringLiteral("nada disso"));
    EXPECT_TRUE(m.gruposVisiveis().isEmpty());
}

TEST_F(ModeloDosAgentesTest, DeletingTakesTwoPressesAndShowsTheNextOfThePlace)
{
    registrar();
    agente(site, QStringLiteral("a"), QStringLiteral("Primeiro"));
    agente(site, QStringLiteral("b"), QStringLiteral("Segundo"));
    ModeloDosAgentes m;
    m.abrir(Lugar::projeto(QStringLiteral("Site"), site));
    esperar(m);
    m.apagar();
    EXPECT_TRUE(m.apagando());
    m.setApagando(false);
    m.apagar();
    m.apagar();
    EXPECT_FALSE(m.apagando());
    EXPECT_FALSE(QFileInfo::exists(site + QStringLiteral("/.claude/agents/a.md")));
    esperar(m);
    EXPECT_EQ(m.rascunho().agente().nome, QStringLiteral("b"));

    // A new agent has nothing to delete; discarding it starts afresh with the name focused.
    m.novo();
    m.apagar();
    EXPECT_FALSE(m.apagando());
    m.rascunho().editar([](AgenteComFuncao &a) { a.nome = QStringLiteral("rascunho"); });
    const int foco = m.pedirFocoNoNome();
    m.descartar();
    EXPECT_TRUE(m.rascunho().vazio());
    EXPECT_EQ(m.pedirFocoNoNome(), foco + 1);
}
