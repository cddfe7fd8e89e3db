// Built only by the test Floors.AnUpwardIncludeDoesNotCompile, which expects it to
// fail: the engine's core floor includes a header of the game, a floor above it.
#include "game/core/Game.h"
