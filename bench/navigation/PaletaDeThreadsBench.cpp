#include <memory>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "support/AplicacaoDoBench.h"
#include "support/CenariosDasPaletas.h"
#include "support/PortasDeTeste.h"

// One key in the thread palette over 5,000 open threads of 2 to 6 requests each, their
// texts 100 to 2,000 characters: the model's ranking, as the palette reads it on each change.
// The window's share is measured with the real palette in the window benchmarks.
namespace {

struct CenarioDaPaleta
{
    CasaDasPaletas casa;
    QList<ThreadDeDemandas> threads = threadsDaPaleta();
    PortasDeTeste portas;
    std::unique_ptr<DemandsModel> modelo;

    CenarioDaPaleta()
    {
        aplicacaoDoBench();
        DemandsModel::Ambiente a;
        a.lerThreads = [this] { return threads; };
        a.assinatura = [] { return QStringLiteral("sem mudança"); };
        modelo = std::make_unique<DemandsModel>(false, portas, a);
        modelo->leitura().recarregar();
    }
};

void BM_TeclaNaPaletaDeThreads(benchmark::State &state)
{
    static CenarioDaPaleta c;
    // The first opening of a run: what the palette keeps between keys is made here.
    QElapsedTimer abertura;
    abertura.start();
    const qint64 cpuDaAbertura = cpuDaThreadNs();
    c.modelo->daLista().abrirPaleta();
    (void)c.modelo->daLista().resultadosPaleta();
    state.counters["abrir_cpu_ms"] = double(cpuDaThreadNs() - cpuDaAbertura) / 1e6;
    state.counters["abrir_ms"] = double(abertura.nsecsElapsed()) / 1e6;
    const QStringList teclas = teclasDaPaleta();
    std::vector<double> tempos;
    std::vector<double> cpus;
    int i = 0;
    qsizetype achados = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        c.modelo->daLista().setBuscaPaleta(texto);
        achados += c.modelo->daLista().resultadosPaleta().size();
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    c.modelo->daLista().fecharPaleta();
    state.counters["threads"] = double(c.modelo->threads().size());
    state.counters["p50_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["carga"] = cargaDaMaquina();
    benchmark::DoNotOptimize(achados);
}
BENCHMARK(BM_TeclaNaPaletaDeThreads)->Unit(benchmark::kMillisecond)->Iterations(100);

// One key in the project selector over 5,000 registered projects: its rows as the selector
// reads them on each change.
void BM_TeclaNoSeletorDeProjetos(benchmark::State &state)
{
    static CenarioDaPaleta c;
    QStringList projetos;
    for (int i = 0; i < kThreadsDaPaleta; ++i)
        projetos.append(nomeGerado(i * 7, 1 + i % 3) + QStringLiteral(" %1").arg(i));
    c.modelo->setProjetos(projetos);
    c.modelo->daLista().abrirSeletorDeProjeto();
    QStringList teclas;
    for (const QString &texto : {QStringLiteral("reforma"), QStringLiteral("obra 12")}) {
        for (qsizetype n = 1; n <= texto.size(); ++n)
            teclas.append(texto.left(n));
        teclas.append(QString());
    }
    std::vector<double> tempos;
    std::vector<double> cpus;
    int i = 0;
    qsizetype achados = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        c.modelo->daLista().setBuscaProjeto(texto);
        achados += c.modelo->daLista().opcoesDaPaleta().size();
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    c.modelo->daLista().setSeletorProjetoAberto(false);
    state.counters["projetos"] = double(projetos.size());
    state.counters["p50_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["carga"] = cargaDaMaquina();
    benchmark::DoNotOptimize(achados);
}
BENCHMARK(BM_TeclaNoSeletorDeProjetos)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
