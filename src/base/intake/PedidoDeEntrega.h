#pragma once

#include <functional>
#include <optional>

#include <QString>

// One request on its way to an agent's session, as one value from where it was made (the
// window, the dictation, the local API) to the session that takes it.
struct PedidoDeEntrega
{
    QString transcript;
    std::optional<QString> audio;
    QString source;
    std::optional<QString> forcedSession;
    std::optional<QString> parent;
    std::optional<QString> thread;
    std::optional<QString> titulo;
    std::optional<QString> triagem;
    bool allowStart = true;
    // A per-request continuation: the caller's answer to this one request.
    std::function<void(const QString &session, bool delivered)> completion;
    // A request sent again (`Pipeline::resend`) names the project it goes to, and the session
    // it was recorded in, tried when that project has no destination any more.
    QString projeto;
    std::optional<QString> sessaoGravada;
};
