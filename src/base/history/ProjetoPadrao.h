#pragma once

#include <QString>

namespace ProjetoPadrao {

// Folds a variant of the default session's name (any case, or the name followed by "-"
// and anything) onto the default's own spelling; with no default the name is unchanged.
// The history reads every record's project through it, and routing names projects the same.
QString normalizado(const QString &name, const QString &fallback);

} // namespace ProjetoPadrao
