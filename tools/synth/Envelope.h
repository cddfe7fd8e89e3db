#pragma once
// The loudness of one note over time: attack, decay to the sustain level while held,
// release after. Decay and release fall exponentially, reaching their target exactly
// at the end of their time so a note ends on silence.
#include "tools/synth/Recipe.h"

namespace synth {

class Envelope {
public:
    Envelope(const Adsr& adsr, double holdSeconds);

    double level(double t) const;  // t in seconds from the note's start
    double endSeconds() const;     // from then on the level is 0

private:
    double held(double t) const;  // the level while the note is still held

    Adsr adsr_;
    double hold_;
    double releaseFrom_;
};

}  // namespace synth
