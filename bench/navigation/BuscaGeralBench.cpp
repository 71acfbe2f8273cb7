#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
// Under callgrind (--instr-atstart=no) each whole build is counted and dumped apart, from the
// opening of the search to the index in place, on every thread.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(nome)
#endif

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/navigation/ModeloDaBuscaGeral.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/AplicacaoDoBench.h"
#include "support/HistoricoGerado.h"
#include "support/PortasDeTeste.h"

namespace {

constexpr int kTarefasDaBusca = 10000;
constexpr int kLinhasDoHistoricoDaBusca = 100000;
constexpr int kThreadsDoHistoricoDaBusca = 3000;

QString frase(QRandomGenerator &rng, int palavras)
{
    static const QStringList vocabulario
        = QStringLiteral("corrija o menu da página inicial rode os testes veja se o relatório "
                         "de vendas está certo ajuste a cor do botão ação revisão configuração "
                         "servidor banco dados orçamento obra cliente Reunião Fornecedor "
                         "São Paulo entrega prazo nota fiscal")
              .split(QLatin1Char(' '));
    QStringList out;
    for (int i = 0; i < palavras; ++i)
        out.append(vocabulario.at(rng.bounded(vocabulario.size())));
    return out.join(QLatin1Char(' '));
}

qint64 cpuDaThreadNaBuscaNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// The machine's load over the last minute, reported beside every figure.
double cargaNaBusca()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toDouble();
}

double quantilDaBusca(std::vector<double> v, double f)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(f * double(v.size())))];
}

// A scratch home with 10,000 tasks (notes of up to 2,000 characters) and the generated history
// of 100,000 lines in 3,000 threads, read by the real store into a window model.
struct CenarioDaBusca
{
    QTemporaryDir casa;
    PortasDeTeste portas;
    std::unique_ptr<DemandsModel> modelo;
    CaixaDeTarefas::Mapa tarefas;
    int mudancas = 0;

    CenarioDaBusca()
    {
        aplicacaoDoBench();
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toUtf8());
        QDir().mkpath(casa.path() + QStringLiteral("/.quenvar"));
        QFile config(casa.path() + QStringLiteral("/.quenvar/config.json"));
        config.open(QIODevice::WriteOnly);
        config.write("{\"session\":\"Varnel\"}");
        config.close();
        CaixaDeTarefas::redefinirParaTeste();
        historicoGerado(casa.path(), kLinhasDoHistoricoDaBusca, kThreadsDoHistoricoDaBusca);

        QRandomGenerator rng(20261216);
        const QDateTime inicio = QDateTime::currentDateTimeUtc().addDays(-300);
        for (int i = 0; i < kTarefasDaBusca; ++i) {
            Tarefa t;
            t.id = QStringLiteral("t%1").arg(i);
            t.titulo = frase(rng, 3 + rng.bounded(6));
            t.criadaEm = inicio.addSecs(i * 60);
            if (i % 3 == 0)
                t.notas = frase(rng, 15 + rng.bounded(280));
            if (i % 7 == 0)
                t.link = QStringLiteral("https://exemplo.com/tarefa/%1").arg(i);
            if (i % 4 == 0)
                t.concluidaEm = t.criadaEm.addDays(1);
            tarefas[QStringLiteral("Projeto %1").arg(i % 150)].append(t);
        }
        CaixaDeTarefas::gravar(tarefas);

        modelo = std::make_unique<DemandsModel>(false, portas, DemandsModel::Ambiente::padrao());
        modelo->leitura().recarregar();
        std::fprintf(stderr, "search: %lld threads\n", qlonglong(modelo->threads().size()));
    }

    // Opens the search and turns the event loop until the index is in place; the wall time,
    // the main thread's CPU time and its longest turn, in milliseconds.
    struct Abertura
    {
        double parede = 0;
        double cpu = 0;
        double piorVolta = 0;
    };
    Abertura abrir()
    {
        modelo->daBusca().fecharBuscaGeral();
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNaBuscaNs();
        qint64 pior = 0;
        const auto volta = [&](const auto &fazer) {
            QElapsedTimer v;
            v.start();
            fazer();
            pior = std::max(pior, v.nsecsElapsed());
        };
        volta([&] { modelo->daBusca().abrirBuscaGeral(); });
        // Sleeps until an event comes (the index coming back, or this wake-up), so the waiting
        // itself costs the main thread nothing.
        QTimer despertador;
        despertador.start(20);
        while (modelo->daBusca().indiceDaBusca().isEmpty() && relogio.elapsed() < 60000)
            volta([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); });
        return {double(relogio.nsecsElapsed()) / 1e6,
                double(cpuDaThreadNaBuscaNs() - cpu) / 1e6,
                double(pior) / 1e6};
    }
};

CenarioDaBusca &cenarioDaBusca()
{
    static CenarioDaBusca c;
    return c;
}

void relatar(benchmark::State &state,
             const std::vector<CenarioDaBusca::Abertura> &vezes,
             double cargaAntes)
{
    std::vector<double> paredes, cpus, voltas;
    for (const auto &v : vezes) {
        paredes.push_back(v.parede);
        cpus.push_back(v.cpu);
        voltas.push_back(v.piorVolta);
    }
    state.counters["p50_ms"] = quantilDaBusca(paredes, 0.5);
    state.counters["p99_ms"] = quantilDaBusca(paredes, 0.99);
    state.counters["cpu_principal_p50_ms"] = quantilDaBusca(cpus, 0.5);
    state.counters["cpu_principal_p99_ms"] = quantilDaBusca(cpus, 0.99);
    state.counters["pior_volta_ms"] = quantilDaBusca(voltas, 1.0);
    state.counters["carga_antes"] = cargaAntes;
    state.counters["carga_depois"] = cargaNaBusca();
    state.counters["itens"] = double(cenarioDaBusca().modelo->daBusca().indiceDaBusca().size());
}

// The whole index built from nothing kept: the first opening of a run.
void BM_MontarIndiceDaBusca(benchmark::State &state)
{
    CenarioDaBusca &c = cenarioDaBusca();
    const double cargaAntes = cargaNaBusca();
    std::vector<CenarioDaBusca::Abertura> vezes;
    for (auto _ : state) {
        c.modelo->daBusca().fecharBuscaGeral();
        c.modelo->daBusca().setIndiceGuardado(std::nullopt);
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        const auto v = c.abrir();
        CALLGRIND_DUMP_STATS_AT("montar");
        state.SetIterationTime(v.parede / 1000);
        vezes.push_back(v);
    }
    relatar(state, vezes, cargaAntes);
}
BENCHMARK(BM_MontarIndiceDaBusca)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(12);

// Reopening after one task was added and another renamed (the task file written again).
void BM_ReabrirAposMudarTarefas(benchmark::State &state)
{
    CenarioDaBusca &c = cenarioDaBusca();
    c.abrir();
    const double cargaAntes = cargaNaBusca();
    std::vector<CenarioDaBusca::Abertura> vezes;
    for (auto _ : state) {
        const int n = ++c.mudancas;
        Tarefa nova;
        nova.id = QStringLiteral("nova-%1").arg(n);
        nova.titulo = QStringLiteral("Tarefa acrescentada %1").arg(n);
        nova.criadaEm = QDateTime::currentDateTimeUtc();
        c.tarefas[QStringLiteral("Projeto 7")].append(nova);
        c.tarefas[QStringLiteral("Projeto 3")][0].titulo = QStringLiteral("Renomeada %1").arg(n);
        CaixaDeTarefas::gravar(c.tarefas);
        const auto v = c.abrir();
        state.SetIterationTime(v.parede / 1000);
        vezes.push_back(v);
    }
    relatar(state, vezes, cargaAntes);
}
BENCHMARK(BM_ReabrirAposMudarTarefas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(12);

// Reopening after the history was read again (every record a new value, one of them changed).
void BM_ReabrirAposReler(benchmark::State &state)
{
    CenarioDaBusca &c = cenarioDaBusca();
    c.abrir();
    const double cargaAntes = cargaNaBusca();
    std::vector<CenarioDaBusca::Abertura> vezes;
    for (auto _ : state) {
        state.PauseTiming();
        c.modelo->daBusca().fecharBuscaGeral();
        QList<ThreadDeDemandas> threads = LeituraDaJanela::lerThreads();
        ++c.mudancas;
        threads[c.mudancas % threads.size()].titulo = QStringLiteral("Relida %1").arg(c.mudancas);
        c.modelo->setThreads(threads);
        state.ResumeTiming();
        const auto v = c.abrir();
        state.SetIterationTime(v.parede / 1000);
        vezes.push_back(v);
    }
    relatar(state, vezes, cargaAntes);
}
BENCHMARK(BM_ReabrirAposReler)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// Reopening with nothing changed reuses the kept index.
void BM_ReabrirBuscaSemMudanca(benchmark::State &state)
{
    CenarioDaBusca &c = cenarioDaBusca();
    c.abrir();
    const double cargaAntes = cargaNaBusca();
    std::vector<CenarioDaBusca::Abertura> vezes;
    for (auto _ : state) {
        const auto v = c.abrir();
        state.SetIterationTime(v.parede / 1000);
        vezes.push_back(v);
    }
    relatar(state, vezes, cargaAntes);
}
BENCHMARK(BM_ReabrirBuscaSemMudanca)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// One keystroke each: queries typed letter by letter and erased again, so the keys include
// first letters that match nearly everything, words that match nothing and phrases.
void BM_UmaTeclaNaBuscaGeral(benchmark::State &state)
{
    CenarioDaBusca &c = cenarioDaBusca();
    c.abrir();
    QStringList teclas;
    for (const QString &q : {QStringLiteral("relatório ven"),
                             QStringLiteral("São Paulo"),
                             QStringLiteral("projeto 12 xq"),
                             QStringLiteral("acao revisao")}) {
        for (int i = 1; i <= q.size(); ++i)
            teclas.append(q.left(i));
        for (int i = q.size() - 1; i >= 0; --i)
            teclas.append(q.left(i));
    }
    const double cargaAntes = cargaNaBusca();
    std::vector<double> paredes, cpus;
    int k = 0;
    for (auto _ : state) {
        const QString &q = teclas.at(k++ % teclas.size());
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNaBuscaNs();
        c.modelo->daBusca().setTextoDaBuscaGeral(q);
        const qint64 ns = relogio.nsecsElapsed();
        state.SetIterationTime(double(ns) / 1e9);
        paredes.push_back(double(ns) / 1e6);
        cpus.push_back(double(cpuDaThreadNaBuscaNs() - cpu) / 1e6);
    }
    state.counters["p50_ms"] = quantilDaBusca(paredes, 0.5);
    state.counters["p99_ms"] = quantilDaBusca(paredes, 0.99);
    state.counters["cpu_principal_p50_ms"] = quantilDaBusca(cpus, 0.5);
    state.counters["cpu_principal_p99_ms"] = quantilDaBusca(cpus, 0.99);
    state.counters["carga_antes"] = cargaAntes;
    state.counters["carga_depois"] = cargaNaBusca();
}
BENCHMARK(BM_UmaTeclaNaBuscaGeral)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
