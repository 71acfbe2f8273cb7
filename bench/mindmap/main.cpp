#include <benchmark/benchmark.h>

#include "support/AplicacaoGraficaDoBench.h"
#include "support/RodadaDoBench.h"

// The text layouts read the font database, which needs the GUI application to exist before the
// first benchmark runs, not only the ones that draw.
int main(int argc, char **argv)
{
    aplicacaoGraficaDoBench();
    return rodarOsBenchmarks(argc, argv);
}
