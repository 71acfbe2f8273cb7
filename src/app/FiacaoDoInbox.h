#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "base/intake/ModeloDoPipeline.h"
#include "base/sync/InboxPoller.h"

class AppDelegate;

// Inbox and share: the embedded inbox and its hooks, our own links it opens, and the phone
// inbox whose recordings and texts become triage rows and requests.
class FiacaoDoInbox final : public DestinoDoInbox
{
public:
    explicit FiacaoDoInbox(AppDelegate &app);
    ~FiacaoDoInbox();
    FiacaoDoInbox(const FiacaoDoInbox &) = delete;
    FiacaoDoInbox &operator=(const FiacaoDoInbox &) = delete;

    InboxPoller &inbox() { return *m_inbox; }

    // The embedded inbox's hooks, its start and the line saying whether it is on.
    void ligar();
    // Sets the phone inbox's hooks and starts it with the sync, unless its polling is off.
    void iniciarSondagem();
    void encerrar();

    void gravacaoDoInbox(const QString &id,
                         const QString &audio,
                         const QString &origem,
                         InboxPoller::Completion done);
    void textoDoInbox(const QString &id,
                      const QString &texto,
                      const QString &origem,
                      InboxPoller::Completion done);

    // The phone inbox's items, while the delegate lives.
    void gravacao(const QString &id,
                  const QString &audio,
                  const QString &origem,
                  ConclusaoDoInbox done) override;
    void texto(const QString &id,
               const QString &texto,
               const QString &origem,
               ConclusaoDoInbox done) override;

private:
    void porNaTriagemDoInbox(const QString &id,
                             const QString &texto,
                             const QString &origem,
                             EntradaDeTriagem::Fase fase);
    void fecharTriagemDoInbox(const QString &id);
    void entregarDoInbox(const QString &id,
                         const QString &texto,
                         const std::optional<QString> &audio,
                         const QString &origem,
                         InboxPoller::Completion done);

    AppDelegate &m_app;
    // Read by the state route on the server's thread, so it outlives the server.
    std::unique_ptr<InboxPoller> m_inbox;
};
