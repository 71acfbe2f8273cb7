#pragma once

#include <functional>

#include <QByteArray>
#include <QString>

// Generic passwords by service and account: the desktop's Secret Service when one answers,
// otherwise a file in the data folder that only its owner may read (mode 0600).
namespace Keychain {

enum class Status {
    ok,
    naoEncontrado, // no such item: a normal answer, not a failure
    falha,
};

struct Leitura
{
    Status status = Status::falha;
    QByteArray dados;
    QString erro; // for `falha`
};

using AoLer = std::function<void(const Leitura &)>;
using AoGravar = std::function<void(Status, const QString &erro)>;

// With the file the answer comes before the call returns; with the Secret Service it comes
// later on the calling thread's event loop (call these from the main thread).
void ler(const QString &servico, const QString &conta, AoLer aoLer);
void gravar(const QString &servico,
            const QString &conta,
            const QByteArray &dados,
            AoGravar aoGravar);
void apagar(const QString &servico, const QString &conta, AoGravar aoGravar);

struct Resposta
{
    Status status = Status::falha;
    QString erro; // for `falha`
};

// The same, answered before the call returns, for worker threads only: they block the
// caller, and with the Secret Service the wait runs the calling thread's own event loop,
// which must never happen on the main thread.
Leitura lerAgora(const QString &servico, const QString &conta);
Resposta gravarAgora(const QString &servico, const QString &conta, const QByteArray &dados);
Resposta apagarAgora(const QString &servico, const QString &conta);

bool usaServicoSecreto();
// ~/.quenvar/chaveiro.json
QString arquivoReserva();
// Tests keep the Secret Service out of reach whatever the session offers.
void definirSomenteArquivoParaTeste(bool somenteArquivo);

} // namespace Keychain
