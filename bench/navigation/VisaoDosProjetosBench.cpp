#include <vector>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "base/mainwindow/DemandsModel.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "base/projects/ListaDeProjetos.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/AplicacaoDoBench.h"
#include "support/ItensDoLancador.h"
#include "support/PortasDeTeste.h"

// One key in the projects overview's search over 5,000 registered projects whose descriptions
// run 100 to 2,000 characters: its sections as the screen reads them on each change.
namespace {

void BM_TeclaNaVisaoDosProjetos(benchmark::State &state)
{
    aplicacaoDoBench();
    QTemporaryDir casa;
    qputenv("HOME", casa.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toUtf8());
    QDir().mkpath(casa.path() + QStringLiteral("/.quenvar"));
    QDir().mkpath(casa.path() + QStringLiteral("/.config/quenvar"));
    ListaDeProjetos::redefinirParaTeste();
    CaixaDeTarefas::redefinirParaTeste();
    QJsonArray registro;
    for (int i = 0; i < 5000; ++i) {
        const QString pasta = casa.path() + QStringLiteral("/p/%1").arg(i);
        QDir().mkpath(pasta);
        QFile marca(pasta + QStringLiteral("/.quenvar.json"));
        marca.open(QIODevice::WriteOnly);
        marca.write(
            QJsonDocument(QJsonObject{{"tipo", "projeto"}, {"objetivo", descricaoGerada(i)}})
                .toJson());
        registro.append(
            QJsonObject{{"name", nomeGerado(i, 1 + i % 3) + QStringLiteral(" %1").arg(i)},
                        {"directory", pasta}});
    }
    QFile arquivo(casa.path() + QStringLiteral("/.config/quenvar/projects.json"));
    arquivo.open(QIODevice::WriteOnly);
    arquivo.write(QJsonDocument(registro).toJson());
    arquivo.close();
    PortasDeTeste portas;
    DemandsModel::Ambiente a;
    a.lerThreads = [] { return QList<ThreadDeDemandas>(); };
    a.assinatura = [] { return QStringLiteral("sem mudança"); };
    DemandsModel modelo(false, portas, a);
    VisaoDosProjetos &visao = VisaoDosProjetos::shared();
    // The opening and the screen's first reading: what the overview keeps between keys is made
    // here.
    QElapsedTimer abertura;
    abertura.start();
    const qint64 cpuDaAbertura = cpuDaThreadNs();
    visao.abrir(modelo);
    (void)visao.secoes();
    state.counters["abrir_cpu_ms"] = double(cpuDaThreadNs() - cpuDaAbertura) / 1e6;
    state.counters["abrir_ms"] = double(abertura.nsecsElapsed()) / 1e6;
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
        visao.setBusca(texto);
        achados += visao.secoes().size();
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
    }
    state.counters["projetos"] = double(visao.itens().size());
    visao.redefinirParaTeste();
    state.counters["p50_ms"] = quantil(tempos, 0.5);
    state.counters["p99_ms"] = quantil(tempos, 0.99);
    state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
    state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
    state.counters["carga"] = cargaDaMaquina();
    benchmark::DoNotOptimize(achados);
}
BENCHMARK(BM_TeclaNaVisaoDosProjetos)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace
