#include "mindmap/views/CanvasBandWorkers.h"

#include <algorithm>
#include <array>
#include <atomic>

#include <QMutex>
#include <QRunnable>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace {

// A few: the frame's bands also share the memory's bandwidth, and the machine other programs.
constexpr int mostHelpers = 3;

// The numbers still to be taken by whichever thread is free first, so that a thread the system
// wakes late takes fewer of them and none waits for it.
struct Shares
{
    std::atomic<int> next{0};
    int count = 0;
    const std::function<void(int)> *each = nullptr;
};

void takeShares(Shares &shares)
{
    for (int i = shares.next.fetch_add(1, std::memory_order_relaxed); i < shares.count;
         i = shares.next.fetch_add(1, std::memory_order_relaxed))
        (*shares.each)(i);
}

// Kept for the life of the process, started again at each frame: the pool never deletes it.
class BandHelper final : public QRunnable
{
public:
    BandHelper() { setAutoDelete(false); }
    Shares *shares = nullptr;
    // Released once it took its last share: what its calls wrote is then seen by the waiter.
    QSemaphore done;

    void run() override
    {
        takeShares(*shares);
        done.release();
    }
};

struct Workers
{
    QThreadPool pool;
    std::array<BandHelper, mostHelpers> helpers;
    int used = 0;
    // One frame's bands at a time: the helpers serve one caller.
    QMutex busy;
};

Workers &workers()
{
    // Never destroyed: its threads wait for the next frame until the process ends.
    static Workers *const kept = [] {
        auto *w = new Workers;
        w->used = std::clamp(QThread::idealThreadCount() - 1, 0, mostHelpers);
        w->pool.setMaxThreadCount(std::max(w->used, 1));
        // Threads kept waiting, not made again after a pause between frames.
        w->pool.setExpiryTimeout(-1);
        return w;
    }();
    return *kept;
}

} // namespace

int CanvasBandWorkers::helpers()
{
    return workers().used;
}

void CanvasBandWorkers::forEach(int count, const std::function<void(int)> &each)
{
    if (count <= 0)
        return;
    Workers &w = workers();
    const int helping = std::min(w.used, count - 1);
    Shares shares;
    shares.count = count;
    shares.each = &each;
    if (helping <= 0 || w.pool.contains(QThread::currentThread()) || !w.busy.tryLock()) {
        takeShares(shares);
        return;
    }
    for (int h = 0; h < helping; ++h) {
        w.helpers[size_t(h)].shares = &shares;
        w.pool.start(&w.helpers[size_t(h)]);
    }
    takeShares(shares);
    // A helper not started yet has nothing left to take: it is taken back, not waited for.
    for (int h = 0; h < helping; ++h) {
        BandHelper &helper = w.helpers[size_t(h)];
        if (!w.pool.tryTake(&helper))
            helper.done.acquire();
    }
    w.busy.unlock();
}
