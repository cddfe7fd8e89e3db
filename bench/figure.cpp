#include "bench/figure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <vector>

namespace bench {
namespace {

struct Figure {
    std::string name;
    double target;
    std::function<FigureResult()> measure;
};

std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

}  // namespace

bool registerFigure(std::string name, double target, std::function<FigureResult()> measure) {
    figures().push_back({std::move(name), target, std::move(measure)});
    return true;
}

double microsecondsPerCall(const std::function<void()>& work, int iterations, int repeats) {
    using Clock = std::chrono::steady_clock;
    double best = std::numeric_limits<double>::max();
    work();  // warm caches and pools before timing
    for (int r = 0; r < repeats; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < iterations; ++i) work();
        const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        best = std::min(best, spent.count() / iterations);
    }
    return best;
}

int runFigures() {
    int missed = 0;
    std::sort(figures().begin(), figures().end(), [](const Figure& a, const Figure& b) { return a.name < b.name; });
    for (const Figure& figure : figures()) {
        const FigureResult r = figure.measure();
        const double ratio = r.reference > 0 ? r.ours / r.reference : 0;
        if (ratio > figure.target) ++missed;
        std::printf("figure %s: ours %.3f %s, reference %.3f %s, ratio %.2f (target <= %.2f)\n", figure.name.c_str(),
                    r.ours, r.unit.c_str(), r.reference, r.unit.c_str(), ratio, figure.target);
    }
    std::fflush(stdout);
    return missed;
}

}  // namespace bench
