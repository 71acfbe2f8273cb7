#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "base/tasks/CaixaDeTarefas.h"

namespace {

// One task added to a store that holds a 1 MB note among 300 rows: the read after the
// previous write, the encoding and the atomic replacement. Aim: 20 ms.
void BM_TarefaNumaCaixaComNotaDeUmMega(benchmark::State &state)
{
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    CaixaDeTarefas::redefinirParaTeste();
    CaixaDeTarefas::Mapa mapa;
    QList<Tarefa> rows;
    for (int i = 0; i < 300; ++i) {
        Tarefa t = Tarefa::nova(QStringLiteral("tarefa número %1 com ação/çedilha").arg(i),
                                qint64(i) * 10,
                                Tarefa::Tipo::tarefa);
        t.id = QStringLiteral("tar-%1").arg(i, 4, 16, QLatin1Char('0'));
        rows.append(t);
    }
    QString nota;
    while (nota.size() < 1'000'000)
        nota += QStringLiteral("uma linha de nota com acentuação, \"aspas\" e barras/ 🎉\n");
    rows[0].notas = nota;
    mapa.insert(QStringLiteral("Projeto"), rows);
    CaixaDeTarefas::gravar(mapa);
    for (auto _ : state)
        benchmark::DoNotOptimize(CaixaDeTarefas::acrescentar(QStringLiteral("nova"),
                                                             QStringLiteral("Projeto"),
                                                             Tarefa::Tipo::tarefa)
                                     ->id);
}
BENCHMARK(BM_TarefaNumaCaixaComNotaDeUmMega)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
