#include <vector>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "base/mainwindow/DemandsModel.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "support/AplicacaoDoBench.h"
#include "support/CenariosDasPaletas.h"
#include "support/PortasDeTeste.h"

// One key in the projects overview's search over 5,000 registered projects whose descriptions
// run 100 to 2,000 characters: its sections as the screen reads them on each change.
namespace {

void BM_TeclaNaVisaoDosProjetos(benchmark::State &state)
{
    aplicacaoDoBench();
    CasaDasPaletas casa;
    casa.registrarProjetos();
    PortasDeTeste portas;
    DemandsModel::Ambiente a;
    a.lerThreads = [] { return QList<ThreadDeDemandas>(); };
    a.assinatura = [] { return QStringLiteral("sem mudança"); };
    DemandsModel modelo(false, portas, a);
    VisaoDosProjetos &visao = VisaoDosProjetos::shared();
    // The opening and the screen's first reading: what the overview keeps between keys is made
    // here.
    QElapsedTimer abertura;
    abertura.start();
    const qint64 cpuDaAbertura = cpuDaThreadNs();
    visao.abrir(modelo);
    (void)visao.secoes();
    state.counters["abrir_cpu_ms"] = double(cpuDaThreadNs() - cpuDaAbertura) / 1e6;
    state.counters["abrir_ms"] = double(abertura.nsecsElapsed()) / 1e6;
    const QStringList teclas = teclasDaVisao();
    std::vector<double> tempos;
    std::vector<double> cpus;
    int i = 0;
    qsizetype achados = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        visao.setBusca(texto);
        achados += visao.secoes().size();
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    state.counters["projetos"] = double(visao.itens().size());
    visao.redefinirParaTeste();
    state.counters["p50_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["carga"] = cargaDaMaquina();
    benchmark::DoNotOptimize(achados);
}
BENCHMARK(BM_TeclaNaVisaoDosProjetos)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
