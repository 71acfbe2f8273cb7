#pragma once

#include <QList>
#include <QString>

struct Destination;

// Where a request can go.
class Destinations final
{
public:
    // Folds a variant of the default session's name (any case, or the name followed by "-"
    // and anything) onto the default's own spelling; with no default the name is unchanged.
    static QString normalizarProjeto(const QString &name, const QString &fallback);
    // The destination that the default session's name stands for in the routing prompt.
    static QString resolveFallback(const QString &session, const QList<Destination> &among);
};
