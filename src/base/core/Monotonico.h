#pragma once

#include <QElapsedTimer>

// The process's one steady clock: time since its first reading, never set back.
namespace Monotonico {

inline qint64 nanossegundos()
{
    static const QElapsedTimer desde = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return desde.nsecsElapsed();
}

inline double segundos()
{
    return double(nanossegundos()) / 1e9;
}

inline qint64 milissegundos()
{
    return nanossegundos() / 1'000'000;
}

} // namespace Monotonico
