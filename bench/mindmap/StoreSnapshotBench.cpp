// One recorded step of the mind-map store (snapshot, update of one node, registration) on a
// large tree, against a deep copy of that tree. The step shares the tree with its snapshot and
// copies only the lists on the way to the node, so it must stay far below the deep copy.
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "mindmap/layout/MedidorFixo.h"
#include "mindmap/store/AcessoDaLoja.h"

namespace {

constexpr int kNosNaArvore = 10000;
constexpr int kNosComImagem = 1000;
constexpr int kBytesPorImagem = 20000; // 20,000,000 bytes of image text in all

// A root with 101 branches of 98 leaves each (10000 nodes), every ninth leaf up to the
// thousandth holding an image.
VuvudiriziNode arvoreGrande()
{
    VuvudiriziNode root = VuvudiriziNode::root(QStringLiteral("Root"));
    int made = 1;
    int leaves = 0;
    int images = 0;
    while (made < kNosNaArvore) {
        VuvudiriziNode branch = VuvudiriziNode::root(QStringLiteral("branch %1").arg(made++));
        for (int i = 0; i < 98 && made < kNosNaArvore; ++i, ++made) {
            VuvudiriziNode leaf = VuvudiriziNode::root(QStringLiteral("leaf %1").arg(made));
            if (leaves++ % 9 == 0 && images < kNosComImagem) {
                leaf.media.imageBase64 = QString(kBytesPorImagem, QChar(u'A' + images % 26));
                ++images;
            }
            branch.children.append(leaf);
        }
        root.children.append(branch);
    }
    return root;
}

// Every text and list of its own.
VuvudiriziNode copiaProfunda(const VuvudiriziNode &node)
{
    VuvudiriziNode copy = node;
    copy.title = QString(node.title.constData(), node.title.size());
    if (node.media.imageBase64)
        copy.media.imageBase64
            = QString(node.media.imageBase64->constData(), node.media.imageBase64->size());
    QList<VuvudiriziNode> children;
    children.reserve(node.children.size());
    for (const VuvudiriziNode &child : node.children)
        children.append(copiaProfunda(child));
    copy.children = std::move(children);
    return copy;
}

struct LojaGrande
{
    QTemporaryDir home;
    std::unique_ptr<VuvudiriziUIPreferences> preferences;
    MedidorFixo medidor;
    std::unique_ptr<VuvudiriziStore> store;
    QUuid target;

    LojaGrande()
    {
        // The preferences' file goes to a scratch folder, not the user's.
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        preferences = VuvudiriziUIPreferences::withSuite(QStringLiteral("store-bench"));
        const VuvudiriziNode tree = arvoreGrande();
        target = tree.children.at(50).children.at(40).id;
        store = std::make_unique<VuvudiriziStore>(
            VuvudiriziStore::Opening{.documentID = QUuid::createUuid(),
                                     .root = tree,
                                     .themeID = QStringLiteral("system")},
            *preferences,
            medidor);
    }
    void passo(int n)
    {
        VuvudiriziStoreTestAccess::performUndoable(*store, QStringLiteral("Style"), [&] {
            VuvudiriziStoreTestAccess::updateNode(
                *store, target, [n](VuvudiriziNode &node) { node.style.borderWidth = n % 6; });
        });
    }
};

void BM_RecordedStyleChange(benchmark::State &state)
{
    LojaGrande loja;
    int n = 0;
    for (auto _ : state)
        loja.passo(++n);
}
BENCHMARK(BM_RecordedStyleChange)->Unit(benchmark::kMicrosecond);

void BM_DeepCopyOfTheTree(benchmark::State &state)
{
    const VuvudiriziNode tree = arvoreGrande();
    for (auto _ : state) {
        VuvudiriziNode copy = copiaProfunda(tree);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_DeepCopyOfTheTree)->Unit(benchmark::kMillisecond);

// Both measured in one run, so the load of the machine weighs on both alike.
void BM_StepAgainstDeepCopy(benchmark::State &state)
{
    using Relogio = std::chrono::steady_clock;
    LojaGrande loja;
    const VuvudiriziNode tree = loja.store->root();
    double steps = 0, copies = 0;
    int n = 0;
    for (auto _ : state) {
        const auto t0 = Relogio::now();
        loja.passo(++n);
        const auto t1 = Relogio::now();
        VuvudiriziNode copy = copiaProfunda(tree);
        benchmark::DoNotOptimize(copy);
        const auto t2 = Relogio::now();
        steps += std::chrono::duration<double>(t1 - t0).count();
        copies += std::chrono::duration<double>(t2 - t1).count();
    }
    const double ratio = steps / copies;
    state.counters["step/copy"] = ratio;
    if (ratio > 1.0 / 50)
        state.SkipWithError("a recorded step took more than 1/50 of a deep copy");
}
BENCHMARK(BM_StepAgainstDeepCopy)->Unit(benchmark::kMillisecond);

} // namespace
