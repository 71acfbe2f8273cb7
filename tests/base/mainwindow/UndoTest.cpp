#include <gtest/gtest.h>

#include "base/history/DemandsStore.h"
#include "base/mainwindow/DesfazerDaJanela.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/ModelFixture.h"
#include "base/mainwindow/tasks/CargaDasTarefas.h"
#include "base/tasks/CaixaDeTarefas.h"

using Threads::demanda;
using Threads::thread;

namespace {

class UndoTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        historia = {thread(QStringLiteral("a-0001"),
                           QStringLiteral("Site"),
                           {demanda(QStringLiteral("r1")), demanda(QStringLiteral("r2"))})};
        m = criar();
        m->setFiltroProjeto(QStringLiteral("Site"));
        m->leitura().recarregar();
    }

    QStringList titulos(const QString &lista = QStringLiteral("Site")) const
    {
        QStringList out;
        for (const Tarefa &t : CaixaDeTarefas::abertas(lista))
            out.append(t.titulo);
        return out;
    }

    static DemandsStore::Review review(const QString &estado)
    {
        DemandsStore::Review r;
        r.estado = estado;
        r.revisadoEm = QStringLiteral("2025-03-01T09:00:00Z");
        return r;
    }

    std::unique_ptr<DemandsModel> m;
};

} // namespace

TEST_F(UndoTest, ThirtyStepsRemainPerColumn)
{
    m->setFoco(DemandsModel::Foco::demandas);
    for (int i = 0; i < 31; ++i)
        m->desfazer().lembrarThread(
            QStringLiteral("a-0001"), QStringLiteral("arquivar"), DemandsModel::Foco::demandas);
    EXPECT_EQ(m->desfazer().pilhasDeDesfazer().at(DemandsModel::Foco::demandas).size(), 30);
    for (int i = 0; i < 30; ++i)
        m->desfazer().desfazerNoPainel();
    EXPECT_EQ(bipes, 0);
    m->desfazer().desfazerNoPainel();
    EXPECT_EQ(bipes, 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nada para desfazer nesta coluna."));

    // Each column has its own stacks.
    m->setFoco(DemandsModel::Foco::tarefas);
    m->desfazer().refazerNoPainel();
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(m->aviso(), QStringLiteral("Nada para refazer nesta coluna."));
}

TEST_F(UndoTest, UndoAndRedoOfATaskDeletion)
{
    const Tarefa t = *CaixaDeTarefas::acrescentar(
        QStringLiteral("comprar pão"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
    m->cargaDasTarefas().carregarTarefas();
    m->setFoco(DemandsModel::Foco::tarefas);
    m->setTarefaEmFoco(t.id);
    m->desfazer().lembrarTarefas(QStringLiteral("apagar tarefa"));
    CaixaDeTarefas::apagar(t.id, QStringLiteral("Site"));
    m->cargaDasTarefas().carregarTarefas();
    ASSERT_TRUE(titulos().isEmpty());

    m->desfazer().desfazerNoPainel();
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("comprar pão")});
    EXPECT_EQ(m->tarefaEmFoco(), t.id);
    EXPECT_EQ(m->aviso(), QStringLiteral("Desfeito: apagar tarefa"));
    EXPECT_TRUE(log().contains(QStringLiteral("desfazer (tarefas): apagar tarefa")));

    m->desfazer().refazerNoPainel();
    EXPECT_TRUE(titulos().isEmpty());
    EXPECT_EQ(m->aviso(), QStringLiteral("Refeito: apagar tarefa"));
    m->desfazer().desfazerNoPainel();
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("comprar pão")});

    // A new change drops the redo of its column only.
    m->desfazer().lembrarThread(
        QStringLiteral("a-0001"), QStringLiteral("arquivar"), DemandsModel::Foco::lista);
    m->setFoco(DemandsModel::Foco::lista);
    m->desfazer().desfazerNoPainel();
    m->setFoco(DemandsModel::Foco::tarefas);
    m->desfazer().lembrarTarefas(QStringLiteral("criar tarefa"));
    m->desfazer().refazerNoPainel();
    EXPECT_EQ(m->aviso(), QStringLiteral("Nada para refazer nesta coluna."));
    EXPECT_EQ(m->desfazer().pilhasDeRefazer().at(DemandsModel::Foco::lista).size(), 1);
}

TEST_F(UndoTest, UndoRestoresBothListsOfAMoveAndRemovesNewOnes)
{
    const Tarefa t = *CaixaDeTarefas::acrescentar(
        QStringLiteral("mudar"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
    m->cargaDasTarefas().carregarTarefas();
    m->setFoco(DemandsModel::Foco::tarefas);
    m->desfazer().lembrarTarefas(QStringLiteral("mover tarefa de projeto"),
                                 {QStringLiteral("Nova")});
    ASSERT_TRUE(
        CaixaDeTarefas::moverParaProjeto(t.id, QStringLiteral("Site"), QStringLiteral("Nova")));
    m->desfazer().desfazerNoPainel();
    EXPECT_EQ(titulos(), QStringList{QStringLiteral("mudar")});
    EXPECT_FALSE(CaixaDeTarefas::lido()->contains(QStringLiteral("Nova")));
}

TEST_F(UndoTest, AReviewUndoRemovesTheEntriesTheChangeCreated)
{
    ASSERT_TRUE(
        DemandsStore::save({{QStringLiteral("outra"), review(QStringLiteral("aprovado"))}}).ok());
    m->setFoco(DemandsModel::Foco::demandas);
    m->desfazer().lembrarThread(
        QStringLiteral("a-0001"), QStringLiteral("arquivar"), DemandsModel::Foco::demandas);
    ASSERT_TRUE(DemandsStore::alterarReviews([](DemandsStore::Reviews &r) {
                    r.insert(QStringLiteral("a-0001"), review(QStringLiteral("encerrada")));
                    r.insert(QStringLiteral("r2"), review(QStringLiteral("aprovado")));
                    return true;
                }).ok());
    const int antes = leituras;
    m->desfazer().desfazerNoPainel();
    const auto reviews = DemandsStore::lerReviews();
    ASSERT_TRUE(reviews);
    EXPECT_EQ(reviews->keys(), QStringList{QStringLiteral("outra")});
    EXPECT_EQ(leituras, antes + 1);
    EXPECT_EQ(m->aviso(), QStringLiteral("Desfeito: arquivar"));

    m->desfazer().refazerNoPainel();
    EXPECT_EQ(DemandsStore::lerReviews()->keys().size(), 3);
}

TEST_F(UndoTest, NothingIsRecordedForAnUnknownThread)
{
    m->desfazer().lembrarThread(
        std::nullopt, QStringLiteral("arquivar"), DemandsModel::Foco::lista);
    m->desfazer().lembrarThread(
        QStringLiteral("sumida"), QStringLiteral("arquivar"), DemandsModel::Foco::lista);
    EXPECT_TRUE(m->desfazer().pilhasDeDesfazer().empty());
}

TEST_F(UndoTest, AnUnreadableFileIsNeverWrittenOverAndTheUserIsTold)
{
    home.write(QStringLiteral(".quenvar/reviews.json"), "{ quebrado");
    m->setFoco(DemandsModel::Foco::lista);
    m->desfazer().lembrarThread(
        QStringLiteral("a-0001"), QStringLiteral("arquivar"), DemandsModel::Foco::lista);
    m->desfazer().desfazerNoPainel();
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/reviews.json")), QByteArray("{ quebrado"));
    // The notice names the file and what is wrong with it.
    const auto naoDesfez = [this](const QString &descricao, const QString &arquivo) {
        const QString aviso = m->aviso().value_or(QString());
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("Não desfiz “") + descricao + QStringLiteral("”: ")
                                     + home.file(arquivo) + QStringLiteral(" está ilegível (")))
            << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("linha 1, coluna"))) << aviso.toStdString();
        EXPECT_TRUE(aviso.endsWith(QStringLiteral("): não gravei por cima.")))
            << aviso.toStdString();
    };
    naoDesfez(QStringLiteral("arquivar"), QStringLiteral(".quenvar/reviews.json"));

    // Readable at the snapshot, unreadable at the restore.
    CaixaDeTarefas::acrescentar(QStringLiteral("x"), QStringLiteral("Site"), Tarefa::Tipo::tarefa);
    m->setFoco(DemandsModel::Foco::tarefas);
    m->desfazer().lembrarTarefas(QStringLiteral("editar tarefa"));
    home.write(QStringLiteral(".quenvar/tarefas.json"), "[ quebrado");
    m->desfazer().desfazerNoPainel();
    EXPECT_EQ(home.read(QStringLiteral(".quenvar/tarefas.json")), QByteArray("[ quebrado"));
    naoDesfez(QStringLiteral("editar tarefa"), QStringLiteral(".quenvar/tarefas.json"));
    EXPECT_EQ(m->desfazer().pilhasDeRefazer().at(DemandsModel::Foco::tarefas).size(), 1);
}
