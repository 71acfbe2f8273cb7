#include <benchmark/benchmark.h>

#include "base/references/BuscaDeAnexos.h"

namespace {

// 10,000 items like a large reference folder; every hundredth one is named "Marcador".
BuscaDeAnexos::Indice indice(int versao)
{
    BuscaDeAnexos::Indice i;
    i.versao = versao;
    for (int n = 0; n < 10'000; ++n) {
        const QString nome = n % 100 == 0 ? QStringLiteral("Marcador de obra %1.md").arg(n)
                                          : QStringLiteral("Relatório de medição %1.pdf").arg(n);
        i.itens.append({BuscaDeAnexos::dobrar(nome),
                        BuscaDeAnexos::dobrar(QStringLiteral("Obra Nova /home/ana/obras/nova/"
                                                             "reference/atas/%1 ")
                                                  .arg(nome))});
    }
    return i;
}

QList<qsizetype> buscar(BuscaDeAnexos &busca, const BuscaDeAnexos::Indice &i, const QString &q)
{
    QFuture<QList<qsizetype>> f = busca.filtrar(i, q);
    f.waitForFinished();
    return f.result();
}

// Every item visited: each search comes with a new index version.
void BM_BuscaCompleta(benchmark::State &state)
{
    BuscaDeAnexos busca;
    BuscaDeAnexos::Indice i = indice(1);
    for (auto _ : state) {
        ++i.versao;
        benchmark::DoNotOptimize(buscar(busca, i, QStringLiteral("marcad")));
    }
}
BENCHMARK(BM_BuscaCompleta)->Unit(benchmark::kMicrosecond);

// One more letter typed after a query with 100 matches: only those are visited.
void BM_BuscaEstreitada(benchmark::State &state)
{
    BuscaDeAnexos busca;
    const BuscaDeAnexos::Indice i = indice(1);
    for (auto _ : state) {
        state.PauseTiming();
        if (buscar(busca, i, QStringLiteral("marca")).size() != 100)
            state.SkipWithError("the previous query must match 100 items");
        state.ResumeTiming();
        benchmark::DoNotOptimize(buscar(busca, i, QStringLiteral("marcad")));
    }
}
BENCHMARK(BM_BuscaEstreitada)->Unit(benchmark::kMicrosecond);

} // namespace
