#pragma once
// Figures for screens: each screen built at 1080x1920 with its first frame, its
// pictures preloaded as the game preloads them, against the same pictures and texts
// built bare as sprites and labels on a layer. The note gives each screen's build
// time against the 5 ms budget and the heap allocations of its frames once it is
// shown and its entry has settled.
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
