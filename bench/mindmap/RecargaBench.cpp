// The task mind map's 1.5 s check against a full reload, over a list of 500 tasks in 20
// sections. A check that finds the task file unchanged reads only its signature, so it must
// cost at most a twentieth of building the tree and replacing the store.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include "base/tasks/CaixaDeTarefas.h"
#include "base/tasks/Tarefa.h"
#include "mindmap/bridge/ControleDoMapaDeTarefas.h"
#include "mindmap/bridge/TarefasDoMapa.h"
#include "mindmap/layout/MedidorFixo.h"
#include "mindmap/model/VuvudiriziUIPreferences.h"
#include "support/AplicacaoDoBench.h"

namespace {

constexpr int kSecoes = 20;
constexpr int kTarefasPorSecao = 25; // 500 tasks
const QString kProjeto = QStringLiteral("Bench");

QList<Tarefa> listaGrande()
{
    QList<Tarefa> linhas;
    const QDateTime criada(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);
    qint64 ordem = 0;
    for (int s = 0; s < kSecoes; ++s) {
        Tarefa cabecalho;
        cabecalho.id = QStringLiteral("tar-s%1").arg(s);
        cabecalho.titulo = QStringLiteral("Seção %1").arg(s);
        cabecalho.tipo = Tarefa::Tipo::cabecalho;
        cabecalho.ordem = ordem += 10;
        cabecalho.criadaEm = criada;
        linhas.append(cabecalho);
        for (int t = 0; t < kTarefasPorSecao; ++t) {
            Tarefa tarefa;
            tarefa.id = QStringLiteral("tar-%1-%2").arg(s).arg(t);
            tarefa.titulo = QStringLiteral("Tarefa %1 da seção %2").arg(t).arg(s);
            tarefa.ordem = ordem += 10;
            tarefa.criadaEm = criada;
            if (t % 5)
                tarefa.nivel = t % 3;
            if (t % 4 == 0)
                tarefa.tags = QStringList{QStringLiteral("casa"), QStringLiteral("rua")};
            if (t % 6 == 0)
                tarefa.vence = QDateTime(QDate(2026, 11, 15), QTime(9, 0), Qt::UTC);
            linhas.append(tarefa);
        }
    }
    return linhas;
}

struct MapaGrande
{
    QTemporaryDir home;
    MedidorFixo medidor;
    std::unique_ptr<ControleDoMapaDeTarefas> controle;
    std::unique_ptr<TarefasDoMapa> tarefas;

    MapaGrande()
    {
        aplicacaoDoBench();
        // The task file and the preferences go to a scratch home, not the user's.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
        CaixaDeTarefas::redefinirParaTeste();
        CaixaDeTarefas::gravar(CaixaDeTarefas::Mapa{{kProjeto, listaGrande()}});

        PecasDoControleDoMapa pecas;
        pecas.medidor = &medidor;
        controle = std::make_unique<ControleDoMapaDeTarefas>(TarefasDoMapa::raizVazia(kProjeto),
                                                             std::move(pecas));
        tarefas = std::make_unique<TarefasDoMapa>(kProjeto, *controle);
        tarefas->recarregar();
    }
    ~MapaGrande()
    {
        tarefas.reset();
        controle.reset();
        CaixaDeTarefas::redefinirParaTeste();
    }
    void recarregar()
    {
        tarefas->recarregar();
        // The replaced store goes as it would on the window's next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void BM_FullReload(benchmark::State &state)
{
    MapaGrande mapa;
    for (auto _ : state)
        mapa.recarregar();
}
BENCHMARK(BM_FullReload)->Unit(benchmark::kMillisecond);

void BM_CheckWithAnUnchangedFile(benchmark::State &state)
{
    MapaGrande mapa;
    for (auto _ : state)
        benchmark::DoNotOptimize(mapa.tarefas->conferirAssinatura());
}
BENCHMARK(BM_CheckWithAnUnchangedFile)->Unit(benchmark::kMicrosecond);

// Both measured in one run, so the load of the machine weighs on both alike.
void BM_CheckAgainstReload(benchmark::State &state)
{
    using Relogio = std::chrono::steady_clock;
    MapaGrande mapa;
    double checagens = 0, recargas = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        const bool recarregou = mapa.tarefas->conferirAssinatura();
        const auto t1 = Relogio::now();
        mapa.recarregar();
        const auto t2 = Relogio::now();
        benchmark::DoNotOptimize(recarregou);
        checagens += std::chrono::duration<double>(t1 - t0).count();
        recargas += std::chrono::duration<double>(t2 - t1).count();
    }
    const double razao = checagens / recargas;
    state.counters["check/reload"] = razao;
    if (razao > 1.0 / 20)
        state.SkipWithError("a check with an unchanged file took more than 1/20 of a reload");
}
BENCHMARK(BM_CheckAgainstReload)->Unit(benchmark::kMillisecond);

} // namespace
