// One frame of the canvas over a 5000-node map, painted offscreen into an image: with a view
// that shows about 50 nodes the canvas keeps at most 60 node views and paints within a small
// fixed budget; and the frames of every node one by one, their median and 99th percentile.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
// Under callgrind only the frames measured are counted (--collect-atstart=no): instructions,
// which do not change with the machine's load.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS
#endif

#include <QBackingStore>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "mindmap/layout/MedidorDeTexto.h"
#include "mindmap/model/VuvudiriziUIPreferences.h"
#include "mindmap/store/CanvasViewportState.h"
#include "mindmap/store/VuvudiriziStore.h"
#include "mindmap/views/VuvudiriziCanvasView.h"
#include "support/AplicacaoGraficaDoBench.h"
#include "support/MedidasDoBench.h"

namespace {

// A root with 100 branches of 49 leaves each: 5001 nodes.
VuvudiriziNode cullingBenchTree()
{
    VuvudiriziNode root = VuvudiriziNode::root(QStringLiteral("Map"));
    for (int b = 0; b < 100; ++b) {
        VuvudiriziNode branch = VuvudiriziNode::root(QStringLiteral("Branch %1").arg(b));
        for (int l = 0; l < 49; ++l)
            branch.children.append(
                VuvudiriziNode::root(QStringLiteral("Leaf %1.%2").arg(b).arg(l)));
        root.children.append(branch);
    }
    return root;
}

// With QUENVAR_FRAME_MD5 naming a file, the MD5 of each frame's pixels is added to it, a line a
// frame, outside the time measured: a change to how a frame is drawn must leave them the same.
// With QUENVAR_FRAME_PNG naming a folder, a few of the frames are saved there as pictures too,
// to be compared pixel by pixel or looked at.
class FrameDigests
{
public:
    explicit FrameDigests(const char *bench)
        : m_bench(bench)
        , m_pictures(QString::fromLocal8Bit(qgetenv("QUENVAR_FRAME_PNG")))
    {
        const QByteArray path = qgetenv("QUENVAR_FRAME_MD5");
        if (path.isEmpty())
            return;
        m_file.setFileName(QString::fromLocal8Bit(path));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
            qFatal("cannot open %s", path.constData());
    }
    void add(const QImage &image)
    {
        // The first frames, and one now and then after: a picture of the whole map takes a
        // while to write.
        if (!m_pictures.isEmpty() && (m_frame < 3 || m_frame % 61 == 0)) {
            const QString name = QStringLiteral("%1/%2-%3.png")
                                     .arg(m_pictures, QString::fromLatin1(m_bench))
                                     .arg(m_frame, 3, 10, QLatin1Char('0'));
            if (!image.save(name))
                qFatal("cannot write %s", qPrintable(name));
        }
        if (!m_file.isOpen()) {
            ++m_frame;
            return;
        }
        QCryptographicHash md5(QCryptographicHash::Md5);
        for (int y = 0; y < image.height(); ++y)
            md5.addData(QByteArrayView(reinterpret_cast<const char *>(image.constScanLine(y)),
                                       qsizetype(image.width()) * image.depth() / 8));
        m_file.write(m_bench + ' ' + QByteArray::number(m_frame++) + ' ' + md5.result().toHex()
                     + '\n');
    }
    // The window's own pixels, where the offscreen platform keeps them in an image.
    void add(QWidget &window)
    {
        if (!m_file.isOpen() && m_pictures.isEmpty())
            return;
        QBackingStore *store = window.backingStore();
        QPaintDevice *device = store ? store->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image)
            qFatal("the window's backing store is not an image");
        add(*static_cast<QImage *>(device));
    }

private:
    QByteArray m_bench;
    QString m_pictures;
    QFile m_file;
    int m_frame = 0;
};

// With QUENVAR_CALLGRIND_EACH_FRAME set, callgrind writes the counts of each frame apart, so
// that the worst frame shows and not only the sum of all.
void endOfFrameCounted()
{
    static const bool eachFrame = qEnvironmentVariableIsSet("QUENVAR_CALLGRIND_EACH_FRAME");
    if (eachFrame)
        CALLGRIND_DUMP_STATS;
}

// A canvas at zoom 0.25 of the given size, the map's middle at its top left.
struct CullingBenchCanvas
{
    QTemporaryDir home;
    std::unique_ptr<VuvudiriziUIPreferences> preferences;
    MedidorDeTextoQt medidor;
    std::unique_ptr<VuvudiriziStore> store;
    std::unique_ptr<VuvudiriziCanvasView> canvas;
    QImage image;
    double step = 1;

    explicit CullingBenchCanvas(const QSize &size, bool fromTop)
    {
        aplicacaoGraficaDoBench();
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        preferences = VuvudiriziUIPreferences::withSuite(QStringLiteral("culling-bench"));
        store = std::make_unique<VuvudiriziStore>(
            VuvudiriziStore::Opening{.documentID = QUuid::createUuid(),
                                     .root = cullingBenchTree(),
                                     .themeID = QStringLiteral("nord")},
            *preferences,
            medidor);
        store->select(std::nullopt);
        store->viewport().setZoom(0.25);
        canvas = std::make_unique<VuvudiriziCanvasView>(*store,
                                                        store->viewport(),
                                                        std::nullopt,
                                                        std::nullopt,
                                                        false,
                                                        QString(),
                                                        [](const QUuid &) {});
        canvas->resize(size);
        canvas->controller().setCanvasSize(QSizeF(size));
        const QSizeF content = canvas->controller().layout().contentSize;
        canvas->controller().applyPan(
            fromTop ? QSizeF(0, 0) : QSizeF(0, -content.height() * 0.25 / 2), false);
        canvas->refresh();
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        // The image stands for the window's backing store, which the window has before the
        // canvas draws its first frame: its pages, forty megabytes for the whole map, are
        // taken from the system here and not in the first frame measured.
        image.fill(Qt::transparent);
    }
    // A scroll of one point and back, then the frame drawn.
    void frame()
    {
        canvas->controller().applyPan(canvas->controller().panOffset() + QSizeF(0, step), false);
        step = -step;
        canvas->refresh();
        QPainter p(&image);
        canvas->render(&p);
    }
};

QSize wholeMap()
{
    CullingBenchCanvas probe(QSize(100, 100), true);
    const QSizeF content = probe.canvas->controller().layout().contentSize * 0.25;
    return QSize(int(content.width()) + 1, int(content.height()) + 1);
}

void BM_FrameShowingFiftyNodes(benchmark::State &state)
{
    CullingBenchCanvas b(QSize(800, 200), false);
    for (auto _ : state)
        b.frame();
    state.counters["node views"] = double(b.canvas->nodeViews().size());
}
BENCHMARK(BM_FrameShowingFiftyNodes)->Unit(benchmark::kMillisecond);

void BM_FrameShowingEveryNode(benchmark::State &state)
{
    CullingBenchCanvas b(wholeMap(), true);
    for (auto _ : state)
        b.frame();
    state.counters["node views"] = double(b.canvas->nodeViews().size());
}
BENCHMARK(BM_FrameShowingEveryNode)->Unit(benchmark::kMillisecond)->Iterations(5);

// Frames enough for the first picture of the whole map, which takes about a hundred and seventy
// paints, and over a hundred settled frames after it.
constexpr int frameByFrameTurns = 300;

double threadCpuSeconds()
{
    return double(cpuDaThreadNs()) / 1e9;
}

// Nearest rank: the smallest value with that fraction of all at or below it.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const double rank = std::ceil(fraction * double(values.size()));
    return values.at(size_t(std::clamp(rank, 1.0, double(values.size())) - 1));
}

// Frame by frame, so a slow frame shows in the tail and not only in the mean: the median and
// the 99th percentile of the wall time and of the main thread's processor time, in ms, and
// the first two frames apart (a new drawing is drawn directly, then kept as a picture).
void BM_EveryNodeFrameByFrame(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    CullingBenchCanvas b(wholeMap(), true);
    FrameDigests digests("panning");
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuSeconds();
        CALLGRIND_TOGGLE_COLLECT;
        b.frame();
        CALLGRIND_TOGGLE_COLLECT;
        cpu.push_back((threadCpuSeconds() - c0) * 1e3);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        state.PauseTiming();
        endOfFrameCounted();
        digests.add(b.image);
        state.ResumeTiming();
    }
    state.counters["wall median"] = percentile(wall, 0.5);
    state.counters["wall p99"] = percentile(wall, 0.99);
    state.counters["cpu median"] = percentile(cpu, 0.5);
    state.counters["cpu p99"] = percentile(cpu, 0.99);
    if (wall.size() >= 2) {
        state.counters["wall 1st"] = wall.at(0);
        state.counters["wall 2nd"] = wall.at(1);
    }
}
BENCHMARK(BM_EveryNodeFrameByFrame)->Unit(benchmark::kMillisecond)->Iterations(frameByFrameTurns);

// As above, a click selecting another card each frame in place of the pan.
void BM_EveryNodeSelectingFrameByFrame(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    CullingBenchCanvas b(wholeMap(), true);
    b.frame();
    QList<QUuid> ids;
    for (const CanvasFrameNode &node : b.canvas->currentFrame().nodes)
        ids.append(node.inputs.layoutNode.id);
    FrameDigests digests("selecting");
    std::vector<double> wall;
    std::vector<double> cpu;
    qsizetype next = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuSeconds();
        CALLGRIND_TOGGLE_COLLECT;
        b.store->select(ids.at(next));
        next = (next + 97) % ids.size();
        b.canvas->refresh();
        // The painter ends within the frame: what its end does is the frame's work too.
        {
            QPainter p(&b.image);
            b.canvas->render(&p);
        }
        CALLGRIND_TOGGLE_COLLECT;
        cpu.push_back((threadCpuSeconds() - c0) * 1e3);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        state.PauseTiming();
        endOfFrameCounted();
        digests.add(b.image);
        state.ResumeTiming();
    }
    state.counters["wall median"] = percentile(wall, 0.5);
    state.counters["wall p99"] = percentile(wall, 0.99);
    state.counters["cpu median"] = percentile(cpu, 0.5);
    state.counters["cpu p99"] = percentile(cpu, 0.99);
}
BENCHMARK(BM_EveryNodeSelectingFrameByFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(frameByFrameTurns);

// As above, the zoom stepping between a quarter and a little more each frame.
void BM_EveryNodeZoomingFrameByFrame(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    CullingBenchCanvas b(wholeMap(), true);
    b.frame();
    FrameDigests digests("zooming");
    std::vector<double> wall;
    std::vector<double> cpu;
    bool out = false;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuSeconds();
        CALLGRIND_TOGGLE_COLLECT;
        out = !out;
        b.store->viewport().setZoom(out ? 0.26 : 0.25);
        b.canvas->refresh();
        // The painter ends within the frame: what its end does is the frame's work too.
        {
            QPainter p(&b.image);
            b.canvas->render(&p);
        }
        CALLGRIND_TOGGLE_COLLECT;
        cpu.push_back((threadCpuSeconds() - c0) * 1e3);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        state.PauseTiming();
        endOfFrameCounted();
        digests.add(b.image);
        state.ResumeTiming();
    }
    state.counters["wall median"] = percentile(wall, 0.5);
    state.counters["wall p99"] = percentile(wall, 0.99);
    state.counters["cpu median"] = percentile(cpu, 0.5);
    state.counters["cpu p99"] = percentile(cpu, 0.99);
}
BENCHMARK(BM_EveryNodeZoomingFrameByFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(frameByFrameTurns);

// As selecting above, the canvas shown in a window that repaints what the canvas asks it to,
// as a person's click is drawn, in place of a render of the whole canvas; once the first
// picture is whole.
void BM_EveryNodeSelectingInAWindowFrameByFrame(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    CullingBenchCanvas b(wholeMap(), true);
    b.canvas->show();
    // As many turns as the first picture takes, however many paints that is.
    for (int turn = 0; turn < 200 || (turn < 5000 && b.canvas->layer().isRenewing()); ++turn)
        QCoreApplication::processEvents();
    QList<QUuid> ids;
    for (const CanvasFrameNode &node : b.canvas->currentFrame().nodes)
        ids.append(node.inputs.layoutNode.id);
    FrameDigests digests("window");
    std::vector<double> wall;
    std::vector<double> cpu;
    qsizetype next = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuSeconds();
        CALLGRIND_TOGGLE_COLLECT;
        b.store->select(ids.at(next));
        next = (next + 97) % ids.size();
        b.canvas->refresh();
        QCoreApplication::processEvents();
        CALLGRIND_TOGGLE_COLLECT;
        cpu.push_back((threadCpuSeconds() - c0) * 1e3);
        wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        state.PauseTiming();
        endOfFrameCounted();
        digests.add(*b.canvas);
        state.ResumeTiming();
    }
    state.counters["wall median"] = percentile(wall, 0.5);
    state.counters["wall p99"] = percentile(wall, 0.99);
    state.counters["cpu median"] = percentile(cpu, 0.5);
    state.counters["cpu p99"] = percentile(cpu, 0.99);
}
BENCHMARK(BM_EveryNodeSelectingInAWindowFrameByFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(frameByFrameTurns);

// A culled frame costs a small fixed budget, whatever the size of the map: its median main-thread
// time, which the load of the machine sways far less than the wall time, stays within 2 ms. The
// frame of every node is measured beside it, in the same run, for the comparison.
void BM_CulledAgainstEveryNode(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    constexpr double budget = 2.0;
    CullingBenchCanvas culled(QSize(800, 200), false);
    CullingBenchCanvas all(wholeMap(), true);
    std::vector<double> fewWall;
    std::vector<double> fewCpu;
    std::vector<double> everyWall;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = threadCpuSeconds();
        culled.frame();
        fewCpu.push_back((threadCpuSeconds() - c0) * 1e3);
        const auto t1 = Clock::now();
        all.frame();
        const auto t2 = Clock::now();
        fewWall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        everyWall.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // Zoomed this far out the cards are drawn without node views: the frame's nodes count too.
    const double views = double(culled.canvas->nodeViews().size());
    const double nodes = double(culled.canvas->currentFrame().nodes.size());
    const double cpu = percentile(fewCpu, 0.5);
    state.counters["culled views"] = views;
    state.counters["culled nodes"] = nodes;
    state.counters["all views"] = double(all.canvas->nodeViews().size());
    state.counters["culled cpu median"] = cpu;
    state.counters["culled wall median"] = percentile(fewWall, 0.5);
    state.counters["all wall median"] = percentile(everyWall, 0.5);
    if (views > 60 || nodes > 60)
        state.SkipWithError("a view of about 50 nodes kept more than 60 nodes or node views");
    else if (cpu > budget)
        state.SkipWithError("a culled frame took more than 2 ms of the main thread");
}
BENCHMARK(BM_CulledAgainstEveryNode)->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace
