#include "app/FiacaoDaSincronia.h"

#include <QThreadPool>

#include "app/AppDelegate.h"
#include "base/intake/Transcription.h"
#include "base/sync/ChaveDaSincronia.h"
#include "base/sync/ContaDoVexhall.h"
#include "base/sync/Instalacao.h"
#include "base/sync/ReferenciasLocais.h"
#include "base/sync/Sincronia.h"

FiacaoDaSincronia::FiacaoDaSincronia(AppDelegate &app)
    : m_app(app)
{
    AppDelegate::Pecas &p = app.pecas();
    if (!p.garantirChaveDaSincronia)
        p.garantirChaveDaSincronia = [] {
            // Behind any work already queued: nothing waits for its answer.
            QThreadPool::globalInstance()->start([] { ChaveDaSincronia::garantirOsDoisLugares(); },
                                                 -1);
        };
    if (!p.iniciarInstalacao)
        p.iniciarInstalacao = [] { Instalacao::iniciar(); };
    if (!p.vigiarReferencias)
        p.vigiarReferencias = [] { ReferenciasLocais::vigiar(); };
    if (!p.iniciarSincronia)
        p.iniciarSincronia = [&app] {
            Sincronia &sincronia = Sincronia::shared();
            sincronia.iniciar();
            // The account's session comes from the keychain after launch; the engine starts
            // once it is there.
            ContaDoVexhall &conta = ContaDoVexhall::shared();
            QObject::connect(&conta, &ContaDoVexhall::sessaoMudou, &app, [&sincronia, &conta] {
                if (conta.sessao() && !sincronia.relogio())
                    sincronia.iniciar();
            });
        };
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
