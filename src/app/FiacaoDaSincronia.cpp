#include "app/FiacaoDaSincronia.h"

#include "app/AppDelegate.h"
#include "base/intake/Transcription.h"
#include "base/sync/ContaDoVexhall.h"
#include "base/sync/Sincronia.h"

FiacaoDaSincronia::FiacaoDaSincronia(AppDelegate &app)
    : m_app(app)
{
    // The server transcription signs in to the maker's server as the sync does.
    ServidorTranscriber::definirCredenciais([](auto responder) {
        Sincronia::Credenciais::obter([responder](const std::optional<Sincronia::Credenciais> &c) {
            if (!c) {
                responder(std::nullopt);
                return;
            }
            responder(ServidorTranscriber::Credenciais{c->base.toString(), c->token, c->conta});
        });
    });
}

ContaDoVexhall &FiacaoDaSincronia::conta()
{
    ContaDoVexhall *conta = m_app.pecas().conta;
    return conta ? *conta : ContaDoVexhall::shared();
}
