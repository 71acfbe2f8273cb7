#include <cstdio>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "base/history/DemandsStore.h"
#include "base/history/History.h"
#include "support/HistoricoGerado.h"

namespace {

constexpr int kLinhas = 100000;
constexpr int kThreadsDoHistorico = 3000;

// One scratch home with the generated log, made on first use and kept for the run.
struct CasaDoHistorico
{
    QTemporaryDir dir;
    QByteArray bytes;
    QString log;
    QString vazio;

    CasaDoHistorico()
    {
        qputenv("HOME", QFile::encodeName(dir.path()));
        QDir().mkpath(dir.path() + QStringLiteral("/.quenvar"));
        QFile config(dir.path() + QStringLiteral("/.quenvar/config.json"));
        config.open(QIODevice::WriteOnly);
        config.write("{\"session\":\"Varnel\"}");
        config.close();
        bytes = historicoGerado(dir.path(), kLinhas, kThreadsDoHistorico);
        log = History::caminho();
        vazio = dir.path() + QStringLiteral("/vazio.jsonl");
    }
    void entrar() const { qputenv("HOME", QFile::encodeName(dir.path())); }
    // Empties the reader by showing it a shorter file, then puts the log back.
    void esfriar() const
    {
        QFile::rename(log, log + QStringLiteral(".guardado"));
        QFile(log).open(QIODevice::WriteOnly);
        DemandsStore::lerHistorico();
        QFile::remove(log);
        QFile::rename(log + QStringLiteral(".guardado"), log);
    }
};

CasaDoHistorico &casaDoHistorico()
{
    static CasaDoHistorico c;
    c.entrar();
    return c;
}

void BM_LerHistoricoFrioMaisBuild(benchmark::State &state)
{
    const CasaDoHistorico &c = casaDoHistorico();
    for (auto _ : state) {
        state.PauseTiming();
        c.esfriar();
        state.ResumeTiming();
        const auto linhas = DemandsStore::lerHistorico();
        const auto threads = DemandsStore::build();
        benchmark::DoNotOptimize(linhas.size());
        benchmark::DoNotOptimize(threads.size());
    }
}
BENCHMARK(BM_LerHistoricoFrioMaisBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LerHistoricoFrio(benchmark::State &state)
{
    const CasaDoHistorico &c = casaDoHistorico();
    for (auto _ : state) {
        state.PauseTiming();
        c.esfriar();
        state.ResumeTiming();
        benchmark::DoNotOptimize(DemandsStore::lerHistorico().size());
    }
}
BENCHMARK(BM_LerHistoricoFrio)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildComLeitorQuente(benchmark::State &state)
{
    casaDoHistorico();
    DemandsStore::lerHistorico();
    for (auto _ : state)
        benchmark::DoNotOptimize(DemandsStore::build().size());
}
BENCHMARK(BM_BuildComLeitorQuente)->Unit(benchmark::kMillisecond)->Iterations(5);

// The yardstick: the same bytes, split at line feeds and parsed by QJsonDocument, nothing else.
void BM_SoQJsonDocument(benchmark::State &state)
{
    const CasaDoHistorico &c = casaDoHistorico();
    for (auto _ : state) {
        qsizetype objetos = 0;
        qsizetype start = 0;
        while (start < c.bytes.size()) {
            qsizetype end = c.bytes.indexOf('\n', start);
            if (end < 0)
                end = c.bytes.size();
            const QJsonDocument doc = QJsonDocument::fromJson(
                QByteArray::fromRawData(c.bytes.constData() + start, end - start));
            objetos += doc.isObject();
            start = end + 1;
        }
        benchmark::DoNotOptimize(objetos);
    }
}
BENCHMARK(BM_SoQJsonDocument)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LerHistoricoAposUmaLinha(benchmark::State &state)
{
    casaDoHistorico();
    DemandsStore::lerHistorico();
    const QJsonObject linha{{QStringLiteral("at"), QStringLiteral("2026-01-01T00:00:00Z")},
                            {QStringLiteral("kind"), QStringLiteral("ack")},
                            {QStringLiteral("demanda"), QStringLiteral("x-0001.1")},
                            {QStringLiteral("transcript"), QStringLiteral("recebido")}};
    for (auto _ : state) {
        state.PauseTiming();
        History::gravar(linha);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DemandsStore::lerHistorico().size());
    }
}
BENCHMARK(BM_LerHistoricoAposUmaLinha)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_LerHistoricoSemMudanca(benchmark::State &state)
{
    casaDoHistorico();
    DemandsStore::lerHistorico();
    for (auto _ : state)
        benchmark::DoNotOptimize(DemandsStore::lerHistorico().size());
}
BENCHMARK(BM_LerHistoricoSemMudanca)->Unit(benchmark::kMicrosecond);

} // namespace
