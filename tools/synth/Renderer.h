#pragma once
// Turns a recipe into samples: mixes its voices, then either wraps the tails of a loop
// back to its start (so the loop repeats without a seam) or fits a one-shot sound to
// its length. The result is not yet normalised.
#include "tools/synth/Audio.h"
#include "tools/synth/Recipe.h"

namespace synth {

class Renderer {
public:
    static Audio render(const Recipe& recipe);
};

}  // namespace synth
