#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include "base/core/Result.h"

// The sealed form of one synced field value: "c1:" and the standard base64 of a 12-byte
// nonce, the AES-256-GCM ciphertext of the value's compact JSON and the 16-byte tag, with
// no additional data. Every writer and reader of sealed fields, here and on the account's
// other devices, uses exactly this form.
namespace Cifra {

// The error codes of a failed sealing or opening (`Error::code`).
enum class Falha {
    valorInvalido = 1, // the value cannot be written as JSON
    semPrefixo,        // the text does not begin with "c1:"
    formato,           // the body is not strict base64 or holds fewer than 28 bytes
    autenticacao,      // wrong key, or the text was altered
    json,              // the opened plaintext is not a JSON value
    cifra,             // the cipher itself failed (no key of 32 bytes, no random bytes)
};

// Fresh random nonce at every call: sealing one value twice gives two texts.
Result<QString> cifrar(const QJsonValue &valor, const QByteArray &chave);
// The value, fragments (a bare string, number, boolean or null) included.
Result<QJsonValue> decifrar(const QString &texto, const QByteArray &chave);

} // namespace Cifra
