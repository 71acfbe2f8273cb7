// The note markdown's inline scanner on long lines. A line of many spans with backslash runs
// and unmatched "[", "**" and "_" after them made the step-by-step scanner search the rest of
// the line at every step: quadratic. The forward scanner should stay within a few times the
// time of a plain line of the same length, and give the same document.
#include <benchmark/benchmark.h>

#include "mindmap/notes/MarkdownLiteral.h"
#include "mindmap/notes/SafeMarkdownParser.h"

namespace {

QString linhaSimples(int length)
{
    return QString(length, u'a');
}

// Backslash runs, italic spans, escaped delimiters, then one unmatched "[", "**" and "_".
QString linhaAdversaria(int length)
{
    const QString unit = QStringLiteral("\\\\\\\\_a_ \\\\\\* [x] ");
    QString line = unit.repeated(length / int(unit.size()) + 1);
    line.truncate(length - 5);
    return line + QStringLiteral("[ ** _");
}

void BM_MarkdownLinhaSimples(benchmark::State &state)
{
    const QString line = linhaSimples(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SafeMarkdownParser::parse(line, QStringLiteral("$")));
}

void BM_MarkdownLinhaAdversaria(benchmark::State &state)
{
    // The two scanners agree on the same pattern, at a length the step-by-step one manages.
    const QString small = linhaAdversaria(6000);
    if (SafeMarkdownParser::parseInline(small) != MarkdownLiteral::parseInline(small)) {
        state.SkipWithError("the forward scanner differs from the step-by-step scanner");
        return;
    }
    const QString line = linhaAdversaria(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SafeMarkdownParser::parse(line, QStringLiteral("$")));
}

void BM_MarkdownPassoAPasso(benchmark::State &state)
{
    const QString line = linhaAdversaria(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkdownLiteral::parseInline(line));
}

} // namespace

BENCHMARK(BM_MarkdownLinhaSimples)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkdownLinhaAdversaria)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkdownPassoAPasso)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
