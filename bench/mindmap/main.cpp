#include <benchmark/benchmark.h>

#include "support/AplicacaoGraficaDoBench.h"

// The text layouts read the font database, which needs the GUI application to exist before the
// first benchmark runs, not only the ones that draw.
int main(int argc, char **argv)
{
    aplicacaoGraficaDoBench();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
