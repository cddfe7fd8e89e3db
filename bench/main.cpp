// bench-all: the Google Benchmark cases of every area, then one summary line per figure.
//   --figures-only   skip the Google Benchmark cases
//   --repeats N      runs of each figure, whose medians are reported (default 5)
//   --figure NAME    only that figure (with --figures-only: nothing else runs)
// Exits with 1 when a figure misses its target, so scripts can check the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/figure.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    bool figuresOnly = false;
    int repeats = 5;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--figure") == 0 && i + 1 < argc) only = argv[i + 1];
        if (std::strcmp(argv[i], "--figures-only") == 0) figuresOnly = true;
        if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) repeats = std::max(1, std::atoi(argv[i + 1]));
    }
    // The engine's log lines (pictures loaded without a renderer, files read) are not figures.
    engine::setLogSink([](const std::string&) {});
    if (!figuresOnly) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    return bench::runFigures(repeats, only) > 0 ? 1 : 0;
}
