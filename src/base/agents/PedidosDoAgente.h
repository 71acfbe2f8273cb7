#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include "base/agents/PedidoDoAgente.h"

class QTimer;

// The log of prompts that appeared on and left the agents' screens: pedidos-do-agente.jsonl
// in the data folder, one compact JSON object per line, readable by its owner alone (the
// detail lines can hold command text).
namespace LogDePedidos {

// A prompt that has its "apareceu" line and not yet its "saiu da tela" line.
struct Aberto
{
    PedidoDoAgente pedido;
    QDateTime desde;
    // The label of the option the user chose in the application.
    std::optional<QString> resposta;
};

QString caminho();
// Appends one line; any failure is ignored.
void registrar(const QString &projeto,
               const PedidoDoAgente &pedido,
               const QString &evento,
               const std::optional<QString> &resposta,
               const std::optional<double> &segundos,
               const QDateTime &em = QDateTime::currentDateTimeUtc());

} // namespace LogDePedidos

// Watches the tmux screens of the projects with a running agent every 3 s, publishes the
// prompts that stay on screen at least 2.5 s, notifies once when one has waited 15 s, and
// answers a prompt by typing the chosen option's key into the pane. Main thread only; the
// screens are read in the background, one pass at a time.
class PedidosDoAgente final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PedidosDoAgente)

public:
    using Relogio = std::function<QDateTime()>;

    static constexpr int kIntervaloMs = 3000;
    static constexpr qint64 kParaMostrarMs = 2500;
    static constexpr qint64 kParaAvisarMs = 15000;

    explicit PedidosDoAgente(Relogio relogio = {}, QObject *parent = nullptr);
    ~PedidosDoAgente() override;

    // The application's one watcher, created on first use and kept for the process.
    static PedidosDoAgente &shared();

    const QMap<QString, PedidoDoAgente> &pedidos() const { return m_pedidos; }
    std::optional<PedidoDoAgente> pedido(const QString &projeto) const;
    const QSet<QString> &projetosEmExecucao() const { return m_projetosEmExecucao; }
    void setProjetosEmExecucao(const QSet<QString> &projetos);
    bool lendo() const { return m_lendo; }

    // Starts the 3 s watch; nothing when it already runs.
    void vigiar();
    // One pass of the watch (the timer's beat).
    void conferir();
    // Answers the prompt with the option, if the same prompt is still on the project's screen.
    void responder(const PedidoDoAgente &pedido,
                   const PedidoDoAgente::Opcao &opcao,
                   const QString &projeto);

    // Applies one pass's reading (project -> prompt on its screen); the pass calls it on the
    // main thread when its background read is done.
    void atualizar(const QMap<QString, PedidoDoAgente> &naTela);

    // The prompt on the project's tmux screen now, or nothing (no registry entry, no tmux, no
    // prompt). Blocks; runs off the main thread.
    static std::optional<PedidoDoAgente> lerTela(const QString &projeto);

signals:
    void pedidosMudaram();
    // A pass applied its result (tests wait on it).
    void conferiu();

private:
    struct Visto
    {
        QString id;
        QDateTime desde;
        bool avisou = false;
    };

    void fecharLog(const QMap<QString, PedidoDoAgente> &deFora, const QDateTime &agora);
    void publicar(const QMap<QString, PedidoDoAgente> &pedidos);
    QDateTime agora() const;

    Relogio m_relogio;
    QMap<QString, PedidoDoAgente> m_pedidos;
    QSet<QString> m_projetosEmExecucao;
    QTimer *m_timer = nullptr;
    bool m_lendo = false;
    QHash<QString, Visto> m_vistos;
    QMap<QString, LogDePedidos::Aberto> m_abertos;
};
