#include "engine/core/Singletons.h"

#include <algorithm>
#include <vector>

namespace engine::singletons {
namespace {

std::vector<Reset>& registered() {
    static std::vector<Reset> resets;
    return resets;
}

}  // namespace

void registerReset(Reset reset) {
    auto& resets = registered();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void resetAll() {
    // A reset may bring another manager into being again (a director asked for by a
    // reset); walking a copy keeps the walk safe, and a reset stays registered.
    const std::vector<Reset> resets = registered();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine::singletons
