#pragma once
// Figures: each benchmark area measures its own work against a reference written
// as plain code in the same run, and bench-all prints one summary line per figure:
//   figure NAME: ours V UNIT, reference V UNIT, ratio R (target <= T)
#include <functional>
#include <string>

namespace bench {

struct FigureResult {
    double ours = 0;
    double reference = 0;
    std::string unit;  // for example "us/frame"
    std::string note;  // one line printed above the figure (allocations, budgets); may be empty
};

// Registers a figure; `measure` runs both workloads and fills the result.
// Use at namespace scope: static const bool registered = bench::registerFigure(...);
bool registerFigure(std::string name, double target, std::function<FigureResult()> measure);

// Best-of-`repeats` wall time of `iterations` calls of `work`, in microseconds per call.
double microsecondsPerCall(const std::function<void()>& work, int iterations, int repeats = 5);

// Runs every registered figure (or only the one named `only`) `repeats` times and prints
// one summary line per figure with the medians of its runs, then a closing line;
// returns how many missed their target.
int runFigures(int repeats, const std::string& only = "");

}  // namespace bench
