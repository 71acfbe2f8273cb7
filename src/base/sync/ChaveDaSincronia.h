#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QString>

#include "base/core/Result.h"

// The account's sync key: 32 random bytes that every device of the account shares, kept in
// two keychain copies under one service and account. Linux has no synchronizable keychain,
// so the synchronizable copy ("iCloud") answers as a build without the keychain-sharing
// entitlement does, and the key travels between machines by its recovery text.
//
// Every operation blocks on the keychain: call them from a worker thread.
namespace ChaveDaSincronia {

enum class Onde {
    iCloud, // the synchronizable copy
    esteMac,
};

// `Error::code` of a failed operation.
enum class Falha {
    keychain = 1,        // the local copy could not be written; the message names the status
    recuperacaoInvalida, // a pasted text that is not base64 of exactly 32 bytes
};

// Keychain statuses as the key's operations read them.
constexpr int kStatusOk = 0;
constexpr int kStatusItemAusente = -25300;
constexpr int kStatusItemDuplicado = -25299;
constexpr int kStatusSemEntitlement = -34018;
// Any failure of the keychain layer itself (no Secret Service answer, an unreadable file).
constexpr int kStatusChaveiroIndisponivel = -25291;

inline const QString servico = QStringLiteral("com.halvorn.quenvar.sincronia");
inline const QString conta = QStringLiteral("chave-c1");

// The two copies as the key's operations see them; tests put one of their own in place.
class Chaveiro
{
public:
    struct Busca
    {
        int status = kStatusItemAusente;
        QByteArray dados;
    };
    virtual ~Chaveiro();
    virtual Busca buscar(bool sincronizada) = 0;
    // Adds an item; never replaces one (an existing item answers kStatusItemDuplicado).
    virtual int inserir(const QByteArray &dados, bool sincronizada) = 0;
    // Puts this copy in place of the one there is, in one write: a refused write leaves the
    // old copy as it was.
    virtual int substituir(const QByteArray &dados, bool sincronizada) = 0;
    virtual int apagar(bool sincronizada) = 0;
};

// The local copy in the keychain layer, the synchronizable one always out of reach.
std::shared_ptr<Chaveiro> chaveiroDoSistema();
// nullptr puts the system's back.
void definirChaveiro(std::shared_ptr<Chaveiro> chaveiro);

// The synchronizable copy, else the local one; a copy of any other length than 32 is absent.
std::optional<std::pair<QByteArray, Onde>> ler();
// The key found, else a new one stored (local copy first: its failure is the only error).
Result<std::pair<QByteArray, Onde>> obterOuGerar();
// Replaces both copies by the key of a recovery text (blanks around it are fine). The local
// copy is written over first; when that is refused, the old key stays.
Result<Onde> colar(const QString &texto);
// Copies the key into whichever copy is missing.
std::optional<Onde> garantirOsDoisLugares();
// "chaveiro sincronizado: <word> · este computador: <word>", a word per copy: achada,
// indisponível (no synced keychain here), ausente or "status <n>"; in the interface's language.
QString diagnostico();
// The standard base64 of the key, 44 characters.
QString recuperacao(const QByteArray &chave);

} // namespace ChaveDaSincronia
