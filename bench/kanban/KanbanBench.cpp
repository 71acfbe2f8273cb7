#include <ctime>
#include <memory>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>

#include "base/core/FileIO.h"
#include "base/kanban/ModeloDoKanban.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/AplicacaoDoBench.h"
#include "support/QuadroDoBench.h"

namespace {

qint64 cpuDoQuadroNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// A full reload of a board of 1,000 cards in 7 columns, with 5,000 places on file (4,000 of
// other boards). Aim: at most 10 ms, a fifth of the slow-reload line.
void BM_RecarregarQuadroDeMilCartoes(benchmark::State &state)
{
    aplicacaoDoBench();
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
    CaixaDeTarefas::redefinirParaTeste();
    ListaDeProjetos::redefinirParaTeste();
    LugaresDoKanban::redefinirParaTeste();
    const QString pasta = casa.path() + QStringLiteral("/p/site");
    QDir().mkpath(pasta);
    QDir().mkpath(casa.path() + QStringLiteral("/.quenvar"));
    QDir().mkpath(casa.path() + QStringLiteral("/.config/quenvar"));
    (void)Utils::IO::saveToFile(
        casa.path() + QStringLiteral("/.config/quenvar/projects.json"),
        QJsonDocument(QJsonArray{QJsonObject{{"name", "Site"}, {"directory", pasta}}}).toJson());

    QJsonArray colunas;
    for (int i = 0; i < 7; ++i)
        colunas.append(QJsonObject{{"nome", QStringLiteral("Coluna %1").arg(i)},
                                   {"tipo", i == 6 ? "concluidas" : "execucao"}});
    (void)Utils::IO::saveToFile(pasta + QStringLiteral("/.quenvar.json"),
                                QJsonDocument(QJsonObject{{"colunasDoKanban", colunas}}).toJson());

    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-30);
    QList<Kanban::Cartao> cartoes;
    LugaresDoKanban::Mapa lugares;
    for (int i = 0; i < 5000; ++i) {
        const QString chave = QStringLiteral("site-%1").arg(i, 4, 16, QLatin1Char('0'));
        lugares.insert(chave,
                       LugaresDoKanban::Lugar{QStringLiteral("Coluna %1").arg(i % 7),
                                              i % 3 ? std::optional(double(i)) : std::nullopt,
                                              std::nullopt,
                                              std::nullopt});
        if (i >= 1000)
            continue;
        Kanban::Cartao c;
        c.id = chave;
        c.titulo = QStringLiteral("Thread número %1 com um título de tamanho comum").arg(i);
        c.arquivada = i % 7 == 6;
        c.situacao = c.arquivada ? Kanban::Situacao::arquivada : Kanban::Situacao::emExecucao;
        c.abertaEm = base.addSecs(qint64(i) * 97);
        c.ultimaEm = c.abertaEm.addSecs(qint64(i) * 13);
        cartoes.append(c);
    }
    LugaresDoKanban::salvar(lugares);
    LugaresDoKanban::redefinirParaTeste(); // the first reload reads the file

    ModeloDoKanban modelo(QStringLiteral("Site"),
                          std::make_shared<LigacoesDoBench>(cartoes),
                          std::make_shared<AmbienteDoBench>());
    modelo.recarregar();

    qint64 cpu = 0;
    for (auto _ : state) {
        const qint64 antes = cpuDoQuadroNs();
        modelo.recarregar();
        cpu += cpuDoQuadroNs() - antes;
        // A reload that changes nothing publishes nothing; make each one build anew.
        state.PauseTiming();
        cartoes.first().titulo += QLatin1Char('.');
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(double(cpu) / 1e6 / double(state.iterations()));
    state.counters["cartoes"] = double(modelo.reais().size());
}
BENCHMARK(BM_RecarregarQuadroDeMilCartoes)->Unit(benchmark::kMillisecond)->Iterations(50);

QString textoDeDuzentosMil()
{
    QString texto;
    while (texto.size() < 200'000)
        texto += QStringLiteral("Uma linha de pedido com acentuação, emoji 🎉 e çedilha.\n");
    return texto.left(200'000);
}

// The hand-off summary's thread text cut to 60,000 characters, against one grapheme pass over
// the same text. Aim: at most twice the pass.
void BM_TextoDaThreadDeDuzentosMil(benchmark::State &state)
{
    const QList<Kanban::Trecho> trechos{{textoDeDuzentosMil(), std::nullopt}};
    for (auto _ : state)
        benchmark::DoNotOptimize(Kanban::textoDaThread(trechos, 60000));
}
BENCHMARK(BM_TextoDaThreadDeDuzentosMil)->Unit(benchmark::kMillisecond);

void BM_UmaPassadaDeGrafemasEmDuzentosMil(benchmark::State &state)
{
    const QString texto = QStringLiteral("Pedido:\n") + textoDeDuzentosMil();
    for (auto _ : state) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, texto);
        qsizetype n = 0;
        while (finder.toNextBoundary() > 0)
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_UmaPassadaDeGrafemasEmDuzentosMil)->Unit(benchmark::kMillisecond);

} // namespace
