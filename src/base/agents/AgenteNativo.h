#pragma once

#include <chrono>
#include <optional>

#include <QString>

#include "base/config/Config.h"

class SerialQueue;

// Headless runs of the coding-agent command line, one project folder at a time: each run
// resumes the conversation the folder's previous run left, and a run that ends without the
// agent having reported leaves its final answer (or its failure) as the request's report.
namespace AgenteNativo {

// The folder's serial queue ("agente-nativo." and the folder's last component), made on
// first use and kept for the life of the process.
SerialQueue &fila(const QString &pasta);

// One request for a project's agent: the text, run in the project's folder with its agent
// flags under `config`, reporting as `demanda` of `thread`.
struct Pedido
{
    QString texto;
    QString projeto;
    QString pasta;
    QString flags;
    Config config;
    QString demanda;
    QString thread;
};

// Returns at once; the run waits its turn on the folder's queue.
void entregar(Pedido pedido);

// conversas-dos-agentes.json in the data folder: folder path -> the agent's session id.
QString caminhoDasConversas();

// How quitting went: nothing was running, the runs ended on the polite signal, they had to
// be killed, or some outlived both waits.
enum class Encerramento { semExecucoes, pararam, mortas, restaram };

// Ends every running child with everything it started and drops the runs still queued.
// Runs by itself when the application quits; later requests are not run.
Encerramento encerrar();
// How long quitting waits after each signal (3 s by default).
void definirCarenciaAoSairParaTeste(std::optional<std::chrono::milliseconds> carencia);

// How long a run may go before a log line says it is still going (30 min).
void definirAvisoDeDemoraParaTeste(std::optional<int> milissegundos);
// Waits until every queued run has ended.
void esperarParaTeste();
// Undoes encerrar() and the delays above.
void redefinirParaTeste();

} // namespace AgenteNativo
