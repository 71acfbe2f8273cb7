#pragma once

#include <QThread>
#include <QThreadPool>

namespace Utils::Async {

// The shared pool runs blocking work (HTTP exchanges, disk reads, waits for child processes),
// and some of that work waits for more work of the same pool. Sized by the cores alone, a one-
// or two-core machine ran out of threads: a pre-fetch waited for the download it had queued
// behind itself, and reads waited out their limits. The floor counts waiting threads, not busy
// cores.
inline constexpr int kMinimoDeLinhasNoPool = 8;

inline void dimensionarPoolCompartilhado()
{
    QThreadPool::globalInstance()->setMaxThreadCount(
        qMax(kMinimoDeLinhasNoPool, QThread::idealThreadCount()));
}

} // namespace Utils::Async
