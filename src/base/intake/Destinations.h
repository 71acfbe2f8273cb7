#pragma once

#include <QString>

// Where a request can go.
class Destinations final
{
public:
    // Folds a variant of the default session's name (any case, or the name followed by "-"
    // and anything) onto the default's own spelling; with no default the name is unchanged.
    static QString normalizarProjeto(const QString &name, const QString &fallback);
};
