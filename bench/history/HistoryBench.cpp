#include <cstdio>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "base/history/DemandsStore.h"
#include "base/history/History.h"

namespace {

constexpr int kLinhas = 100000;
constexpr int kThreads = 3000;

QString texto(QRandomGenerator &rng, int minimo, int maximo)
{
    static const QStringList palavras
        = QStringLiteral(
              "corrija o menu da página inicial e rode os testes depois veja se o relatório de "
              "vendas "
              "está certo ajuste a cor do botão ação revisão configuração servidor banco dados")
              .split(QLatin1Char(' '));
    const int alvo = minimo + int(rng.bounded(maximo - minimo + 1));
    QString out;
    while (out.size() < alvo)
        out += palavras.at(rng.bounded(palavras.size())) + QLatin1Char(' ');
    return out.trimmed();
}

// A history of requests with their acknowledgements and reports over a few thousand
// threads; most reports name their request, some only their project.
QByteArray gerarHistorico()
{
    QRandomGenerator rng(20250301);
    QByteArray bytes;
    QDateTime t(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
    QList<int> pedidosPorThread(kThreads, 0);
    QStringList ultimoId(kThreads);
    int linhas = 0;
    auto escrever = [&](const QJsonObject &o) {
        bytes += QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
        ++linhas;
    };
    while (linhas < kLinhas) {
        const int th = int(rng.bounded(kThreads));
        const QString projeto = QStringLiteral("Projeto %1").arg(th % 150);
        const QString chave = QStringLiteral("%1-%2")
                                  .arg(DemandsStore::slug(projeto))
                                  .arg(th, 4, 16, QLatin1Char('0'));
        t = t.addSecs(5 + rng.bounded(300));
        const QString at = History::formatarData(t);
        const int n = ++pedidosPorThread[th];
        const bool segue = n > 1 && rng.bounded(4) == 0;
        const QString demanda = chave + QLatin1Char('.') + QString::number(n);
        escrever(QJsonObject{
            {QStringLiteral("at"), at},
            {QStringLiteral("transcript"), texto(rng, 40, 1200)},
            {QStringLiteral("session"), projeto},
            {QStringLiteral("title"), projeto},
            {QStringLiteral("delivered"), rng.bounded(50) != 0},
            {QStringLiteral("source"), segue ? QStringLiteral("detalhe") : QStringLiteral("voz")},
            {QStringLiteral("parent"), segue ? QJsonValue(ultimoId[th]) : QJsonValue()},
            {QStringLiteral("thread"), chave},
            {QStringLiteral("demandaId"), demanda},
            {QStringLiteral("tituloDaThread"), QJsonValue()},
            {QStringLiteral("audio"), QJsonValue()},
            {QStringLiteral("command"), QJsonArray{QStringLiteral("claude"), QStringLiteral("-p")}},
            {QStringLiteral("exitCode"), 0},
            {QStringLiteral("output"), texto(rng, 0, 2000)}});
        ultimoId[th] = at;
        if (rng.bounded(10) != 0) {
            t = t.addSecs(1 + rng.bounded(20));
            escrever(QJsonObject{{QStringLiteral("at"), History::formatarData(t)},
                                 {QStringLiteral("kind"), QStringLiteral("ack")},
                                 {QStringLiteral("demanda"), demanda},
                                 {QStringLiteral("threadDoRelato"), chave},
                                 {QStringLiteral("transcript"), QStringLiteral("recebido")},
                                 {QStringLiteral("session"), projeto},
                                 {QStringLiteral("title"), projeto},
                                 {QStringLiteral("delivered"), true},
                                 {QStringLiteral("source"), QStringLiteral("recebimento")}});
        }
        if (rng.bounded(10) != 0) {
            t = t.addSecs(30 + rng.bounded(900));
            const bool nomeia = rng.bounded(8) != 0;
            QJsonObject r{
                {QStringLiteral("at"), History::formatarData(t)},
                {QStringLiteral("kind"), QStringLiteral("report")},
                {QStringLiteral("demanda"), nomeia ? QJsonValue(demanda) : QJsonValue()},
                {QStringLiteral("threadDoRelato"), nomeia ? QJsonValue(chave) : QJsonValue()},
                {QStringLiteral("transcript"), texto(rng, 100, 1500)},
                {QStringLiteral("session"), projeto},
                {QStringLiteral("title"), projeto},
                {QStringLiteral("delivered"), rng.bounded(10) != 0},
                {QStringLiteral("source"), QStringLiteral("conclusão")}};
            if (rng.bounded(3) == 0)
                r.insert(QStringLiteral("links"),
                         QJsonArray{QStringLiteral("https://exemplo.com/pr/%1").arg(n)});
            escrever(r);
        }
    }
    return bytes;
}

// One scratch home with the generated log, made on first use and kept for the run.
struct Casa
{
    QTemporaryDir dir;
    QByteArray bytes;
    QString log;
    QString vazio;

    Casa()
    {
        qputenv("HOME", QFile::encodeName(dir.path()));
        QDir().mkpath(dir.path() + QStringLiteral("/.quenvar"));
        QFile config(dir.path() + QStringLiteral("/.quenvar/config.json"));
        config.open(QIODevice::WriteOnly);
        config.write("{\"session\":\"Varnel\"}");
        config.close();
        bytes = gerarHistorico();
        log = History::caminho();
        vazio = dir.path() + QStringLiteral("/vazio.jsonl");
        QFile f(log);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        std::fprintf(stderr, "history: %d lines, %lld bytes\n", kLinhas, qlonglong(bytes.size()));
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

Casa &casa()
{
    static Casa c;
    c.entrar();
    return c;
}

void BM_LerHistoricoFrioMaisBuild(benchmark::State &state)
{
    const Casa &c = casa();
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
    const Casa &c = casa();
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
    casa();
    DemandsStore::lerHistorico();
    for (auto _ : state)
        benchmark::DoNotOptimize(DemandsStore::build().size());
}
BENCHMARK(BM_BuildComLeitorQuente)->Unit(benchmark::kMillisecond)->Iterations(5);

// The yardstick: the same bytes, split at line feeds and parsed by QJsonDocument, nothing else.
void BM_SoQJsonDocument(benchmark::State &state)
{
    const Casa &c = casa();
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
    casa();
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
    casa();
    DemandsStore::lerHistorico();
    for (auto _ : state)
        benchmark::DoNotOptimize(DemandsStore::lerHistorico().size());
}
BENCHMARK(BM_LerHistoricoSemMudanca)->Unit(benchmark::kMicrosecond);

} // namespace
