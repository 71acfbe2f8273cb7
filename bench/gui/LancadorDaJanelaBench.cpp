#include <benchmark/benchmark.h>

#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>

#include "gui/navigation/Lancador.h"
#include "gui/navigation/VistaDoLancador.h"
#include "support/ItensDoLancador.h"

// One key in the launcher's open panel (under the application of this executable's main) over 5,000 items: the ranking, the rows built again
// and the panel fitted to them, then the panel drawn as the next frame would.
namespace {

void BM_TeclaNaJanelaDoLancador(benchmark::State &state)
{
    CasaDoLancador casa;
    Lancador lancador;
    lancador.foco.janelaAtiva = [] { return std::nullopt; };
    // The opening as the hot key gives it: the items read and ranked, the panel shown and drawn.
    QElapsedTimer abertura;
    abertura.start();
    const qint64 cpuDaAbertura = cpuDaThreadNs();
    lancador.abrir();
    QApplication::processEvents();
    const double abrirMs = double(abertura.nsecsElapsed()) / 1e6;
    const double abrirCpuMs = double(cpuDaThreadNs() - cpuDaAbertura) / 1e6;
    const QStringList teclas = roteiroDeTeclas();
    std::vector<double> tempos;
    std::vector<double> cpus;
    std::vector<double> linhas;
    const bool cadaTecla = qEnvironmentVariableIsSet("QUENVAR_CADA_TECLA");
    int i = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        // What the field's edit signal does.
        lancador.modelo().setBusca(texto);
        lancador.painel()->repaint();
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        linhas.push_back(double(lancador.vista()->linhas().size()));
        // QUENVAR_CADA_TECLA=1 names the slow keys: each key's text, wall and CPU ms.
        if (cadaTecla)
            std::fprintf(
                stderr, "tecla\t%s\t%.3f\t%.3f\n", qPrintable(texto), tempos.back(), cpus.back());
        // The deleted rows go before the next key, as the event loop would take them.
        QApplication::processEvents();
    }
    state.counters["itens"] = double(lancador.modelo().itens().size());
    state.counters["linhas_max"] = *std::max_element(linhas.begin(), linhas.end());
    state.counters["p50_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["abrir_ms"] = abrirMs;
    state.counters["abrir_cpu_ms"] = abrirCpuMs;
    state.counters["carga"] = cargaDaMaquina();
    lancador.fechar();
}
BENCHMARK(BM_TeclaNaJanelaDoLancador)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
