#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include <QThread>
#include <QThreadPool>
#include <QtGlobal>

namespace Utils::Async {

// Runs `fazer(de, ate, pedaco)` over [0, n) in pieces of about `tamanho`, on the calling thread
// and whichever of `pool`'s threads come free meanwhile, at most `ajudantes` of them; answers the
// number of pieces. The caller takes pieces itself and waits only for those a helper already
// holds: on a busy machine a helper the pool starts late finds nothing left, instead of the
// caller waiting for it.
template <typename F>
qsizetype emPedacos(QThreadPool &pool, int ajudantes, qsizetype n, qsizetype tamanho, F fazer)
{
    const qsizetype pedacos = std::max<qsizetype>(1, (n + tamanho - 1) / tamanho);
    if (pedacos == 1) {
        fazer(0, n, 0);
        return 1;
    }
    // Shared with the helpers, which may start after this returns; they touch `fazer` only for
    // a piece they took, and this waits for every piece.
    struct Partilha
    {
        std::atomic<qsizetype> proximo{0};
        qsizetype feitos = 0;
        std::mutex trava;
        std::condition_variable fim;
    };
    const auto partilha = std::make_shared<Partilha>();
    const auto trabalhar = [partilha, pedacos, n, &fazer] {
        qsizetype meus = 0;
        for (qsizetype k = partilha->proximo.fetch_add(1); k < pedacos;
             k = partilha->proximo.fetch_add(1)) {
            fazer(k * n / pedacos, (k + 1) * n / pedacos, k);
            ++meus;
        }
        if (meus == 0)
            return;
        const std::lock_guard<std::mutex> trava(partilha->trava);
        partilha->feitos += meus;
        if (partilha->feitos == pedacos)
            partilha->fim.notify_all();
    };
    const int chamados = int(std::min<qsizetype>(pedacos - 1, ajudantes));
    for (int i = 0; i < chamados; ++i)
        pool.start(trabalhar);
    trabalhar();
    std::unique_lock<std::mutex> trava(partilha->trava);
    partilha->fim.wait(trava, [&] { return partilha->feitos == pedacos; });
    return pedacos;
}

// As above, on the global pool's threads, as many as the machine runs at once.
template <typename F>
qsizetype emPedacos(qsizetype n, qsizetype tamanho, F fazer)
{
    return emPedacos(*QThreadPool::globalInstance(), QThread::idealThreadCount() - 1, n, tamanho,
                     std::move(fazer));
}

} // namespace Utils::Async
