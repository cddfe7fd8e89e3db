// bench-all: the Google Benchmark cases of every area, then one summary line per figure.
// `--figures-only` skips the Google Benchmark cases.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/figure.h"

int main(int argc, char** argv) {
    bool figuresOnly = false;
    for (int i = 1; i < argc; ++i) figuresOnly |= std::strcmp(argv[i], "--figures-only") == 0;
    if (!figuresOnly) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    bench::runFigures();
    return 0;
}
