#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "base/mainwindow/DemandsModel.h"
#include "support/AplicacaoDoBench.h"

namespace {

constexpr int kPedidosPorThread = 4;
constexpr int kThreadsDoModelo = 5000;
constexpr int kProjetos = 120;

// CPU time of the calling thread: unlike the wall clock, it does not grow with the load of a
// shared machine.
qint64 cpuDaThreadNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

QString texto(QRandomGenerator &rng, int minimo, int maximo)
{
    static const QStringList palavras
        = QStringLiteral("corrija o menu da página inicial e rode os testes depois veja se o "
                         "relatório de vendas está certo ajuste a cor do botão ação revisão "
                         "configuração servidor banco dados")
              .split(QLatin1Char(' '));
    const int alvo = minimo + int(rng.bounded(maximo - minimo + 1));
    QString out;
    while (out.size() < alvo)
        out += palavras.at(rng.bounded(palavras.size())) + QLatin1Char(' ');
    return out.trimmed();
}

// Requests over the threads, most acknowledged and reported, a quarter of them follow-ups.
QByteArray gerarHistorico(int threads)
{
    const int pedidos = threads * kPedidosPorThread;
    QRandomGenerator rng(20251215);
    QByteArray bytes;
    QDateTime t = QDateTime::currentDateTimeUtc().addDays(-200);
    QList<int> pedidosPorThread(threads, 0);
    QStringList ultimoId(threads);
    auto escrever = [&](const QJsonObject &o) {
        bytes += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
    };
    for (int i = 0; i < pedidos; ++i) {
        // Every thread gets its first request before any thread gets a second.
        const int th = i < threads ? i : int(rng.bounded(threads));
        const QString projeto = QStringLiteral("Projeto %1").arg(th % kProjetos);
        const QString chave = QStringLiteral("%1-%2")
                                  .arg(DemandsStore::slug(projeto))
                                  .arg(th, 4, 16, QLatin1Char('0'));
        t = t.addSecs(1 + rng.bounded(800));
        const QString at = History::formatarData(t);
        const int n = ++pedidosPorThread[th];
        const bool segue = n > 1 && rng.bounded(4) == 0;
        escrever(QJsonObject{
            {QStringLiteral("at"), at},
            {QStringLiteral("transcript"), texto(rng, 40, 1200)},
            {QStringLiteral("session"), projeto},
            {QStringLiteral("title"), projeto},
            {QStringLiteral("delivered"), rng.bounded(50) != 0},
            {QStringLiteral("source"), segue ? QStringLiteral("detalhe") : QStringLiteral("voz")},
            {QStringLiteral("parent"), segue ? QJsonValue(ultimoId[th]) : QJsonValue()},
            {QStringLiteral("thread"), chave},
            {QStringLiteral("demandaId"), chave + QLatin1Char('.') + QString::number(n)},
            {QStringLiteral("command"), QJsonArray{QStringLiteral("claude")}},
            {QStringLiteral("output"), QString()}});
        ultimoId[th] = at;
        if (rng.bounded(10) != 0) {
            t = t.addSecs(30 + rng.bounded(900));
            escrever(QJsonObject{
                {QStringLiteral("at"), History::formatarData(t)},
                {QStringLiteral("kind"), QStringLiteral("report")},
                {QStringLiteral("demanda"), chave + QLatin1Char('.') + QString::number(n)},
                {QStringLiteral("threadDoRelato"), chave},
                {QStringLiteral("transcript"), texto(rng, 100, 1500)},
                {QStringLiteral("session"), projeto},
                {QStringLiteral("title"), projeto},
                {QStringLiteral("delivered"), true},
                {QStringLiteral("source"), QStringLiteral("conclusão")}});
        }
    }
    return bytes;
}

void gravar(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// One scratch home with the generated history and a registry of its projects.
struct CasaDoModelo
{
    QTemporaryDir dir;

    explicit CasaDoModelo(int threads)
    {
        const QString raiz = dir.path();
        qputenv("HOME", QFile::encodeName(raiz));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz + QStringLiteral("/.config")));
        gravar(raiz + QStringLiteral("/.quenvar/config.json"), "{\"session\":\"Varnel\"}");
        QJsonArray projetos;
        for (int i = 0; i < kProjetos; ++i) {
            const QString pasta = raiz + QStringLiteral("/p/projeto-%1").arg(i);
            QDir().mkpath(pasta);
            projetos.append(
                QJsonObject{{QStringLiteral("name"), QStringLiteral("Projeto %1").arg(i)},
                            {QStringLiteral("directory"), pasta}});
        }
        gravar(raiz + QStringLiteral("/.config/quenvar/projects.json"),
               QJsonDocument(projetos).toJson());
        const QByteArray bytes = gerarHistorico(threads);
        gravar(History::caminho(), bytes);
        std::fprintf(stderr,
                     "history: %d requests in %d threads, %lld bytes\n",
                     threads * kPedidosPorThread,
                     threads,
                     qlonglong(bytes.size()));
    }
};

// One home per size, made once; the one asked for becomes the home of the process.
CasaDoModelo &casaDoModelo(int threads = kThreadsDoModelo)
{
    aplicacaoDoBench();
    static std::map<int, std::unique_ptr<CasaDoModelo>> casas;
    auto &casa = casas[threads];
    if (!casa)
        casa = std::make_unique<CasaDoModelo>(threads);
    const QString raiz = casa->dir.path();
    qputenv("HOME", QFile::encodeName(raiz));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(raiz + QStringLiteral("/.config")));
    return *casa;
}

// One more request at the end of the history, in thread `i` of `threads`, later than every line.
void anexarPedido(int i, int threads)
{
    const int th = i % threads;
    const QString projeto = QStringLiteral("Projeto %1").arg(th % kProjetos);
    const QString chave
        = QStringLiteral("%1-%2").arg(DemandsStore::slug(projeto)).arg(th, 4, 16, QLatin1Char('0'));
    QFile f(History::caminho());
    f.open(QIODevice::Append);
    f.write(
        QJsonDocument(
            QJsonObject{{QStringLiteral("at"),
                         History::formatarData(QDateTime::currentDateTimeUtc().addSecs(i + 1))},
                        {QStringLiteral("transcript"), QStringLiteral("mais um pedido %1").arg(i)},
                        {QStringLiteral("session"), projeto},
                        {QStringLiteral("title"), projeto},
                        {QStringLiteral("delivered"), true},
                        {QStringLiteral("source"), QStringLiteral("voz")},
                        {QStringLiteral("thread"), chave},
                        {QStringLiteral("demandaId"), chave + QStringLiteral(".extra%1").arg(i)},
                        {QStringLiteral("command"), QJsonArray{QStringLiteral("claude")}},
                        {QStringLiteral("output"), QString()}})
            .toJson(QJsonDocument::Compact)
        + '\n');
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
                const qint64 cpuAntes = cpuDaThreadNs();
                volta(std::move(leitura));
                naTelaNs += relogio.nsecsElapsed();
                cpuNaTelaNs += cpuDaThreadNs() - cpuAntes;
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
    DemandsModel modelo(false, medido.ambiente());
    // The first read fills the store's caches; the window's reads after it are measured.
    modelo.recarregar();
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
        const qint64 cpuAntes = cpuDaThreadNs();
        modelo.recarregarAoFundo();
        medido.naTelaNs += relogio.nsecsElapsed();
        medido.cpuNaTelaNs += cpuDaThreadNs() - cpuAntes;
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
        DemandsModel modelo(false, medido.ambiente());
        QElapsedTimer relogio;
        relogio.start();
        modelo.recarregarAoFundo();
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
    DemandsModel modelo(false);
    modelo.recarregar();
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
        const qint64 cpuAntes = cpuDaThreadNs();
        modelo.setFiltro(termos.at(i++ % termos.size()));
        benchmark::DoNotOptimize(modelo.listaMontada().visiveis.size());
        const qint64 ns = relogio.nsecsElapsed();
        const qint64 cpu = cpuDaThreadNs() - cpuAntes;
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
