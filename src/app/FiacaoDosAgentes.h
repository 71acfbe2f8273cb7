#pragma once

#include <memory>
#include <optional>

#include <QSet>
#include <QString>

class Acordado;
class AppDelegate;
class Pipeline;
class ProcessosWindowController;
struct PedidoDeEntrega;

// Agents and delivery: the request pipeline, the agents' processes window, the agents' sessions
// and the watchers of their prompts and channels.
class FiacaoDosAgentes final
{
public:
    explicit FiacaoDosAgentes(AppDelegate &app);
    ~FiacaoDosAgentes();
    FiacaoDosAgentes(const FiacaoDosAgentes &) = delete;
    FiacaoDosAgentes &operator=(const FiacaoDosAgentes &) = delete;

    Pipeline &pipeline() { return *m_pipeline; }
    ProcessosWindowController &processos() { return *m_processos; }

    // The main window's count of requests in progress and the projects they run in.
    void ligarPedidosEmCurso();
    void contarPedidosEmCurso(int pedidos);
    void mudarProjetosEmExecucao(const QSet<QString> &projetos);
    // The prompt watcher now, the default agent and the channels a few seconds later.
    void vigiar();
    void instalarAgenteDoTVX();

    void execute(PedidoDeEntrega pedido);
    void migrarTarefa(const QString &projeto, const QString &titulo, const QString &texto);
    void despacharNoKanban(const QString &projeto,
                           const QString &chave,
                           const std::optional<QString> &titulo,
                           const QString &texto,
                           bool manual);

    void sumonarSessao(const QString &projeto);
    void irParaSessao(const QString &nome);
    static QString flagsDoProjeto(const QString &pasta);
    void abrirProcessos();
    void abrirAgentes();

private:
    AppDelegate &m_app;
    Acordado *m_acordado = nullptr;
    std::unique_ptr<Pipeline> m_pipeline;
    std::unique_ptr<ProcessosWindowController> m_processos;
};
