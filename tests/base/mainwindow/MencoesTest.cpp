#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/thread/ModeloDaThread.h"

using Threads::thread;

namespace {

class MencoesTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        QDir().mkpath(home.file(QStringLiteral("p/site/.claude/agents")));
        home.write(
            QStringLiteral(".config/quenvar/projects.json"),
            QJsonDocument(QJsonArray{QJsonObject{
                              {QStringLiteral("name"), QStringLiteral("Site")},
                              {QStringLiteral("directory"), home.file(QStringLiteral("p/site"))}}})
                .toJson());
        agente(QStringLiteral("p/site/.claude/agents/revisor.md"), "Revisor de Código");
        agente(QStringLiteral("p/site/.claude/agents/code.md"), "Code Reviewer");
        agente(QStringLiteral(".claude/agents/global.md"), "Global");
        historia = {thread(QStringLiteral("site-0001")),
                    thread(QStringLiteral("fora-0001"), QStringLiteral("Fora"))};
    }

    void agente(const QString &arquivo, const char *nome)
    {
        QDir().mkpath(QFileInfo(home.file(arquivo)).path());
        home.write(arquivo,
                   QByteArray("---\nname: ") + nome + "\ndescription: faz algo\n---\nInstruções\n");
    }

    std::unique_ptr<DemandsModel> digitando(const QString &texto,
                                            const QString &thread = QStringLiteral("site-0001"))
    {
        auto m = criar();
        m->leitura().recarregar();
        m->setSelecionada(thread);
        m->setCompositorNoFoco(true);
        m->daThread().setNovaNaThread(texto);
        m->daThread().atualizarAgentesSugeridos();
        return m;
    }

    static QStringList nomes(const DemandsModel &m)
    {
        QStringList out;
        for (const AgenteComFuncao &a : m.daThread().agentesSugeridos())
            out.append(a.nome);
        return out;
    }
};

} // namespace

TEST_F(MencoesTest, AMentionOffersTheProjectsAgentsThenTheGlobalOnes)
{
    EXPECT_EQ(nomes(*digitando(QStringLiteral("@"))),
              (QStringList{QStringLiteral("Code Reviewer"),
                           QStringLiteral("Revisor de Código"),
                           QStringLiteral("Global")}));
    EXPECT_EQ(nomes(*digitando(QStringLiteral("veja @rev"))),
              (QStringList{QStringLiteral("Revisor de Código"), QStringLiteral("Code Reviewer")}));
    // Not in the registry: the global agents only.
    EXPECT_EQ(nomes(*digitando(QStringLiteral("@"), QStringLiteral("fora-0001"))),
              QStringList{QStringLiteral("Global")});
}

TEST_F(MencoesTest, NoListOpensOutsideAMention)
{
    EXPECT_TRUE(nomes(*digitando(QStringLiteral("e-mail@x"))).isEmpty());
    const auto m = digitando(QStringLiteral("@rev"));
    ASSERT_FALSE(m->daThread().agentesSugeridos().isEmpty());
    m->daThread().setComentarioNoRodape(true);
    m->daThread().atualizarAgentesSugeridos();
    EXPECT_TRUE(m->daThread().agentesSugeridos().isEmpty());
    EXPECT_EQ(m->daThread().agentesDaThread(), std::nullopt);
    m->daThread().setComentarioNoRodape(false);
    m->setCompositorNoFoco(false);
    m->daThread().atualizarAgentesSugeridos();
    EXPECT_TRUE(m->daThread().agentesSugeridos().isEmpty());
}

TEST_F(MencoesTest, ChoosingCompletesTheSlugAndTheHighlightWraps)
{
    const auto m = digitando(QStringLiteral("Peça ao @rev"));
    m->daThread().moverAgenteSugerido(-1);
    EXPECT_EQ(m->daThread().agenteSugerido(), 1);
    m->daThread().moverAgenteSugerido(1);
    EXPECT_EQ(m->daThread().agenteSugerido(), 0);
    // The same offer keeps the highlight.
    m->daThread().moverAgenteSugerido(1);
    m->daThread().atualizarAgentesSugeridos();
    EXPECT_EQ(m->daThread().agenteSugerido(), 1);
    m->daThread().moverAgenteSugerido(-1);
    m->daThread().aplicarAgenteSugerido();
    EXPECT_EQ(m->daThread().novaNaThread(), QStringLiteral("Peça ao @revisor-de-codigo "));
    EXPECT_TRUE(m->daThread().agentesSugeridos().isEmpty());

    m->daThread().fecharAgentesSugeridos();
    m->daThread().aplicarAgenteSugerido();
    EXPECT_EQ(m->daThread().novaNaThread(), QStringLiteral("Peça ao @revisor-de-codigo "));
}
