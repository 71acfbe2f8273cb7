#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "base/net/FluxoDeEventos.h"

class QTimer;

// Where the item went (or why not) and whether it was delivered; may be called from any
// thread, once.
using ConclusaoDoInbox = std::function<void(const QString &session, bool delivered)>;

// Where the poller hands what the phone queued: a recording saved to a file, or a text (with
// its downloaded attachments' block).
class DestinoDoInbox
{
public:
    virtual ~DestinoDoInbox() = default;

    virtual void
    gravacao(const QString &id, const QString &audio, const QString &source, ConclusaoDoInbox done)
        = 0;
    virtual void
    texto(const QString &id, const QString &text, const QString &source, ConclusaoDoInbox done)
        = 0;
};

// The poller's clock and timers, and the sync round the server's stream asks for.
class AmbienteDoInbox
{
public:
    virtual ~AmbienteDoInbox() = default;

    virtual QDateTime agora() = 0;
    // The stream's reconnection delays; runs `fazer` once on the main thread.
    virtual void agendarReconexao(std::chrono::milliseconds espera, std::function<void()> fazer)
        = 0;
    // A sync round at once.
    virtual void cutucarSincronia() = 0;
    // When to tell the server again that an item is done, after it did not take it.
    virtual void agendarConclusao(std::chrono::milliseconds espera, std::function<void()> fazer)
        = 0;
};

// The wall clock, main-loop timers and the shared sync engine.
class AmbientePadraoDoInbox final : public AmbienteDoInbox
{
public:
    QDateTime agora() override;
    void agendarReconexao(std::chrono::milliseconds espera, std::function<void()> fazer) override;
    void cutucarSincronia() override;
    void agendarConclusao(std::chrono::milliseconds espera, std::function<void()> fazer) override;
};

// Takes what the phone queued on the maker's inbox server: asks for pending items every few
// seconds (and at once when the server's event stream announces one), claims each new item,
// downloads its audio or files, hands it to the application's DestinoDoInbox, and tells the server where it went, or gives it back to the queue. Main thread
// only, except `snapshot()`.
class InboxPoller final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InboxPoller)

public:
    // inbox.json's "baseURL" and "pollToken", read again at every poll.
    struct Credentials
    {
        QUrl baseURL;
        QString pollToken;

        static std::optional<Credentials> load();
        // The token goes only over https, or plain http to this machine.
        bool seguras() const;
    };

    using Completion = ConclusaoDoInbox;

    // Without an environment, the application's own (AmbientePadraoDoInbox).
    explicit InboxPoller(std::shared_ptr<AmbienteDoInbox> ambiente = {}, QObject *parent = nullptr);
    ~InboxPoller() override;

    // Until one is set, every item claimed goes back to the queue.
    void setDestino(DestinoDoInbox *destino) { m_destino = destino; }
    DestinoDoInbox *destino() const { return m_destino; }
    void start(double seconds);
    void stop();
    // The state for the local API; safe on any thread.
    QJsonObject snapshot() const;

    // One poll now.
    void tick();

    QSet<QString> inFlight() const;
    bool aoVivo() const;
    int consecutiveFailures() const { return m_consecutiveFailures; }
    const QTimer *timer() const { return m_timer; }
    FluxoDeEventos *fluxo() const { return m_fluxo; }

    static constexpr int kLimiteDoPedidoMs = 30000;
    // One line a taken item: {"id", "session", "delivered", "em"}.
    static QString caminhoDosEntregues();

private:
    struct Resposta
    {
        bool ok = false;
        QByteArray corpo;
        QString descricao;
    };
    using AoResponder = std::function<void(const Resposta &)>;

    void abrirFluxo();
    void enviar(const Credentials &c,
                const QByteArray &metodo,
                const QString &caminho,
                const std::optional<QJsonObject> &corpo,
                AoResponder pronto);
    void claim(const Credentials &c, const QJsonObject &item);
    void reivindicado(const Credentials &c, const QJsonObject &item);
    void release(const Credentials &c, const QString &id, const QString &reason);
    void finish(const Credentials &c, const QString &id, const QString &session, bool delivered);
    void concluir(const Credentials &c,
                  const QString &id,
                  const QString &session,
                  bool delivered,
                  int tentativa);
    void download(const Credentials &c, const QString &id, const QString &origem);
    void baixarAnexos(const Credentials &c,
                      const QString &id,
                      const QStringList &nomes,
                      std::function<void(const std::optional<QStringList> &)> concluir);
    void baixarAnexo(const Credentials &c,
                     const QString &id,
                     const QStringList &nomes,
                     const QString &pasta,
                     QStringList baixados,
                     std::function<void(const std::optional<QStringList> &)> concluir);
    Completion conclusao(const Credentials &c, const QString &id);
    void definirAoVivo(bool aoVivo);
    QDateTime agora() const;

    std::shared_ptr<AmbienteDoInbox> m_ambiente;
    DestinoDoInbox *m_destino = nullptr;
    QTimer *m_timer = nullptr;
    QPointer<FluxoDeEventos> m_fluxo;
    int m_consecutiveFailures = 0;

    // Read by snapshot() on the local API's thread.
    mutable QMutex m_trava;
    QSet<QString> m_inFlight;
    bool m_aoVivo = false;
    std::optional<QDateTime> m_lastPoll;
    std::optional<QString> m_lastError;
    QJsonArray m_lastPending;
    int m_intervalSeconds = 0;
    // Items the application took in, with where they went, kept across runs in
    // `caminhoDosEntregues`: a server that still lists one (its done not taken yet) never gets
    // it delivered twice, not even after a restart, and is told its done again once a run.
    // Read at the first poll; nothing is claimed while the file is there and does not read.
    struct Desfecho
    {
        QString sessao;
        bool entregue = false;
    };
    bool lerEntregues();
    void guardarEntregue(const QString &id, const Desfecho &desfecho);
    QHash<QString, Desfecho> m_entregues;
    // The items whose done this run has sent (or is trying to).
    QSet<QString> m_concluindo;
    bool m_entreguesLidos = false;
    std::optional<QString> m_entreguesIlegiveis;
    // Told once each, until the next clean answer: an undecodable pending list, a failed claim.
    bool m_pendentesIlegiveis = false;
    QSet<QString> m_claimsFalhos;
};
