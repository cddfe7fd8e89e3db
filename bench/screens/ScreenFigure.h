#pragma once
// Figures for screens: each screen built at 1080x1920 with its first frame, its
// pictures preloaded as the game preloads them; the figure is the slowest screen
// against the 5 ms budget of building one. The note gives the build of all of them
// beside the same pictures and texts built bare as sprites and labels on a layer, and
// the heap allocations of each screen's frames once it is shown and has settled.
#include <functional>
#include <string>
#include <vector>

#include "bench/figure.h"
#include "engine/core/Node.h"

namespace bench {

// One screen: how the game builds and shows it, and the same pictures and texts bare.
struct ScreenCase {
    const char* name;
    std::function<engine::Node*()> build;
    std::vector<const char*> pictures;
    std::vector<const char*> texts;
};

// `what` names the screens in the note ("tutorial screens").
FigureResult measureScreens(const std::string& what, const std::vector<ScreenCase>& screens);

}  // namespace bench
