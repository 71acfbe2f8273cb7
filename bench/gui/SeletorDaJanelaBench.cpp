#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "gui/mainwindow/screens/SeletorDeProjeto.h"
#include "support/CenariosDasPaletas.h"
#include "support/PortasDeTeste.h"
#include "support/TeclasNaJanela.h"

// The project selector's real widget over 5,000 projects and 5,000 open threads, over a
// window-sized host (under the application of this executable's main): a query typed key by
// key and erased, and the highlight moved down the whole list, each key timed as its whole
// turn. The opening is the turn that builds the widget and its first frame, then every turn
// it leaves behind until the event loop is idle; the longest of them is reported.
// A named namespace: the benchmarks are built as one unit.
namespace SeletorDaJanela {

using TeclasNaJanela::Figuras;
using TeclasNaJanela::Hospede;

struct CenarioDoSeletor
{
    CasaDasPaletas casa;
    const QList<ThreadDeDemandas> threads = threadsDaPaleta();
    PortasDeTeste portas;
    std::unique_ptr<DemandsModel> modelo;
    std::unique_ptr<Hospede> hospede;
    std::unique_ptr<SeletorDeProjeto> seletor;
    double abrirMs = 0;
    double abrirCpuMs = 0;
    double piorVoltaMs = 0;
    double piorVoltaCpuMs = 0;
    int voltas = 0;

    CenarioDoSeletor()
    {
        DemandsModel::Ambiente a;
        a.lerThreads = [this] { return threads; };
        a.assinatura = [] { return QStringLiteral("sem mudança"); };
        modelo = std::make_unique<DemandsModel>(false, portas, a);
        modelo->leitura().recarregar();
        QStringList projetos;
        for (int i = 0; i < kProjetosDaVisao; ++i)
            projetos.append(nomeGerado(i * 7, 1 + i % 3) + QStringLiteral(" %1").arg(i));
        modelo->setProjetos(projetos);
        // One project filtered, so its row carries the check mark.
        modelo->setFiltroProjeto(projetos.at(12));
        hospede = std::make_unique<Hospede>();
    }

    void abrir()
    {
        QElapsedTimer relogio;
        relogio.start();
        qint64 cpu = cpuDaThreadNs();
        modelo->daLista().abrirSeletorDeProjeto();
        seletor = std::make_unique<SeletorDeProjeto>(modelo->daLista(), &hospede->janela);
        hospede->camada->addWidget(seletor.get());
        seletor->show();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        seletor->repaint();
        abrirCpuMs = double(cpuDaThreadNs() - cpu) / 1e6;
        abrirMs = double(relogio.nsecsElapsed()) / 1e6;
        piorVoltaMs = abrirMs;
        piorVoltaCpuMs = abrirCpuMs;
        // What the opening left for the loop, turn by turn, until a turn finds nothing to do.
        for (int i = 0; i < 10000; ++i) {
            relogio.restart();
            cpu = cpuDaThreadNs();
            const bool trabalhou
                = QApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            piorVoltaCpuMs = std::max(piorVoltaCpuMs, double(cpuDaThreadNs() - cpu) / 1e6);
            piorVoltaMs = std::max(piorVoltaMs, double(relogio.nsecsElapsed()) / 1e6);
            ++voltas;
            if (!trabalhou)
                break;
        }
    }

    void anotarAbertura(benchmark::State &state) const
    {
        state.counters["abrir_ms"] = abrirMs;
        state.counters["abrir_cpu_ms"] = abrirCpuMs;
        state.counters["pior_volta_ms"] = piorVoltaMs;
        state.counters["pior_volta_cpu_ms"] = piorVoltaCpuMs;
        state.counters["voltas_ao_abrir"] = voltas;
        state.counters["projetos"] = double(modelo->projetos().size());
    }

    void fechar()
    {
        modelo->daLista().setSeletorProjetoAberto(false);
        seletor.reset();
        QApplication::processEvents();
    }
};

void BM_TeclaNaJanelaDoSeletorDeProjetos(benchmark::State &state)
{
    CenarioDoSeletor c;
    c.abrir();
    const QStringList teclas
        = teclasDigitadas({{QStringLiteral("reforma"), 3}, {QStringLiteral("obra 12"), 3}});
    Figuras f;
    // QUENVAR_BENCH_FIGURA=<prefix>: the selector's picture after each key, taken out of the
    // time measured, to compare two builds' pictures. The field's cursor then stays still: its
    // blink would show where each build was in its time.
    const QString figura = qEnvironmentVariable("QUENVAR_BENCH_FIGURA");
    if (!figura.isEmpty())
        QApplication::setCursorFlashTime(0);
    int i = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        // What the field's edit signal does.
        f.tecla([&] { c.modelo->daLista().setBuscaProjeto(texto); }, *c.seletor, texto);
        if (!figura.isEmpty())
            c.seletor->grab().save(figura + QStringLiteral("-%1.png").arg(i));
    }
    c.anotarAbertura(state);
    c.fechar();
    f.anotar(state);
}
BENCHMARK(BM_TeclaNaJanelaDoSeletorDeProjetos)->Unit(benchmark::kMillisecond)->Iterations(60);

// The arrow down through the unfiltered list: each key moves the highlight one row and
// scrolls it into view. A move within the rows in view paints those two rows alone, not the
// selector, so it counts fewer frames of the selector than keys.
void BM_SetaNaJanelaDoSeletorDeProjetos(benchmark::State &state)
{
    CenarioDoSeletor c;
    c.abrir();
    Figuras f;
    for (auto _ : state)
        f.tecla([&] { c.modelo->daLista().moverNoSeletor(1); }, *c.seletor);
    c.anotarAbertura(state);
    c.fechar();
    f.anotar(state);
}
BENCHMARK(BM_SetaNaJanelaDoSeletorDeProjetos)->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace SeletorDaJanela
