#pragma once

#include <optional>

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// One-line summaries of the agent's tool calls and tool results. Pure functions.
namespace LeitorDoStream {

QString resumo(const QString &ferramenta, const QJsonObject &entrada);
// `retorno` is the result block's "content", `estruturado` the record's structured result;
// either may be absent.
QString resumo(const std::optional<QJsonValue> &retorno,
               const std::optional<QJsonValue> &estruturado);

// The first line (empty pieces dropped; the text itself when it has none), cut to `limite`
// characters with "…" appended when it was longer.
QString curto(const QString &texto, int limite);
// The last two components of a path joined with "/".
QString arquivo(const QString &caminho);

} // namespace LeitorDoStream
