/*
 * Keeps the list of registered figures, runs them and judges each against its target. Registration
 * fills the list, usually while globals are initialised, and runFigures later sorts it and calls
 * each measure function. Those functions can time their two workloads with microsecondsPerCall.
 * Noise is damped twice: the fastest batch inside one measurement, then the median over several
 * runs.
 */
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

// Built on first use, so registration from another file's globals works whatever order they are
// initialised in.
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

}  // namespace

bool registerFigure(std::string name, double target, std::function<FigureResult()> measure) {
    figures().push_back({std::move(name), target, std::move(measure)});
    return true;
}

// The minimum is kept because interruptions only add time. Both counts must be positive; with no
// repeats the result stays at the largest double.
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

namespace {

// Sorts its own copy. Needs at least one value: {3, 1, 2} gives 2, {1, 2, 3, 4} gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

}  // namespace

int runFigures(int repeats, const std::string& only) {
    std::vector<std::string> missedNames;
    std::sort(figures().begin(), figures().end(), [](const Figure& a, const Figure& b) { return a.name < b.name; });
    std::size_t run = 0;
    for (const Figure& figure : figures()) {
        if (!only.empty() && figure.name != only) continue;
        ++run;
        // One noisy run must not flip a figure: report the medians of several.
        std::vector<double> ours, reference, ratios;
        std::string unit, note;
        for (int r = 0; r < std::max(1, repeats); ++r) {
            const FigureResult result = figure.measure();
            ours.push_back(result.ours);
            reference.push_back(result.reference);
            // A reference of zero, as in an empty result, gives ratio 0 instead of a division by
            // zero.
            ratios.push_back(result.reference > 0 ? result.ours / result.reference : 0);
            unit = result.unit;
            note = result.note;
        }
        // The median of per-run ratios, not the ratio of the printed medians, so the two can
        // differ. A ratio equal to the target passes.
        const double ratio = median(ratios);
        if (ratio > figure.target) missedNames.push_back(figure.name);
        if (!note.empty()) std::printf("%s\n", note.c_str());
        // Two decimals, or four for a target below a hundredth, so that it still reads.
        const int digits = figure.target < 0.01 ? 4 : 2;
        std::printf("figure %s: ours %.3f %s, reference %.3f %s, ratio %.*f (target <= %.*f)\n", figure.name.c_str(),
                    median(ours), unit.c_str(), median(reference), unit.c_str(), digits, ratio, digits, figure.target);
        std::fflush(stdout);
    }
    std::string missed;
    for (const std::string& name : missedNames) missed += " " + name;
    std::printf("figures: %zu, medians of %d runs each, %zu missed their target%s%s\n", run, std::max(1, repeats),
                missedNames.size(), missedNames.empty() ? "" : ":", missed.c_str());
    std::fflush(stdout);
    return static_cast<int>(missedNames.size());
}

}  // namespace bench
