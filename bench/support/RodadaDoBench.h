#pragma once

#include <benchmark/benchmark.h>

// What a benchmark executable's own main does once its set-up is done: the run as the library's
// default main makes it, with its exit code.
inline int rodarOsBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
