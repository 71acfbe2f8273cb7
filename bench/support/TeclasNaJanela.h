#pragma once

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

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

    template <typename F>
    void tecla(F &&mudar, QWidget &quadro)
    {
        quadro.installEventFilter(&conta);
        QElapsedTimer relogio;
        relogio.start();
        const qint64 cpu = cpuDaThreadNs();
        mudar();
        QApplication::processEvents();
        cpus.push_back(double(cpuDaThreadNs() - cpu) / 1e6);
        tempos.push_back(double(relogio.nsecsElapsed()) / 1e6);
        quadro.removeEventFilter(&conta);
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
