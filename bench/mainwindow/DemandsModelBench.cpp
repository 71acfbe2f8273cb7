#include <algorithm>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "support/AplicacaoDoBench.h"
#include "support/HistoricoDoModelo.h"
#include "support/PortasDeTeste.h"

namespace {

using HistoricoDoModelo::anexarPedido;
constexpr int kThreadsDoModelo = HistoricoDoModelo::kThreads;

HistoricoDoModelo::Casa &casaDoModelo(int threads = kThreadsDoModelo)
{
    aplicacaoDoBench();
    return HistoricoDoModelo::casa(threads);
}

// The model's real surroundings, with the main-thread part of each background read timed:
// the call that starts it and the application of its result.
struct Medido
{
    qint64 naTelaNs = 0;
    qint64 cpuNaTelaNs = 0;
    int leituraMs = 0;
    bool aplicado = false;

    DemandsModel::Ambiente ambiente()
    {
        DemandsModel::Ambiente a = DemandsModel::Ambiente::padrao();
        const auto fundo = a.aoFundo;
        a.aoFundo = [this, fundo](QObject *dono,
                                  std::function<DemandsModel::Leitura()> trabalho,
                                  std::function<void(DemandsModel::Leitura)> volta) {
            fundo(dono, std::move(trabalho), [this, volta](DemandsModel::Leitura leitura) {
                leituraMs = leitura.leituraMs;
                QElapsedTimer relogio;
                relogio.start();
                const qint64 cpuAntes = HistoricoDoModelo::cpuDaThreadNs();
                volta(std::move(leitura));
                naTelaNs += relogio.nsecsElapsed();
                cpuNaTelaNs += HistoricoDoModelo::cpuDaThreadNs() - cpuAntes;
                aplicado = true;
            });
        };
        return a;
    }
};

// Arguments: the thread count, and whether one request is appended before each reload.
void BM_RecarregarAoFundo(benchmark::State &state)
{
    const int threads = int(state.range(0));
    const bool anexar = state.range(1) != 0;
    casaDoModelo(threads);
    Medido medido;
    PortasDeTeste portas;
    DemandsModel modelo(false, portas, medido.ambiente());
    // The first read fills the store's caches; the window's reads after it are measured.
    modelo.leitura().recarregar();
    qint64 maiorNs = 0;
    qint64 cpuNs = 0;
    int anexados = 0;
    for (auto _ : state) {
        if (anexar) {
            state.PauseTiming();
            anexarPedido(anexados++, threads);
            state.ResumeTiming();
        }
        medido.naTelaNs = 0;
        medido.cpuNaTelaNs = 0;
        medido.aplicado = false;
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpuAntes = HistoricoDoModelo::cpuDaThreadNs();
        modelo.leitura().recarregarAoFundo();
        medido.naTelaNs += relogio.nsecsElapsed();
        medido.cpuNaTelaNs += HistoricoDoModelo::cpuDaThreadNs() - cpuAntes;
        while (!medido.aplicado)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.SetIterationTime(double(medido.naTelaNs) / 1e9);
        maiorNs = std::max(maiorNs, medido.naTelaNs);
        cpuNs += medido.cpuNaTelaNs;
    }
    state.counters["cpu_na_tela_ms"] = double(cpuNs) / 1e6 / double(state.iterations());
    state.counters["threads"] = double(modelo.threads().size());
    state.counters["leitura_ms"] = medido.leituraMs;
    state.counters["pior_na_tela_ms"] = double(maiorNs) / 1e6;
}
BENCHMARK(BM_RecarregarAoFundo)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Args({kThreadsDoModelo, 0})
    ->Args({1000, 1})
    ->Args({kThreadsDoModelo, 1});

void BM_PrimeiraLeituraAoFundo(benchmark::State &state)
{
    casaDoModelo();
    qint64 maiorNs = 0;
    for (auto _ : state) {
        Medido medido;
        PortasDeTeste portas;
        DemandsModel modelo(false, portas, medido.ambiente());
        QElapsedTimer relogio;
        relogio.start();
        modelo.leitura().recarregarAoFundo();
        medido.naTelaNs += relogio.nsecsElapsed();
        while (!medido.aplicado)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        state.SetIterationTime(double(medido.naTelaNs) / 1e9);
        maiorNs = std::max(maiorNs, medido.naTelaNs);
    }
    state.counters["pior_na_tela_ms"] = double(maiorNs) / 1e6;
}
BENCHMARK(BM_PrimeiraLeituraAoFundo)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ListaDepoisDoFiltro(benchmark::State &state)
{
    casaDoModelo();
    PortasDeTeste portas;
    DemandsModel modelo(false, portas);
    modelo.leitura().recarregar();
    const QStringList termos{QStringLiteral("menu"),
                             QStringLiteral("relatório de"),
                             QStringLiteral("zzz"),
                             QStringLiteral("projeto 7"),
                             QString()};
    int i = 0;
    qint64 maiorNs = 0;
    qint64 primeiraNs = -1;
    qint64 cpuNs = 0;
    qint64 maiorCpuNs = 0;
    for (auto _ : state) {
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpuAntes = HistoricoDoModelo::cpuDaThreadNs();
        modelo.setFiltro(termos.at(i++ % termos.size()));
        benchmark::DoNotOptimize(modelo.daLista().listaMontada().visiveis.size());
        const qint64 ns = relogio.nsecsElapsed();
        const qint64 cpu = HistoricoDoModelo::cpuDaThreadNs() - cpuAntes;
        state.SetIterationTime(double(ns) / 1e9);
        maiorNs = std::max(maiorNs, ns);
        cpuNs += cpu;
        maiorCpuNs = std::max(maiorCpuNs, cpu);
        if (primeiraNs < 0)
            primeiraNs = cpu;
    }
    state.counters["pior_ms"] = double(maiorNs) / 1e6;
    state.counters["cpu_ms"] = double(cpuNs) / 1e6 / double(state.iterations());
    state.counters["pior_cpu_ms"] = double(maiorCpuNs) / 1e6;
    // The first filter after a synchronous read folds every thread's texts (CPU time).
    state.counters["primeira_cpu_ms"] = double(primeiraNs) / 1e6;
}
BENCHMARK(BM_ListaDepoisDoFiltro)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
