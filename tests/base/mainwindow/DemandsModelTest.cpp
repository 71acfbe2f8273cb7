#include "base/mainwindow/DemandsModel.h"

#include <gtest/gtest.h>

#include "base/mainwindow/ModelFixture.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "platform/UserDefaults.h"

using Threads::demanda;
using Threads::thread;

namespace {

class DemandsModelTest : public ModelTest
{
};

} // namespace

TEST_F(DemandsModelTest, RestoresItsPreferences)
{
    struct Caso
    {
        const char *nome;
        QVariant filtro;
        QVariant concluidas;
        std::optional<QString> filtroEsperado;
        bool concluidasEsperado;
    };
    const QList<Caso> casos{
        {"nothing stored", {}, {}, std::nullopt, true},
        {"the Diary group", QStringLiteral("Diário"), false, std::nullopt, false},
        {"a project gone long ago", QStringLiteral("Sumido"), true, QStringLiteral("Sumido"), true},
        {"not a Boolean", {}, QStringLiteral("talvez"), std::nullopt, true},
        {"a number", {}, 0, std::nullopt, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const auto &[chave, valor] :
             {std::pair{"demandas.filtroProjeto", c.filtro},
              std::pair{"mostrarConcluidasNasTarefas", c.concluidas}}) {
            if (valor.isValid())
                UserDefaults::setValue(QString::fromLatin1(chave), valor);
            else
                UserDefaults::remove(QString::fromLatin1(chave));
        }
        const auto m = criar();
        EXPECT_EQ(m->filtroProjeto(), c.filtroEsperado);
        EXPECT_EQ(m->mostrarConcluidasNasTarefas(), c.concluidasEsperado);
    }
}

TEST_F(DemandsModelTest, OnlyTheMainWindowSavesItsProjectFilter)
{
    const QString chave = QStringLiteral("demandas.filtroProjeto");
    UserDefaults::setValue(chave, QStringLiteral("Site"));
    // A checklist or task-only window filters for itself.
    const auto lista = criar();
    lista->setSomenteTarefas(true);
    lista->setFiltroProjeto(QStringLiteral("Sem projeto"));
    EXPECT_EQ(lista->filtroProjeto(), QStringLiteral("Sem projeto"));
    EXPECT_EQ(UserDefaults::string(chave), QStringLiteral("Site"));
    lista->setFiltroProjeto(std::nullopt);
    EXPECT_EQ(UserDefaults::string(chave), QStringLiteral("Site"));

    const auto principal = criar();
    principal->setFiltroProjeto(QStringLiteral("Casa"));
    EXPECT_EQ(UserDefaults::string(chave), QStringLiteral("Casa"));
    principal->setFiltroProjeto(std::nullopt);
    EXPECT_FALSE(UserDefaults::contains(chave));
}

TEST_F(DemandsModelTest, RestoresTheTwoSwitchesAndStartsAtRest)
{
    UserDefaults::setValue(QStringLiteral("tarefasRecolhidas"), true);
    const auto antes = criar();
    EXPECT_TRUE(antes->tarefasRecolhidas());
    EXPECT_FALSE(antes->revisaoIncluiEmDia());

    UserDefaults::setValue(QStringLiteral("revisaoIncluiEmDia"), true);
    historia = {thread(QStringLiteral("site-0001"))};
    const auto m = criar();
    EXPECT_TRUE(m->revisaoIncluiEmDia());
    EXPECT_TRUE(m->threads().isEmpty());
    EXPECT_TRUE(m->assinaturaLida().isEmpty());
    EXPECT_EQ(m->foco(), DemandsModel::Foco::lista);
    EXPECT_TRUE(m->primeiraCarga());
    EXPECT_EQ(m->motivoDaSelecao(), QStringLiteral("?"));
    EXPECT_EQ(leituras, 0);

    const auto carregado = criar(true);
    EXPECT_EQ(leituras, 1);
    EXPECT_EQ(carregado->threads().size(), 1);
    EXPECT_FALSE(carregado->assinaturaLida().isEmpty());
}

TEST_F(DemandsModelTest, ReloadsTasksOnNoticesFromElsewhereOnly)
{
    UserDefaults::setValue(QStringLiteral("demandas.filtroProjeto"), QStringLiteral("Site"));
    const auto m = criar();
    CaixaDeTarefas::acrescentar(
        QStringLiteral("comprar pão"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
    ASSERT_TRUE(m->tarefasCarregadas().isEmpty());

    CaixaDeTarefas::avisarMudaramDeFora(m.get());
    EXPECT_TRUE(m->tarefasCarregadas().isEmpty());

    const auto outra = criar();
    CaixaDeTarefas::avisarMudaramDeFora(outra.get());
    EXPECT_EQ(m->tarefasCarregadas().size(), 1);

    CaixaDeTarefas::acrescentar(
        QStringLiteral("lavar"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
    CaixaDeTarefas::avisarMudaramDeFora();
    EXPECT_EQ(m->tarefasCarregadas().size(), 2);
}

TEST_F(DemandsModelTest, PublishedFieldsNotifyOncePerChange)
{
    const auto m = criar();
    QList<DemandsModel::Campo> mudancas;
    QObject::connect(
        m.get(), &DemandsModel::mudou, m.get(), [&](DemandsModel::Campo c) { mudancas.append(c); });
    m->setAviso(QStringLiteral("oi"));
    m->setAviso(QStringLiteral("oi"));
    m->setMotivoDaSelecao(QStringLiteral("plain"));
    EXPECT_EQ(mudancas, QList<DemandsModel::Campo>{DemandsModel::Campo::aviso});

    const int versao = m->versaoDasThreads();
    m->setThreads(m->threads());
    EXPECT_EQ(m->versaoDasThreads(), versao + 1);
}
