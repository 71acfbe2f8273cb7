#include "base/tasks/TarefasDoDia.h"

#include "FusoFixo.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/TestHome.h"

namespace {

Tarefa linha(const QString &id, std::optional<QDateTime> vence = std::nullopt)
{
    Tarefa row;
    row.id = id;
    row.titulo = id;
    row.criadaEm = local("2026-03-01 09:00");
    row.vence = vence;
    return row;
}

QStringList idsDoDia(const QList<Tarefa> &rows)
{
    QStringList out;
    for (const Tarefa &row : rows)
        out.append(row.id);
    return out;
}

class TarefasDoDiaTest : public HomeTest
{
protected:
    void SetUp() override
    {
        Tarefa::definirRelogio([] { return local("2026-03-11 15:00"); });
    }

    QStringList do11(bool comConcluidas = false)
    {
        return idsDoDia(TarefasDoDia::montar(local("2026-03-11 00:00"), comConcluidas).tarefas);
    }

    FusoFixo zone{"America/Sao_Paulo"};
};

} // namespace

TEST_F(TarefasDoDiaTest, TakesRowsUpToTheDaysLastSecondAndOverdueOnesButNotOverdueHeaders)
{
    Tarefa ultima = linha("ultima", local("2026-03-11 23:59").addSecs(59));
    Tarefa seguinte = linha("seguinte", local("2026-03-12 00:00"));
    Tarefa atrasada = linha("atrasada", local("2026-02-01 10:00"));
    Tarefa cabecalhoAtrasado = linha("cab-velho", local("2026-03-10 10:00"));
    cabecalhoAtrasado.tipo = Tarefa::Tipo::cabecalho;
    Tarefa cabecalhoDoDia = linha("cab-hoje", local("2026-03-11 08:00"));
    cabecalhoDoDia.tipo = Tarefa::Tipo::cabecalho;
    Tarefa semData = linha("sem-data");
    Tarefa migrada = linha("migrada", local("2026-03-11 10:00"));
    migrada.migradaEm = local("2026-03-10 10:00");
    CaixaDeTarefas::gravar(
        {{"Varnel",
          {ultima, seguinte, atrasada, cabecalhoAtrasado, cabecalhoDoDia, semData, migrada}}});

    const TarefasDoDia::Resultado r = TarefasDoDia::montar(local("2026-03-11 00:00"), true);
    EXPECT_EQ(idsDoDia(r.tarefas), (QStringList{"atrasada", "cab-hoje", "ultima"}));
    EXPECT_EQ(r.donos.value("ultima"), "Varnel");
    EXPECT_FALSE(r.donos.contains("seguinte"));
}

TEST_F(TarefasDoDiaTest, AShortDaylightSavingDayStillEndsAtItsOwnLastSecond)
{
    FusoFixo berlim("Europe/Berlin");
    Tarefa ultima = linha("ultima", local("2026-03-29 23:59").addSecs(59));
    Tarefa seguinte = linha("seguinte", local("2026-03-30 00:00"));
    CaixaDeTarefas::gravar({{"Varnel", {ultima, seguinte}}});
    EXPECT_EQ(idsDoDia(TarefasDoDia::montar(local("2026-03-29 00:00"), false).tarefas),
              QStringList{"ultima"});
}

TEST_F(TarefasDoDiaTest, CompletedRowsOnlyOnRequestByCompletionOrDueDayAndNeverHeaders)
{
    Tarefa feitaNoDia = linha("feita-no-dia", local("2026-03-01 10:00"));
    feitaNoDia.concluidaEm = local("2026-03-11 12:00");
    Tarefa venciaNoDia = linha("vencia-no-dia", local("2026-03-11 10:00"));
    venciaNoDia.concluidaEm = local("2026-03-13 12:00");
    Tarefa cabecalhoFeito = linha("cabecalho", local("2026-03-11 10:00"));
    cabecalhoFeito.tipo = Tarefa::Tipo::cabecalho;
    cabecalhoFeito.concluidaEm = local("2026-03-11 11:00");
    Tarefa migradaFeita = linha("migrada", local("2026-03-11 10:00"));
    migradaFeita.concluidaEm = local("2026-03-11 11:00");
    migradaFeita.migradaEm = local("2026-03-11 11:00");
    CaixaDeTarefas::gravar({{"Varnel", {feitaNoDia, venciaNoDia, cabecalhoFeito, migradaFeita}}});

    EXPECT_EQ(do11(false), QStringList());
    EXPECT_EQ(do11(true), (QStringList{"feita-no-dia", "vencia-no-dia"}));
}

TEST_F(TarefasDoDiaTest, UndatedRecurringRowsShowOnlyOnToday)
{
    Tarefa diaria = linha("diaria");
    diaria.repeticaoPadrao = QStringLiteral("{\"type\":\"days\",\"interval\":1}");
    Tarefa quebrada = linha("quebrada");
    quebrada.repeticaoPadrao = QStringLiteral("todo dia");
    CaixaDeTarefas::gravar({{"Varnel", {diaria, quebrada}}});

    EXPECT_EQ(do11(), QStringList{"diaria"});
    EXPECT_TRUE(TarefasDoDia::montar(local("2026-03-12 00:00"), false).tarefas.isEmpty());
    EXPECT_TRUE(TarefasDoDia::montar(local("2026-03-10 00:00"), false).tarefas.isEmpty());
}

TEST_F(TarefasDoDiaTest, JournalFirstThenListsByNameThenDueDateWithTitleTiesIgnoringCase)
{
    const QDateTime dez = local("2026-03-11 10:00");
    Tarefa b = linha("b", dez);
    b.titulo = "Banana";
    Tarefa a = linha("a", dez);
    a.titulo = "abacate";
    Tarefa cedo = linha("cedo", local("2026-03-11 08:00"));
    Tarefa recorrente = linha("recorrente");
    recorrente.repeticaoPadrao = QStringLiteral("{\"type\":\"weekdays\"}");
    CaixaDeTarefas::gravar({{"Zeta", {b, recorrente, a, cedo}},
                            {"Alfa", {linha("alfa", dez)}},
                            {"Diário", {linha("diario", dez)}}});

    // The undated recurring row is taken for today but sorts as undated, last in its list.
    EXPECT_EQ(do11(), (QStringList{"diario", "alfa", "cedo", "a", "b", "recorrente"}));
}

TEST_F(TarefasDoDiaTest, AMissingOrUnreadableStoreGivesNothing)
{
    EXPECT_TRUE(TarefasDoDia::montar(local("2026-03-11 00:00"), true).tarefas.isEmpty());
    home.write(".quenvar/tarefas.json", "{ not json");
    const TarefasDoDia::Resultado r = TarefasDoDia::montar(local("2026-03-11 00:00"), true);
    EXPECT_TRUE(r.tarefas.isEmpty());
    EXPECT_TRUE(r.donos.isEmpty());
}
