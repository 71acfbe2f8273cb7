#include <cstdio>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>
#include <unistd.h>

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
    // Empties the reader and the thread builder by showing them a shorter file, then puts the
    // log back.
    void esfriar() const
    {
        QFile::rename(log, log + QStringLiteral(".guardado"));
        QFile(log).open(QIODevice::WriteOnly);
        DemandsStore::build();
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

// The resident set of this process, in bytes.
double residente()
{
    long paginas = 0;
    long residentes = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2)
            residentes = 0;
        std::fclose(f);
    }
    return double(residentes) * double(sysconf(_SC_PAGESIZE));
}

// What the reader and the builder keep once the whole history is read and built: the heap in
// use after the read against before it, as a share of the file's size.
void BM_MemoriaDoHistorico(benchmark::State &state)
{
    const CasaDoHistorico &c = casaDoHistorico();
    double usados = 0;
    double residentes = 0;
    for (auto _ : state) {
        c.esfriar();
        malloc_trim(0);
        const size_t antes = mallinfo2().uordblks;
        const double rssAntes = residente();
        DemandsStore::lerHistorico();
        DemandsStore::build();
        usados = double(mallinfo2().uordblks - antes);
        residentes = residente() - rssAntes;
    }
    const double arquivo = double(c.bytes.size());
    state.counters["MiB"] = usados / (1024.0 * 1024.0);
    state.counters["xArquivo"] = usados / arquivo;
    state.counters["RSSxArquivo"] = residentes / arquivo;
}
BENCHMARK(BM_MemoriaDoHistorico)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// The other yardstick: simdjson's reading of a stream of documents over the same bytes, each
// document parsed whole and its root checked to be an object.
void BM_SoSimdjsonParseMany(benchmark::State &state)
{
    const CasaDoHistorico &c = casaDoHistorico();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        qsizetype objetos = 0;
        simdjson::dom::document_stream documentos;
        if (parser.parse_many(c.bytes.constData(), size_t(c.bytes.size()), 1 << 20).get(documentos)
            != simdjson::SUCCESS) {
            state.SkipWithError("parse_many refused the history");
            return;
        }
        for (auto documento : documentos) {
            simdjson::dom::object objeto;
            objetos += documento.get_object().get(objeto) == simdjson::SUCCESS;
        }
        benchmark::DoNotOptimize(objetos);
    }
}
BENCHMARK(BM_SoSimdjsonParseMany)->Unit(benchmark::kMillisecond)->Iterations(5);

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

// A build after a few appended lines (requests of existing threads, their acknowledgements and
// reports) against the 100,000-line history: the work follows the new lines, not the history.
void BM_BuildAposNovasLinhas(benchmark::State &state)
{
    casaDoHistorico();
    const QDateTime base(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);
    // Every run goes on after the last one's lines.
    static int segundo = 0;
    auto acrescentar = [&](int linhas) {
        for (int i = 0; i < linhas; ++i, ++segundo) {
            const int th = segundo / 3 % kThreadsDoHistorico;
            const QString projeto = QStringLiteral("Projeto %1").arg(th % 150);
            const QString chave
                = QStringLiteral("projeto-%1-%2").arg(th % 150).arg(th, 4, 16, QLatin1Char('0'));
            const QString demanda = chave + QStringLiteral(".9%1").arg(segundo / 3);
            const QString at = History::formatarData(base.addSecs(segundo));
            QJsonObject o{{QStringLiteral("at"), at},
                          {QStringLiteral("transcript"), QStringLiteral("um pedido a mais")},
                          {QStringLiteral("session"), projeto},
                          {QStringLiteral("title"), projeto},
                          {QStringLiteral("thread"), chave},
                          {QStringLiteral("demandaId"), demanda}};
            if (segundo % 3 == 1)
                o.insert(QStringLiteral("kind"), QStringLiteral("ack"));
            if (segundo % 3 == 2)
                o.insert(QStringLiteral("kind"), QStringLiteral("report"));
            if (segundo % 3)
                o.insert(QStringLiteral("demanda"), demanda);
            History::gravar(o);
        }
    };
    DemandsStore::build();
    acrescentar(3);
    DemandsStore::build();
    for (auto _ : state) {
        state.PauseTiming();
        acrescentar(int(state.range(0)));
        state.ResumeTiming();
        benchmark::DoNotOptimize(DemandsStore::build().size());
    }
}
BENCHMARK(BM_BuildAposNovasLinhas)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(100);

void BM_LerHistoricoSemMudanca(benchmark::State &state)
{
    casaDoHistorico();
    DemandsStore::lerHistorico();
    for (auto _ : state)
        benchmark::DoNotOptimize(DemandsStore::lerHistorico().size());
}
BENCHMARK(BM_LerHistoricoSemMudanca)->Unit(benchmark::kMicrosecond);

} // namespace
