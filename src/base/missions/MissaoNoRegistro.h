#pragma once

#include <optional>

#include <QString>

#include "base/missions/RegistrosDoTobrin.h"

// A research mission kept inside a thread record: the whole mission as one line of JSON in a
// markdown comment opened by "<!--missao-tobrin", then a short readable summary. Records stay
// in the history log for good, so the writer and every reader go through here.
namespace MissaoNoRegistro {

// The marker line, the JSON (sorted keys, "/" kept, "-->" written "--\u003e"), "-->", the
// bold title line and one "- com — resumo" line per conversation; no line feed at the end.
QString texto(const RegistrosDoTobrin::Missao &missao);

// The first block's mission: the exact marker followed by a line feed, up to the first line
// feed followed by "-->". Nothing when either is missing or the JSON does not read.
std::optional<RegistrosDoTobrin::Missao> ler(const QString &texto);

} // namespace MissaoNoRegistro
