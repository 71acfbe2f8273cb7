#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

// Under callgrind (--collect-atstart=no) only the read with the task lists is counted, from
// the read's start to the frame with the tasks in.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QRandomGenerator>

#include "base/config/Config.h"
#include "base/mainwindow/DemandsModel.h"
#include "base/mainwindow/LeituraDaJanela.h"
#include "base/mainwindow/tasks/ModeloDasTarefasDaJanela.h"
#include "base/tasks/CaixaDeTarefas.h"
#include "gui/mainwindow/DemandsView.h"
#include "gui/mainwindow/keys/AcoesDaJanela.h"
#include "gui/mainwindow/list/ColunaDaLista.h"
#include "platform/UserDefaults.h"
#include "support/HistoricoDoModelo.h"
#include "support/PortasDeTeste.h"

// The main window's background reload over the real history store, with the window built
// (DemandsView and its columns): the main thread's share of each read, wall and CPU time.
// The turn that applies the read is timed apart from the frame after it (the turns the views
// left for later and one repaint of the whole window). With QUENVAR_BENCH_VOLTAS set, each
// turn is written out as it is timed.
// A named namespace: the benchmarks are built as one unit.
namespace RecargaDaJanela {

using HistoricoDoModelo::cpuDaThreadNs;
using HistoricoDoModelo::quantil;

struct Volta
{
    double parede = 0;
    double cpu = 0;
};

// The model's real surroundings, with the application of each background read timed.
struct Medido
{
    Volta aplicacao;
    int leituraMs = 0;
    bool aplicado = false;
    // The longest hand-back of other background work (each one a turn of its own).
    Volta piorVolta;

    DemandsModel::Ambiente ambiente()
    {
        DemandsModel::Ambiente a = DemandsModel::Ambiente::padrao();
        const auto fundo = a.aoFundo;
        a.aoFundo = [this, fundo](QObject *dono,
                                  std::function<DemandsModel::Leitura()> trabalho,
                                  std::function<void(DemandsModel::Leitura)> volta) {
            fundo(dono, std::move(trabalho), [this, volta](DemandsModel::Leitura leitura) {
                leituraMs = leitura.leituraMs;
                QElapsedTimer relogio;
                relogio.start();
                const qint64 cpuAntes = cpuDaThreadNs();
                volta(std::move(leitura));
                aplicacao.parede = double(relogio.nsecsElapsed()) / 1e6;
                aplicacao.cpu = double(cpuDaThreadNs() - cpuAntes) / 1e6;
                aplicado = true;
                if (qEnvironmentVariableIsSet("QUENVAR_BENCH_VOLTAS"))
                    std::fprintf(
                        stderr, "aplicar %.1f cpu %.1f\n", aplicacao.parede, aplicacao.cpu);
            });
        };
        const auto segundoPlano = a.emSegundoPlano;
        a.emSegundoPlano = [this, segundoPlano](QObject *dono,
                                                std::function<void()> trabalho,
                                                std::function<void()> volta) {
            segundoPlano(dono, std::move(trabalho), [this, volta] {
                QElapsedTimer relogio;
                relogio.start();
                const qint64 cpuAntes = cpuDaThreadNs();
                volta();
                if (qEnvironmentVariableIsSet("QUENVAR_BENCH_VOLTAS"))
                    std::fprintf(stderr,
                                 "listas %.1f cpu %.1f\n",
                                 double(relogio.nsecsElapsed()) / 1e6,
                                 double(cpuDaThreadNs() - cpuAntes) / 1e6);
                piorVolta.parede = std::max(piorVolta.parede, double(relogio.nsecsElapsed()) / 1e6);
                piorVolta.cpu = std::max(piorVolta.cpu, double(cpuDaThreadNs() - cpuAntes) / 1e6);
            });
        };
        return a;
    }
};

struct Janela
{
    Medido medido;
    PortasDeTeste portas;
    std::unique_ptr<DemandsModel> modelo;
    std::unique_ptr<AcoesDaJanela> acoes;
    std::unique_ptr<DemandsView> vista;

    // With `ler`, the first read is synchronous, as a window opened after start-up finds it.
    Janela(int threads, bool ler)
    {
        HistoricoDoModelo::casa(threads);
        modelo = std::make_unique<DemandsModel>(false, portas, medido.ambiente());
        if (ler)
            modelo->leitura().recarregar();
        acoes = std::make_unique<AcoesDaJanela>(*modelo);
        vista = std::make_unique<DemandsView>(*modelo, *acoes, false, false, 1.0);
        vista->resize(1180, 820);
        vista->show();
        QApplication::processEvents();
        vista->repaint();
    }

    // One background read to the frame after it. The turns it takes are timed one by one.
    struct Medida
    {
        Volta aplicacao;
        Volta quadro;
        double piorVolta = 0;
        double piorVoltaCpu = 0;
    };
    Medida recarregar()
    {
        Medida m;
        medido.aplicado = false;
        const auto passo = [&m](const auto &fazer) {
            QElapsedTimer relogio;
            relogio.start();
            const qint64 cpuAntes = cpuDaThreadNs();
            fazer();
            const Volta v{double(relogio.nsecsElapsed()) / 1e6,
                          double(cpuDaThreadNs() - cpuAntes) / 1e6};
            if (qEnvironmentVariableIsSet("QUENVAR_BENCH_VOLTAS"))
                std::fprintf(stderr, "volta %.1f cpu %.1f\n", v.parede, v.cpu);
            m.piorVolta = std::max(m.piorVolta, v.parede);
            m.piorVoltaCpu = std::max(m.piorVoltaCpu, v.cpu);
            return v;
        };
        const Volta inicio = passo([this] { modelo->leitura().recarregarAoFundo(); });
        while (!medido.aplicado)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        m.aplicacao = {inicio.parede + medido.aplicacao.parede, inicio.cpu + medido.aplicacao.cpu};
        m.piorVolta = std::max(m.piorVolta, medido.aplicacao.parede);
        m.piorVoltaCpu = std::max(m.piorVoltaCpu, medido.aplicacao.cpu);
        m.quadro = m.aplicacao;
        // What the views left for the next turns (delayed layouts, queued calls), then the frame.
        for (int i = 0; i < 3; ++i) {
            const Volta v = passo([] { QApplication::processEvents(QEventLoop::AllEvents); });
            m.quadro.parede += v.parede;
            m.quadro.cpu += v.cpu;
        }
        const Volta v = passo([this] { vista->repaint(); });
        m.quadro.parede += v.parede;
        m.quadro.cpu += v.cpu;
        return m;
    }
};

struct Figuras
{
    std::vector<double> parede, cpu, quadro, quadroCpu;
    double piorVolta = 0;
    double piorVoltaCpu = 0;

    void juntar(const Janela::Medida &m)
    {
        parede.push_back(m.aplicacao.parede);
        cpu.push_back(m.aplicacao.cpu);
        quadro.push_back(m.quadro.parede);
        quadroCpu.push_back(m.quadro.cpu);
        piorVolta = std::max(piorVolta, m.piorVolta);
        piorVoltaCpu = std::max(piorVoltaCpu, m.piorVoltaCpu);
    }
    void contar(benchmark::State &state) const
    {
        state.counters["p50_ms"] = quantil(parede, 0.5);
        state.counters["p99_ms"] = quantil(parede, 0.99);
        state.counters["cpu_p50_ms"] = quantil(cpu, 0.5);
        state.counters["cpu_p99_ms"] = quantil(cpu, 0.99);
        state.counters["quadro_p50_ms"] = quantil(quadro, 0.5);
        state.counters["quadro_p99_ms"] = quantil(quadro, 0.99);
        state.counters["quadro_cpu_p50_ms"] = quantil(quadroCpu, 0.5);
        state.counters["quadro_cpu_p99_ms"] = quantil(quadroCpu, 0.99);
        state.counters["pior_volta_ms"] = piorVolta;
        state.counters["pior_volta_cpu_ms"] = piorVoltaCpu;
        state.counters["carga"] = cargaDaMaquina();
    }
};

// Arguments: the thread count, and whether one request is appended before each reload (the
// change a report or a new request makes: its thread and its group move to the top).
void BM_RecargaDaJanelaAoFundo(benchmark::State &state)
{
    const int threads = int(state.range(0));
    const bool anexar = state.range(1) != 0;
    Janela janela(threads, true);
    Figuras figuras;
    static int anexados = 0;
    for (auto _ : state) {
        if (anexar)
            HistoricoDoModelo::anexarPedido(anexados++, threads);
        const Janela::Medida m = janela.recarregar();
        state.SetIterationTime(m.aplicacao.parede / 1e3);
        figuras.juntar(m);
    }
    figuras.contar(state);
    state.counters["linhas"] = janela.vista->colunaDaLista()->lista()->model()->rowCount();
    state.counters["leitura_ms"] = janela.medido.leituraMs;
}
BENCHMARK(BM_RecargaDaJanelaAoFundo)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Args({HistoricoDoModelo::kThreads, 0})
    ->Args({HistoricoDoModelo::kThreads, 1})
    ->Args({1000, 1});

// The window open before anything was read: the first background read fills it and brings
// back the thread selected when the window was last used, one of the long ones.
void BM_PrimeiraLeituraDaJanela(benchmark::State &state)
{
    Figuras figuras;
    HistoricoDoModelo::casa();
    const QString longa = HistoricoDoModelo::chaveDe(0);
    UserDefaults::setValue(QStringLiteral("demandas.selecionada"), longa);
    int retomadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Janela janela(HistoricoDoModelo::kThreads, false);
        state.ResumeTiming();
        const Janela::Medida m = janela.recarregar();
        state.SetIterationTime(m.aplicacao.parede / 1e3);
        figuras.juntar(m);
        retomadas += janela.modelo->selecionada() == longa;
    }
    figuras.contar(state);
    state.counters["retomadas"] = retomadas;
}
BENCHMARK(BM_PrimeiraLeituraDaJanela)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The task lists and the contacts a home of some use holds beside its history: 10,000 tasks
// over the projects' lists (a few long lists, many short), and a few hundred contacts.
constexpr int kTarefasDaCasa = 10000;
constexpr int kContatosDaCasa = 400;

struct ListasDaCasa
{
    QByteArray tarefas;
    QByteArray contatos;
};

ListasDaCasa gerarListas()
{
    QRandomGenerator rng(20261228);
    static const QStringList etiquetas = {QStringLiteral("loja"),
                                          QStringLiteral("cliente"),
                                          QStringLiteral("urgente"),
                                          QStringLiteral("casa")};
    const QJsonObject listas = HistoricoDoModelo::listasDeTarefas(rng, kTarefasDaCasa, etiquetas);
    return {QJsonDocument(listas).toJson(),
            QJsonDocument(HistoricoDoModelo::contatos(rng, kContatosDaCasa)).toJson()};
}

// The window open before anything was read, over a home that also holds the task lists and
// contacts: the first background read brings back a long thread of a project with a long
// task list, and the column shows that list. Each start finds the files new (a fresh process
// has read neither). Timed until the column shows its tasks, then the frame.
void BM_PrimeiraLeituraComTarefas(benchmark::State &state)
{
    Figuras figuras;
    HistoricoDoModelo::casa();
    const ListasDaCasa listas = gerarListas();
    const QString pasta = Config::directory();
    const QString arquivoDeTarefas = pasta + QStringLiteral("/tarefas.json");
    const QString arquivoDeContatos = pasta + QStringLiteral("/contatos.json");
    CaixaDeTarefas::redefinirParaTeste();
    const QString longa = HistoricoDoModelo::chaveDe(0);
    UserDefaults::setValue(QStringLiteral("demandas.selecionada"), longa);
    std::vector<double> espera;
    int retomadas = 0;
    qsizetype linhas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Written again each time: a new file is one no cache of this process has seen.
        QFile::remove(arquivoDeTarefas);
        QFile::remove(arquivoDeContatos);
        HistoricoDoModelo::gravar(arquivoDeTarefas, listas.tarefas);
        HistoricoDoModelo::gravar(arquivoDeContatos, listas.contatos);
        Janela janela(HistoricoDoModelo::kThreads, false);
        state.ResumeTiming();
        CALLGRIND_TOGGLE_COLLECT;
        Janela::Medida m = janela.recarregar();
        // The tasks may land after the read: each pass of the loop until they do is timed as
        // a turn (a pass delivers whatever is waiting, so it may hold more than one).
        const auto passo = [&m](const auto &fazer) {
            QElapsedTimer relogio;
            relogio.start();
            const qint64 cpuAntes = cpuDaThreadNs();
            fazer();
            if (qEnvironmentVariableIsSet("QUENVAR_BENCH_VOLTAS"))
                std::fprintf(stderr,
                             "espera %.1f cpu %.1f\n",
                             double(relogio.nsecsElapsed()) / 1e6,
                             double(cpuDaThreadNs() - cpuAntes) / 1e6);
            m.piorVolta = std::max(m.piorVolta, double(relogio.nsecsElapsed()) / 1e6);
            m.piorVoltaCpu = std::max(m.piorVoltaCpu, double(cpuDaThreadNs() - cpuAntes) / 1e6);
        };
        QElapsedTimer ate;
        ate.start();
        while (janela.modelo->colunaDeTarefas().tarefasCarregadas().isEmpty()
               && ate.elapsed() < 10000)
            passo([] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
        espera.push_back(double(ate.nsecsElapsed()) / 1e6);
        // The frame with the tasks in.
        passo([&janela] {
            QApplication::processEvents(QEventLoop::AllEvents);
            janela.vista->repaint();
        });
        CALLGRIND_TOGGLE_COLLECT;
        m.piorVolta = std::max(m.piorVolta, janela.medido.piorVolta.parede);
        m.piorVoltaCpu = std::max(m.piorVoltaCpu, janela.medido.piorVolta.cpu);
        state.SetIterationTime(m.aplicacao.parede / 1e3);
        figuras.juntar(m);
        retomadas += janela.modelo->selecionada() == longa;
        linhas = janela.modelo->tarefas().size();
    }
    figuras.contar(state);
    state.counters["retomadas"] = retomadas;
    state.counters["tarefas_na_coluna"] = double(linhas);
    state.counters["espera_pelas_tarefas_p50_ms"] = quantil(espera, 0.5);
    // The other benchmarks' home has no lists.
    QFile::remove(arquivoDeTarefas);
    QFile::remove(arquivoDeContatos);
    CaixaDeTarefas::redefinirParaTeste();
}
BENCHMARK(BM_PrimeiraLeituraComTarefas)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

} // namespace RecargaDaJanela
