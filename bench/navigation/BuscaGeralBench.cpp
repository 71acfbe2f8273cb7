#include <memory>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "base/mainwindow/DemandsModel.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "support/AplicacaoDoBench.h"

namespace {

constexpr int kTarefasDaBusca = 10000;
constexpr int kRegistrosDaBusca = 10000;
constexpr int kRegistrosPorThread = 5;

QString frase(QRandomGenerator &rng, int palavras)
{
    static const QStringList vocabulario
        = QStringLiteral("corrija o menu da página inicial rode os testes veja se o relatório "
                         "de vendas está certo ajuste a cor do botão ação revisão configuração "
                         "servidor banco dados orçamento obra cliente")
              .split(QLatin1Char(' '));
    QStringList out;
    for (int i = 0; i < palavras; ++i)
        out.append(vocabulario.at(rng.bounded(vocabulario.size())));
    return out.join(QLatin1Char(' '));
}

// A scratch home with 10,000 tasks and a window model over 10,000 records in 2,000 threads.
struct CenarioDaBusca
{
    QTemporaryDir casa;
    QList<ThreadDeDemandas> threads;
    std::unique_ptr<DemandsModel> modelo;

    CenarioDaBusca()
    {
        aplicacaoDoBench();
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (casa.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + QStringLiteral("/.local/share")).toUtf8());
        QDir().mkpath(casa.path() + QStringLiteral("/.quenvar"));
        CaixaDeTarefas::redefinirParaTeste();

        QRandomGenerator rng(20261216);
        const QDateTime inicio = QDateTime::currentDateTimeUtc().addDays(-300);
        CaixaDeTarefas::Mapa mapa;
        for (int i = 0; i < kTarefasDaBusca; ++i) {
            Tarefa t;
            t.id = QStringLiteral("t%1").arg(i);
            t.titulo = frase(rng, 5);
            t.criadaEm = inicio.addSecs(i * 60);
            if (i % 3 == 0)
                t.notas = frase(rng, 30);
            if (i % 4 == 0)
                t.concluidaEm = t.criadaEm.addDays(1);
            mapa[QStringLiteral("Projeto %1").arg(i % 100)].append(t);
        }
        CaixaDeTarefas::gravar(mapa);

        for (int k = 0; k < kRegistrosDaBusca / kRegistrosPorThread; ++k) {
            ThreadDeDemandas t;
            t.chave = QStringLiteral("p-%1").arg(k);
            t.titulo = frase(rng, 4);
            t.projeto = QStringLiteral("Projeto %1").arg(k % 100);
            t.origem = QStringLiteral("voz");
            for (int r = 0; r < kRegistrosPorThread; ++r) {
                Demanda d;
                d.chave = QStringLiteral("d%1-%2").arg(k).arg(r);
                d.referencia = t.chave + QStringLiteral(".%1").arg(r + 1);
                d.texto = frase(rng, 60);
                d.relato = frase(rng, 80);
                d.em = inicio.addSecs(k * 600 + r);
                t.demandas.append(d);
            }
            t.abertaEm = t.demandas.first().em;
            t.ultimaEm = t.demandas.last().em;
            threads.append(t);
        }
        DemandsModel::Ambiente a;
        a.lerThreads = [this] { return threads; };
        a.assinatura = [] { return QStringLiteral("sem mudança"); };
        modelo = std::make_unique<DemandsModel>(false, a);
        modelo->recarregar();
    }

    // Opens the search and runs the turn that builds (or reuses) the index.
    void abrir()
    {
        modelo->abrirBuscaGeral();
        QCoreApplication::processEvents();
    }
};

CenarioDaBusca &cenarioDaBusca()
{
    static CenarioDaBusca c;
    return c;
}

// A whole index built: the thread list changed since the last opening.
void BM_MontarIndiceDaBusca(benchmark::State &state)
{
    CenarioDaBusca &c = cenarioDaBusca();
    for (auto _ : state) {
        state.PauseTiming();
        c.modelo->fecharBuscaGeral();
        c.modelo->setThreads(c.modelo->threads());
        state.ResumeTiming();
        c.abrir();
    }
    state.counters["itens"] = double(c.modelo->indiceDaBusca().size());
}
BENCHMARK(BM_MontarIndiceDaBusca)->Unit(benchmark::kMillisecond);

// Reopening with nothing changed reuses the kept index.
void BM_ReabrirBuscaSemMudanca(benchmark::State &state)
{
    CenarioDaBusca &c = cenarioDaBusca();
    c.abrir();
    for (auto _ : state) {
        state.PauseTiming();
        c.modelo->fecharBuscaGeral();
        state.ResumeTiming();
        c.abrir();
    }
}
BENCHMARK(BM_ReabrirBuscaSemMudanca)->Unit(benchmark::kMillisecond);

// One keystroke: the query grows by a letter and the whole index is ranked again.
void BM_FiltrarBuscaGeralNumaTecla(benchmark::State &state)
{
    CenarioDaBusca &c = cenarioDaBusca();
    c.abrir();
    bool longa = false;
    for (auto _ : state) {
        longa = !longa;
        c.modelo->setTextoDaBuscaGeral(longa ? QStringLiteral("relatório ven")
                                             : QStringLiteral("relatório ve"));
    }
    state.counters["achados"] = double(c.modelo->resultadosDaBusca().size());
}
BENCHMARK(BM_FiltrarBuscaGeralNumaTecla)->Unit(benchmark::kMillisecond);

} // namespace
