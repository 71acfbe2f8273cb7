#pragma once

#include <algorithm>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>
// Under callgrind only the keys are counted (--collect-atstart=no); with QUENVAR_CADA_TECLA each
// key's count is dumped apart, named by its text.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(nome)
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "support/MedidasDoBench.h"

// The window benchmarks' host and key timing: an overlay over a window-sized host, each key
// timed as its whole turn.
namespace TeclasNaJanela {

// What a main window gives an overlay: its whole area.
struct Hospede
{
    QWidget janela;
    QVBoxLayout *camada = nullptr;

    Hospede()
    {
        camada = new QVBoxLayout(&janela);
        camada->setContentsMargins(0, 0, 0, 0);
        janela.resize(1280, 820);
        janela.show();
        QApplication::processEvents();
    }
};

// Counts the frames a widget draws.
class ContaQuadros final : public QObject
{
public:
    int quadros = 0;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++quadros;
        return QObject::eventFilter(objeto, evento);
    }
};

// Each key's whole turn: the change, then everything it left for the event loop (layouts, the
// frame, deleted rows), as the loop takes it before the next key.
struct Figuras
{
    std::vector<double> tempos;
    std::vector<double> cpus;
    ContaQuadros conta;
    int teclas = 0;

    // QUENVAR_CADA_TECLA=1 names the slow keys: each key's text, wall and CPU ms.
    const bool cadaTecla = qEnvironmentVariableIsSet("QUENVAR_CADA_TECLA");

    template <typename F>
    void tecla(F &&mudar, QWidget &quadro, const QString &texto = {})
    {
        quadro.installEventFilter(&conta);
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        CALLGRIND_TOGGLE_COLLECT;
        mudar();
        QApplication::processEvents();
        CALLGRIND_TOGGLE_COLLECT;
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        quadro.removeEventFilter(&conta);
        if (cadaTecla) {
            CALLGRIND_DUMP_STATS_AT(
                qPrintable(QStringLiteral("tecla %1 [%2]").arg(teclas).arg(texto)));
            std::fprintf(
                stderr, "tecla\t%s\t%.3f\t%.3f\n", qPrintable(texto), tempos.back(), cpus.back());
        }
        ++teclas;
    }

    void anotar(benchmark::State &state) const
    {
        state.counters["p50_ms"] = quantil(tempos, 0.5);
        state.counters["p99_ms"] = quantil(tempos, 0.99);
        state.counters["max_ms"] = *std::max_element(tempos.begin(), tempos.end());
        state.counters["cpu_p50_ms"] = quantil(cpus, 0.5);
        state.counters["cpu_p99_ms"] = quantil(cpus, 0.99);
        // At least one: every key's frame was drawn within its turn.
        state.counters["quadros_por_tecla"] = double(conta.quadros) / double(std::max(1, teclas));
        state.counters["carga"] = cargaDaMaquina();
    }
};

} // namespace TeclasNaJanela
