#include <benchmark/benchmark.h>

#include <cstdio>

#include <QElapsedTimer>

#include "base/navigation/LancadorModelo.h"
#include "support/AplicacaoDoBench.h"
#include "support/ItensDoLancador.h"

// One key in the launcher's field over 5,000 items: the real model ranks its items again.
namespace {

struct CenarioDoLancador
{
    CasaDoLancador casa;
    LancadorModelo modelo;

    CenarioDoLancador() { modelo.carregar(); }
};

CenarioDoLancador &cenarioDoLancador()
{
    aplicacaoDoBench();
    static CenarioDoLancador c;
    return c;
}

// One key: the field's new text ranked over the 5,000 items, as the field's signal does.
void BM_TeclaNoLancador(benchmark::State &state)
{
    CenarioDoLancador &c = cenarioDoLancador();
    const QStringList teclas = roteiroDeTeclas();
    std::vector<double> tempos;
    std::vector<double> cpus;
    const bool cadaTecla = qEnvironmentVariableIsSet("QUENVAR_CADA_TECLA");
    int i = 0;
    qsizetype achados = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        c.modelo.setBusca(texto);
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        // QUENVAR_CADA_TECLA=1 names the slow keys: each key's text, wall and CPU ms.
        if (cadaTecla)
            std::fprintf(
                stderr, "tecla\t%s\t%.3f\t%.3f\n", qPrintable(texto), tempos.back(), cpus.back());
        achados += c.modelo.resultados().size();
    }
    state.counters["itens"] = double(c.modelo.itens().size());
    state.counters["p50_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["carga"] = cargaDaMaquina();
    benchmark::DoNotOptimize(achados);
}
BENCHMARK(BM_TeclaNoLancador)->Unit(benchmark::kMillisecond)->Iterations(600);

// The 5,000 items made from sources already read and prepared for the ranking, as an opening
// after a change of the registry, the links or the references does.
void BM_MontarOIndiceDoLancador(benchmark::State &state)
{
    cenarioDoLancador();
    const QList<QJsonObject> projetos = ListaDeProjetos::lidos().objetos;
    const QList<LinkDoLancador> links = LinksDoLancador::ler();
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        BuscaDoLancador::Indice indice(BuscaDoLancador::montar(projetos, links, {}));
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        benchmark::DoNotOptimize(indice.itens().size());
    }
    state.counters["p50_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["carga"] = cargaDaMaquina();
}
BENCHMARK(BM_MontarOIndiceDoLancador)->Unit(benchmark::kMillisecond)->Iterations(40);

// Reading the sources and checking them against the items an opening keeps, as each opening
// does.
void BM_CarregarOLancador(benchmark::State &state)
{
    CenarioDoLancador &c = cenarioDoLancador();
    for (auto _ : state)
        c.modelo.carregar();
    state.counters["carga"] = cargaDaMaquina();
}
BENCHMARK(BM_CarregarOLancador)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
