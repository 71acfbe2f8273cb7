#pragma once

#include <optional>

#include <QByteArray>
#include <QJsonValue>

// Reads JSON and the JSON5 forms: comments, trailing commas, single-quoted strings, bare
// keys, hexadecimal numbers, leading or trailing decimal points, a plus sign, Infinity and NaN,
// and line continuations in strings. Nothing on any error, on input that is not UTF-8, or on
// nesting deeper than `maxDepth` (the input is untrusted).
namespace Json5Reader {

inline constexpr int maxDepth = 256;

std::optional<QJsonValue> read(const QByteArray &utf8);

} // namespace Json5Reader
