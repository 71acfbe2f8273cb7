// The canvas's layout lookup on a 2000-node tree: a lookup whose keys match returns the kept
// layout and must cost at most a thousandth of one that lays the tree out.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "mindmap/layout/MedidorDeTexto.h"
#include "mindmap/model/VuvudiriziUIPreferences.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "mindmap/views/LayoutResultCache.h"

namespace {

// A root with 40 branches of 49 leaves each: 2001 nodes.
VuvudiriziNode layoutBenchTree()
{
    VuvudiriziNode root = VuvudiriziNode::root(QStringLiteral("Quarterly plan"));
    for (int b = 0; b < 40; ++b) {
        VuvudiriziNode branch = VuvudiriziNode::root(QStringLiteral("Branch number %1").arg(b));
        for (int l = 0; l < 49; ++l)
            branch.children.append(
                VuvudiriziNode::root(QStringLiteral("A leaf with a title %1.%2").arg(b).arg(l)));
        root.children.append(branch);
    }
    return root;
}

struct LayoutBenchStore
{
    QTemporaryDir home;
    std::unique_ptr<VuvudiriziUIPreferences> preferences;
    MedidorDeTextoQt medidor;
    std::unique_ptr<VuvudiriziStore> store;

    LayoutBenchStore()
    {
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        preferences = VuvudiriziUIPreferences::withSuite(QStringLiteral("layout-bench"));
        store = std::make_unique<VuvudiriziStore>(
            VuvudiriziStore::Opening{.documentID = QUuid::createUuid(),
                                     .root = layoutBenchTree(),
                                     .themeID = QStringLiteral("system")},
            *preferences,
            medidor);
    }
};

void BM_LookupThatLaysOut(benchmark::State &state)
{
    LayoutBenchStore b;
    for (auto _ : state) {
        LayoutResultCache cache(b.medidor);
        benchmark::DoNotOptimize(cache.lookup(*b.store, *b.preferences));
    }
}
BENCHMARK(BM_LookupThatLaysOut)->Unit(benchmark::kMillisecond);

void BM_LookupWithMatchingKeys(benchmark::State &state)
{
    LayoutBenchStore b;
    LayoutResultCache cache(b.medidor);
    cache.lookup(*b.store, *b.preferences);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.lookup(*b.store, *b.preferences));
}
BENCHMARK(BM_LookupWithMatchingKeys)->Unit(benchmark::kNanosecond);

// Both measured in one run, so the load of the machine weighs on both alike.
void BM_MatchingAgainstLayingOut(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    LayoutBenchStore b;
    LayoutResultCache warm(b.medidor);
    warm.lookup(*b.store, *b.preferences);
    double hits = 0;
    double misses = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(warm.lookup(*b.store, *b.preferences));
        const auto t1 = Clock::now();
        LayoutResultCache cold(b.medidor);
        benchmark::DoNotOptimize(cold.lookup(*b.store, *b.preferences));
        const auto t2 = Clock::now();
        hits += std::chrono::duration<double>(t1 - t0).count() / 1000;
        misses += std::chrono::duration<double>(t2 - t1).count();
    }
    const double ratio = hits / misses;
    state.counters["hit/layout"] = ratio;
    if (ratio > 1.0 / 1000)
        state.SkipWithError("a matching lookup took more than 1/1000 of a layout");
}
BENCHMARK(BM_MatchingAgainstLayingOut)->Unit(benchmark::kMillisecond);

} // namespace
