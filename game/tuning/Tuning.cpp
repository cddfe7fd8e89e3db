/*
 * Holds the process's one set of tuning values, created with the defaults on first use and
 * replaced whole by setTuning().
 */
#include "game/tuning/Tuning.h"

#include "engine/core/Singletons.h"

namespace game_tuning {
namespace {

Tuning& inForce() {
    static Tuning values;
    return values;
}

void resetForTests() { inForce() = Tuning{}; }

}  // namespace

const Tuning& tuning() { return inForce(); }

void setTuning(const Tuning& values) {
    // Lets a singleton reset bring the defaults back after this change.
    engine::singletons::registerReset(&resetForTests);
    inForce() = values;
}

}  // namespace game_tuning
