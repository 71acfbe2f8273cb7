#include "base/taskcolumn/CriacaoDeTarefas.h"

#include <gtest/gtest.h>

namespace {

Tarefa linhaComNivel(const QString &id, std::optional<qint64> nivel = {}, bool secao = false)
{
    Tarefa t;
    t.id = id;
    t.titulo = id;
    t.nivel = nivel;
    if (secao)
        t.tipo = Tarefa::Tipo::cabecalho;
    return t;
}

} // namespace

TEST(CriacaoDeTarefasTest, AHashAndASpaceMakeASectionOutsideTagWindows)
{
    using CriacaoDeTarefas::Linha;
    EXPECT_EQ(CriacaoDeTarefas::lerLinha("  # Mercado \n", false, false), (Linha{"Mercado", true}));
    EXPECT_EQ(CriacaoDeTarefas::lerLinha("#  # Mercado", false, false), (Linha{"# Mercado", true}));
    EXPECT_EQ(CriacaoDeTarefas::lerLinha("# Mercado", false, true), (Linha{"Mercado", false}));
    EXPECT_EQ(CriacaoDeTarefas::lerLinha("#casa pão", false, false), (Linha{"#casa pão", false}));
    EXPECT_EQ(CriacaoDeTarefas::lerLinha("Mercado", true, false), (Linha{"Mercado", true}));
    EXPECT_EQ(CriacaoDeTarefas::lerLinha("   ", false, false), (Linha{"", false}));
}

TEST(CriacaoDeTarefasTest, ACeilingIsOneLevelBelowTheRowAbove)
{
    const QList<Tarefa> linhas = {linhaComNivel("a"),
                                  linhaComNivel("b", 3),
                                  linhaComNivel("c"),
                                  linhaComNivel("s", {}, true),
                                  linhaComNivel("d", 1),
                                  linhaComNivel("e", -2)};
    const auto comProjeto = [](const Tarefa &) { return std::optional<QString>("Casa"); };
    struct Case
    {
        const char *id;
        std::optional<int> teto;
    } cases[] = {{"a", 0},
                 {"c", 3},
                 {"b", 1},
                 {"s", std::nullopt},
                 {"d", 0},
                 {"e", 2},
                 {"nenhuma", std::nullopt}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CriacaoDeTarefas::tetoDoRecuo(linhas, c.id, comProjeto, false), c.teto);
    }
    const auto semProjeto = [](const Tarefa &) { return std::optional<QString>(); };
    EXPECT_EQ(CriacaoDeTarefas::tetoDoRecuo(linhas, "c", semProjeto, false), std::nullopt);
}

TEST(CriacaoDeTarefasTest, AMixedWindowLooksPastOtherProjects)
{
    const QList<Tarefa> linhas = {
        linhaComNivel("a1", 2), linhaComNivel("b1", 0), linhaComNivel("a2"), linhaComNivel("b2")};
    const auto projeto = [](const Tarefa &t) { return std::optional<QString>(t.id.left(1)); };
    EXPECT_EQ(CriacaoDeTarefas::tetoDoRecuo(linhas, "a2", projeto, true), 3);
    EXPECT_EQ(CriacaoDeTarefas::tetoDoRecuo(linhas, "b1", projeto, true), 0);
    EXPECT_EQ(CriacaoDeTarefas::tetoDoRecuo(linhas, "a2", projeto, false), 1);
}

TEST(CriacaoDeTarefasTest, GatheredRowsSortByProjectThenOrder)
{
    auto com = [](const QString &id, qint64 ordem, int minuto) {
        Tarefa t = linhaComNivel(id);
        t.ordem = ordem;
        t.criadaEm = QDateTime(QDate(2025, 1, 1), QTime(0, minuto), Qt::UTC);
        return t;
    };
    QList<Tarefa> linhas
        = {com("z1", 0, 0), com("b2", 1, 0), com("b1", 1, 5), com("a", 9, 0), com("x", 0, 0)};
    linhas.swapItemsAt(1, 2);
    const QHash<QString, QString> projetos
        = {{"z1", "zebra"}, {"b1", "Bolo"}, {"b2", "bolo"}, {"a", "arvore"}};
    CriacaoDeTarefas::ordenarJuntas(linhas, projetos);
    QStringList ids;
    for (const Tarefa &t : linhas)
        ids << t.id;
    EXPECT_EQ(ids, (QStringList{"x", "a", "b2", "b1", "z1"}));
}
