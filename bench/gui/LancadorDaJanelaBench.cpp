#include <cstdio>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include "gui/navigation/Lancador.h"
#include "gui/navigation/VistaDoLancador.h"
#include "support/ItensDoLancador.h"
#include "support/TeclasNaJanela.h"

// One key in the launcher's open panel (under the application of this executable's main) over 5,000 items: the ranking, the rows built again
// and the panel fitted to them, then the panel drawn as the next frame would.
namespace {

// What the application does once it has started, well before the first hot key.
void prepararComoNaPartida(Lancador &lancador)
{
    lancador.modelo().prepararAdiante();
    while (lancador.modelo().preparando())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void BM_TeclaNaJanelaDoLancador(benchmark::State &state)
{
    // The pictures are compared with the caret steady: a blinking one shows by the clock.
    if (qEnvironmentVariableIsSet("QUENVAR_QUADROS_EM"))
        QApplication::setCursorFlashTime(0);
    CasaDoLancador casa;
    Lancador lancador;
    lancador.foco.janelaAtiva = [] { return std::nullopt; };
    prepararComoNaPartida(lancador);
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
    const QString quadros = qEnvironmentVariable("QUENVAR_QUADROS_EM");
    int i = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        CALLGRIND_TOGGLE_COLLECT;
        // What the field's edit signal does.
        lancador.modelo().setBusca(texto);
        lancador.painel()->repaint();
        CALLGRIND_TOGGLE_COLLECT;
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        linhas.push_back(double(lancador.vista()->linhas().size()));
        // QUENVAR_CADA_TECLA=1 names the slow keys: each key's text, wall and CPU ms.
        if (cadaTecla) {
            CALLGRIND_DUMP_STATS_AT(
                qPrintable(QStringLiteral("tecla %1 [%2]").arg(i - 1).arg(texto)));
            std::fprintf(
                stderr, "tecla\t%s\t%.3f\t%.3f\n", qPrintable(texto), tempos.back(), cpus.back());
        }
        // The deleted rows go before the next key, as the event loop would take them.
        QApplication::processEvents();
        // QUENVAR_QUADROS_EM=<folder> keeps the panel's picture after each key, outside the
        // timed part, to compare two builds pixel for pixel.
        if (!quadros.isEmpty())
            lancador.painel()->grab().save(QStringLiteral("%1/lancador-%2.png")
                                               .arg(quadros)
                                               .arg(i - 1, 3, 10, QLatin1Char('0')));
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

// The hot key again and again over the same 5,000 items: each opening (`abrir` and the first
// turn of the loop, which draws the panel) and the Esc that closes it, the first one after the
// preparation the application makes at start; and the first opening of a launcher that did not
// prepare ahead (`fria_ms`, `fria_cpu_ms`). With the argument 1 each project folder holds its
// own settings file, as a person's do.
void BM_AberturasDoLancador(benchmark::State &state)
{
    CasaDoLancador casa;
    if (state.range(0) == 1)
        casa.gravarMarcas();
    Lancador lancador;
    lancador.foco.janelaAtiva = [] { return std::nullopt; };
    prepararComoNaPartida(lancador);
    std::vector<double> tempos;
    std::vector<double> cpus;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        lancador.abrir();
        QApplication::processEvents();
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        lancador.fechar();
        QApplication::processEvents();
    }
    Lancador frio;
    frio.foco.janelaAtiva = [] { return std::nullopt; };
    QElapsedTimer relogio;
    relogio.start();
    const qint64 cpu = cpuDaThreadNs();
    frio.abrir();
    QApplication::processEvents();
    state.counters["fria_cpu_ms"] = double(cpuDaThreadNs() - cpu) / 1e6;
    state.counters["fria_ms"] = double(relogio.nsecsElapsed()) / 1e6;
    frio.fechar();
    state.counters["itens"] = double(lancador.modelo().itens().size());
    state.counters["primeira_ms"] = tempos.front();
    state.counters["p50_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["carga"] = cargaDaMaquina();
}
BENCHMARK(BM_AberturasDoLancador)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1)->Iterations(60);

} // namespace
