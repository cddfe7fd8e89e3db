#pragma once
// Plays one voice of a recipe: every note (each detuned copy with its own oscillator,
// envelope and filters), then the voice's echo, reverb, gain and pan.
#include "tools/synth/Recipe.h"

#include <cstddef>
#include <vector>

namespace synth {

class VoiceRenderer {
public:
    VoiceRenderer(const Recipe& recipe, std::size_t voiceIndex);

    double endSeconds() const;   // when the last note has died away
    double tailSeconds() const;  // how long echo and reverb ring after that

    // The voice as `channels` buffers of `frames` samples each; later notes are cut off.
    std::vector<std::vector<float>> render(std::size_t frames, int channels) const;

    // A drone as exactly one pass of a loop of `loopFrames`: it is played for two passes
    // and a bit, and the second pass's start is crossfaded with what follows it, so the
    // end runs into the start at an even level.
    std::vector<std::vector<float>> renderDrone(std::size_t loopFrames, int channels) const;

private:
    struct Note {
        double start = 0.0;  // seconds
        double hold = 0.0;   // seconds held before the release
        double hz = 0.0;
        double velocity = 1.0;
    };

    void schedule();
    std::vector<std::vector<float>> spatialise(const std::vector<float>& mono, int channels) const;
    void addNote(const Note& note, std::size_t noteIndex, std::vector<float>& out) const;
    void addCopy(const Note& note, std::uint64_t seed, double cents, std::vector<float>& out) const;

    const Recipe& recipe_;
    const Voice& voice_;
    std::size_t index_;
    std::vector<Note> notes_;
};

}  // namespace synth
