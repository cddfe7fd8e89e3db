#pragma once
// Numbers that stand in for listening: length, levels, where the energy sits in the
// spectrum, and for loops how smoothly the end runs into the start.
#include "tools/synth/Audio.h"

#include <array>
#include <string>

namespace synth {

struct Figures {
    static constexpr std::array<double, 10> kBandCentres = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

    double seconds = 0.0;
    int channels = 0;
    double peakDb = -200.0;
    double rmsDb = -200.0;
    double centroidHz = 0.0;           // the spectrum's centre of mass
    double maxDc = 0.0;                // the largest mean of a channel
    double seamJump = 0.0;             // the step from the last sample to the first, over the
                                       // largest step among the samples either side of it
    std::array<double, 10> bandsDb{};  // octave band levels relative to the loudest band

    static Figures measure(const Audio& audio);
    std::string line() const;       // one line for the build output
    std::string bandsLine() const;  // the octave bands, for a closer look
};

}  // namespace synth
