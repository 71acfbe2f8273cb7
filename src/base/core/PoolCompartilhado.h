#pragma once

#include <memory>
#include <tuple>
#include <type_traits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

// glibc gives each thread that allocates while another does an arena of its own, keeps in it
// what was freed there, and raises the size it maps apart each time a large block is freed:
// background reads that build and drop large lists on one pool thread after another left
// every arena holding a read's worth, and the process grew by tens of megabytes an hour with
// nothing more in use. Four arenas (with two, the history's parallel first read waited on
// their locks), blocks from 256 KiB mapped apart and so given back when freed, and an arena's
// free top given back from 1 MiB. Trimming the whole heap after each read held more back but
// stalled the main thread on the arenas' locks while it ran. Called before any thread starts.
inline void ajustarOAlocador()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 4);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace Utils::Async
