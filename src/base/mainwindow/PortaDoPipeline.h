#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QUrl>

#include "base/intake/PedidoDeEntrega.h"

struct ProjetoNovo;
struct ProjetoSugerido;

// What a main-window model hands to the intake: requests to send, route or record, the
// dictation it starts and stops, and a suggested project to create before its request goes.
class PortaDoPipeline
{
public:
    virtual ~PortaDoPipeline() = default;

    // A record on a Diary day; `focar` opens the day once it is written. A record written
    // without it is the application's own (the day a task falls on) and shows no notice.
    virtual void aoRegistrarNoDia(const QString &texto, const QDateTime &dia, bool focar) = 0;
    // A manual thread (or a record of one) written as it is, with no agent.
    virtual void aoCriarThreadManual(const QString &projeto,
                                     const QString &chave,
                                     const std::optional<QString> &titulo,
                                     const QString &texto)
        = 0;
    virtual void aoEnviarAoOrquestrador(const QString &texto, const QString &titulo) = 0;
    // A request sent again to the project it names, in its thread and session (none: new
    // ones).
    virtual void aoDespachar(const PedidoDeEntrega &pedido) = 0;
    // A dictation sent straight to the project as a new thread.
    virtual void
    aoDespacharNova(const QString &projeto, const QString &texto, const std::optional<QUrl> &audio)
        = 0;
    // A dictation the router places.
    virtual void aoRotear(const QString &texto, const std::optional<QUrl> &audio) = 0;
    virtual void aoAlternarGravacao() = 0;
    virtual void aoCancelarGravacao() = 0;
    // Creates the project and sends the suggestion's request there; the error to show, if any.
    virtual std::optional<QString> aoCriarProjetoSugerido(const ProjetoSugerido &sugestao,
                                                          const ProjetoNovo &projeto)
        = 0;
};
