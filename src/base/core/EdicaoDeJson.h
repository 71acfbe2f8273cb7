#pragma once

#include <optional>

#include <QByteArray>
#include <QStringList>

// Changes one member of another program's JSON file in its text: every other byte (numbers
// beyond a double, key order, unknown keys, spacing, escapes) stays exactly as it was.
namespace EdicaoDeJson {

// The text with the member reached by `caminho` (keys from the top object down) set to
// `valor`, a JSON text. A missing object on the way is made, and a member on the way that is
// no object is replaced by one; a key held twice is changed where it is last, as readers take
// that one. Nothing when the text is not a JSON object.
std::optional<QByteArray>
definir(const QByteArray &texto, const QStringList &caminho, const QByteArray &valor);

// The text with `valor`, a JSON text, added as the last element of its top array, after a
// line break and `recuo`; nothing when the text is not a JSON array.
std::optional<QByteArray>
acrescentar(const QByteArray &texto, const QByteArray &valor, const QByteArray &recuo = "    ");

// A string as JSON text (quoted and escaped, UTF-8, slashes as they are).
QByteArray texto(const QString &s);

} // namespace EdicaoDeJson
