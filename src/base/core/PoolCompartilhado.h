#pragma once

#include <memory>
#include <tuple>
#include <type_traits>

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

// Hands what is given to a pool thread, which lets it go there: the last owner of a large
// structure frees it off the caller's thread. Only for what nothing else touches without
// synchronisation (implicitly shared data counts its owners atomically).
template <typename... T>
void soltarAoFundo(T &&...coisas)
{
    // One owner the pool's copyable task can hold, for what cannot be copied.
    auto soltas = std::make_shared<std::tuple<std::decay_t<T>...>>(std::forward<T>(coisas)...);
    QThreadPool::globalInstance()->start(
        [soltas = std::move(soltas)]() mutable { soltas.reset(); });
}

} // namespace Utils::Async
