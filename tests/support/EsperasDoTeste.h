#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QTest>

#include "support/AteQue.h"

// Whether no result is on its way to `contexto`: each one waits in a future watcher the
// context owns (Utils::Async::quandoPronto), deleted once it has handed its result over.
inline bool nadaACaminho(const QObject &contexto)
{
    return contexto.findChildren<QFutureWatcherBase *>().isEmpty();
}

// Runs the event loop until nothing is on its way to `contexto`, so a test can check that work
// ended without a trace, not only hope so after a pause.
inline bool esperarAsEntregas(const QObject &contexto)
{
    return QTest::qWaitFor([&contexto] { return nadaACaminho(contexto); }, kPrazoDeTesteMs);
}
