#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThreadPool>
#include <QVBoxLayout>

#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/list/ModeloDaColunaDaLista.h"
#include "base/navigation/VisaoDosProjetos.h"
#include "gui/navigation/PaletaDeThreads.h"
#include "gui/navigation/TelaDeProjetos.h"
#include "support/CenariosDasPaletas.h"
#include "support/PortasDeTeste.h"
#include "support/TeclasNaJanela.h"

// One key in the thread palette over 5,000 open threads and in the projects overview over
// 5,000 projects, with their real widgets over a window-sized host (under the application of
// this executable's main): what the field's edit signal sets off, then the frame drawn as the
// next turn would, with the layouts it asked for. The opening is timed as the one turn that builds the widget and its first
// frame.
// A named namespace: the benchmarks are built as one unit.
namespace PaletasDaJanela {

using TeclasNaJanela::Figuras;
using TeclasNaJanela::Hospede;

void BM_TeclaNaJanelaDaPaletaDeThreads(benchmark::State &state)
{
    CasaDasPaletas casa;
    const QList<ThreadDeDemandas> threads = threadsDaPaleta();
    PortasDeTeste portas;
    DemandsModel::Ambiente a;
    a.lerThreads = [&threads] { return threads; };
    a.assinatura = [] { return QStringLiteral("sem mudança"); };
    DemandsModel modelo(false, portas, a);
    modelo.leitura().recarregar();
    Hospede hospede;

    // The opening: the model's state, the palette built with its rows and its first frame.
    QElapsedTimer abertura;
    abertura.start();
    const qint64 cpuDaAbertura = cpuDaThreadNs();
    modelo.daLista().abrirPaleta();
    auto paleta = std::make_unique<PaletaDeThreads>(modelo.daLista(), &hospede.janela);
    hospede.camada->addWidget(paleta.get());
    paleta->show();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    paleta->repaint();
    state.counters["abrir_cpu_ms"] = double(cpuDaThreadNs() - cpuDaAbertura) / 1e6;
    state.counters["abrir_ms"] = double(abertura.nsecsElapsed()) / 1e6;
    QApplication::processEvents();

    const QStringList teclas = teclasDaPaleta();
    Figuras f;
    int i = 0;
    qsizetype linhas = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        f.tecla([&] { modelo.daLista().setBuscaPaleta(texto); }, *paleta, texto);
        linhas += paleta->linhas().size();
    }
    modelo.daLista().fecharPaleta();
    paleta.reset();
    state.counters["threads"] = double(modelo.threads().size());
    state.counters["linhas"] = double(linhas) / double(std::max<qsizetype>(1, i));
    f.anotar(state);
}
BENCHMARK(BM_TeclaNaJanelaDaPaletaDeThreads)->Unit(benchmark::kMillisecond)->Iterations(108);

void BM_TeclaNaJanelaDaVisaoDosProjetos(benchmark::State &state)
{
    // The pictures are compared with the caret steady: a blinking one shows by the clock.
    if (qEnvironmentVariableIsSet("QUENVAR_QUADROS_EM"))
        QApplication::setCursorFlashTime(0);
    CasaDasPaletas casa;
    casa.registrarProjetos();
    PortasDeTeste portas;
    DemandsModel::Ambiente a;
    a.lerThreads = [] { return QList<ThreadDeDemandas>(); };
    a.assinatura = [] { return QStringLiteral("sem mudança"); };
    DemandsModel modelo(false, portas, a);
    VisaoDosProjetos &visao = VisaoDosProjetos::shared();
    visao.redefinirParaTeste();
    Hospede hospede;
    auto *tela = new TelaDeProjetos(visao, &hospede.janela);
    hospede.camada->addWidget(tela);
    tela->show();
    QApplication::processEvents();
    // A window's gate is built well before its overview opens: what it reads ahead is read by
    // then.
    QThreadPool::globalInstance()->waitForDone();

    // The opening: the items built, the panel made over them and its first frame.
    QElapsedTimer abertura;
    abertura.start();
    const qint64 cpuDaAbertura = cpuDaThreadNs();
    visao.abrir(modelo);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    tela->repaint();
    state.counters["abrir_cpu_ms"] = double(cpuDaThreadNs() - cpuDaAbertura) / 1e6;
    state.counters["abrir_ms"] = double(abertura.nsecsElapsed()) / 1e6;
    // And the turn after it: what the opening left for the loop.
    QElapsedTimer seguinte;
    seguinte.start();
    QApplication::processEvents();
    state.counters["abrir_seguinte_ms"] = double(seguinte.nsecsElapsed()) / 1e6;

    const QStringList teclas = teclasDaVisao();
    Figuras f;
    // QUENVAR_QUADROS_EM=<folder> keeps the overview's picture after each key, outside the
    // timed part, to compare two builds pixel for pixel.
    const QString quadros = qEnvironmentVariable("QUENVAR_QUADROS_EM");
    int i = 0;
    for (auto _ : state) {
        const QString &texto = teclas.at(i++ % teclas.size());
        f.tecla([&] { visao.setBusca(texto); }, *tela, texto);
        if (!quadros.isEmpty())
            tela->grab().save(
                QStringLiteral("%1/visao-%2.png").arg(quadros).arg(i - 1, 3, 10, QLatin1Char('0')));
    }
    state.counters["projetos"] = double(visao.itens().size());
    visao.redefinirParaTeste();
    delete tela;
    f.anotar(state);
}
BENCHMARK(BM_TeclaNaJanelaDaVisaoDosProjetos)->Unit(benchmark::kMillisecond)->Iterations(44);

} // namespace PaletasDaJanela
