#pragma once
// What a sound recipe says, once read: the sound-wide settings and its voices.
// Times of notes are in beats (a beat lasts one second unless the recipe sets a
// tempo); times of envelopes, glides and sweeps are in seconds.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterKind { LowPass, HighPass, BandPass };

// A resonant biquad whose cut-off moves from `cutoff` to `cutoffEnd` over
// `sweepSeconds` after the note starts (exponentially, so the sweep sounds even).
struct FilterSpec {
    FilterKind kind = FilterKind::LowPass;
    double cutoff = 1000.0;
    double cutoffEnd = 1000.0;
    double sweepSeconds = 0.0;
    double q = 0.707;
};

struct Adsr {
    double attack = 0.002;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
};

struct DelaySpec {
    double seconds = 0.0;  // 0: no delay
    double feedback = 0.0;
    double mix = 0.0;
};

struct ReverbSpec {
    double mix = 0.0;  // 0: no reverb
    double decaySeconds = 1.0;
    double damp = 0.3;
};

// One note of a voice. hz 0 means the voice's own pitch.
struct NoteEvent {
    double startBeat = 0.0;
    double lengthBeats = 0.0;
    double hz = 0.0;
    double transpose = 0.0;  // semitones
    double velocity = 1.0;
};

// Notes at random times, drawn from the recipe's seed (claps, crowd whistles, tumbles).
struct Scatter {
    int count = 0;
    double fromBeat = 0.0;
    double toBeat = 0.0;
    double lowHz = 0.0;  // 0: the voice's own pitch
    double highHz = 0.0;
};

struct Voice {
    std::string name;
    Wave wave = Wave::Sine;
    double duty = 0.5;  // square waves only
    double pitchHz = 440.0;
    double transpose = 0.0;  // semitones added to every note (a layer an interval above)
    double glideFrom = 0.0;  // semitones from the note's pitch at its start...
    double glideTo = 0.0;    // ...and after glideSeconds
    double glideSeconds = 0.0;
    double vibratoRate = 0.0;
    double vibratoDepth = 0.0;  // semitones
    Adsr env;
    std::vector<FilterSpec> filters;  // in series
    double gain = 1.0;
    double pan = 0.0;  // -1 left .. 1 right, stereo sounds only
    int unison = 1;
    double unisonCents = 0.0;  // total spread of the detuned copies
    double flutterRate = 0.0;  // slow random loudness changes
    double flutterDepth = 0.0;
    double tremoloRate = 0.0;
    double tremoloDepth = 0.0;
    double drive = 0.0;        // soft saturation, 0 off
    double gate = 1.0;         // fraction of a note's length that it is held
    double holdSeconds = 0.0;  // held time of scattered notes and of the implicit note
    bool drone = false;        // sounds all through a loop, its seam crossfaded (wind, a whistle)
    DelaySpec delay;
    ReverbSpec reverb;
    std::vector<NoteEvent> notes;
    std::vector<Scatter> scatters;
};

struct Recipe {
    std::string name;
    double tempo = 60.0;         // beats per minute
    int meter = 4;               // beats per bar
    double lengthSeconds = 0.0;  // 0: as long as the notes and their tails
    bool loop = false;
    int channels = 1;
    std::uint64_t seed = 1;
    double peakDb = -1.5;
    std::vector<Voice> voices;

    double secondsPerBeat() const { return 60.0 / tempo; }
};

constexpr int kSampleRate = 44100;
constexpr double kMaxSeconds = 120.0;

}  // namespace synth
