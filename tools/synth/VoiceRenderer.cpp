/*
 * Turns one recipe voice into sample buffers, from a list of notes fixed at construction. Each
 * note is synthesised as one or more detuned copies, which are summed into a single mono buffer;
 * echo, reverb, gain and pan then work on that sum. A drone takes the same path for longer, and a
 * loop is cut out of the result. Random choices are seeded from the recipe seed, the voice index
 * and the note or scatter position, so rendering the same recipe again repeats them.
 */
#include "tools/synth/VoiceRenderer.h"

#include "tools/synth/Biquad.h"
#include "tools/synth/Echo.h"
#include "tools/synth/Envelope.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/Random.h"
#include "tools/synth/Reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr std::size_t kFilterUpdateFrames = 32;  // how often sweeping cut-offs are recomputed
constexpr double kDroneCrossfadeSeconds = 0.25;
constexpr double kDroneHoldSeconds = 3.0 * kMaxSeconds;  // longer than any render

// Slow random loudness: a new random target every 1/rate seconds, eased between.
class Flutter {
public:
    // A rate of zero or less gives a step of 0, which next() takes as no flutter.
    Flutter(double rate, double depth, std::uint64_t seed)
        : depth_(depth), random_(seed), stepFrames_(rate > 0 ? kSampleRate / rate : 0.0) {
        from_ = random_.uniform();
        to_ = random_.uniform();
    }

    double next() {
        if (depth_ <= 0.0 || stepFrames_ <= 0.0) return 1.0;
        if (position_ >= stepFrames_) {
            // Keeping the remainder holds the average rate when a step is not a whole number of
            // frames: with 2.5, targets change after 3 frames, then after 2.
            position_ -= stepFrames_;
            from_ = to_;
            to_ = random_.uniform();
        }
        const double x = position_ / stepFrames_;
        position_ += 1.0;
        const double eased = from_ + (to_ - from_) * (0.5 - 0.5 * std::cos(std::numbers::pi * x));
        return 1.0 - depth_ * eased;
    }

private:
    double depth_;
    Random random_;
    double stepFrames_;
    double position_ = 0.0;
    double from_ = 0.0;
    double to_ = 0.0;
};

// Sweeps by equal ratios, so the pitch of the cut-off moves evenly: 400 to 1600 Hz over 2 s passes
// 800 Hz at 1 s. Past the sweep time it stays at the end value, which also applies throughout when
// there is no sweep time.
double sweptCutoff(const FilterSpec& f, double t) {
    if (f.sweepSeconds <= 0.0 || f.cutoffEnd == f.cutoff) return f.cutoffEnd;
    const double x = std::min(t / f.sweepSeconds, 1.0);
    return f.cutoff * std::pow(f.cutoffEnd / f.cutoff, x);
}

}  // namespace

// Keeps references into the recipe, which must outlive the renderer. An index out of range throws
// from at().
VoiceRenderer::VoiceRenderer(const Recipe& recipe, std::size_t voiceIndex)
    : recipe_(recipe), voice_(recipe.voices.at(voiceIndex)), index_(voiceIndex) {
    schedule();
}

// The position of a note in notes_ goes into its seed in addNote(), so changing the order of these
// steps changes the sound of noisy or fluttering voices.
void VoiceRenderer::schedule() {
    const double spb = recipe_.secondsPerBeat();
    // Scattered notes and the implicit one are held as set, or else through attack and decay.
    const double shift = std::pow(2.0, voice_.transpose / 12.0);
    const double hold = voice_.holdSeconds > 0.0 ? voice_.holdSeconds : voice_.env.attack + voice_.env.decay;
    for (const NoteEvent& n : voice_.notes) {
        const double hz = (n.hz > 0.0 ? n.hz : voice_.pitchHz) * std::pow(2.0, n.transpose / 12.0) * shift;
        // The gate shortens the hold and leaves the start alone: 2 beats at 0.5 s with a gate of
        // 0.8 hold for 0.8 s.
        notes_.push_back(Note{n.startBeat * spb, n.lengthBeats * spb * voice_.gate, hz, n.velocity});
    }
    for (std::size_t s = 0; s < voice_.scatters.size(); ++s) {
        const Scatter& scatter = voice_.scatters[s];
        // Each scatter has its own random stream, so altering the count of one leaves the draws of
        // the others as they were.
        Random random(Random::mix(recipe_.seed, Random::mix(index_, 1000 + s)));
        for (int k = 0; k < scatter.count; ++k) {
            Note note;
            note.start = (scatter.fromBeat + (scatter.toBeat - scatter.fromBeat) * random.uniform()) * spb;
            // Drawn even when the pitch is fixed, which keeps the later draws in step. Between 200
            // and 800 Hz, a draw of 0.5 gives 400 Hz before the shift.
            const double u = random.uniform();
            note.hz = shift * (scatter.lowHz > 0.0 ? scatter.lowHz * std::pow(scatter.highHz / scatter.lowHz, u)
                                                   : voice_.pitchHz);
            note.velocity = 0.5 + 0.5 * random.uniform();
            note.hold = hold;
            notes_.push_back(note);
        }
    }
    // A drone is held through every pass it is rendered for.
    if (voice_.drone) notes_.push_back(Note{0.0, kDroneHoldSeconds, voice_.pitchHz * shift, 1.0});
    // A voice without notes plays its own pitch once, from the start.
    if (notes_.empty()) notes_.push_back(Note{0.0, hold, voice_.pitchHz * shift, 1.0});
}

double VoiceRenderer::endSeconds() const {
    if (voice_.drone) return 0.0;  // it lasts exactly the loop
    double end = 0.0;
    // Takes the maximum because a long early note can outlast one that starts later.
    for (const Note& n : notes_) end = std::max(end, n.start + Envelope(voice_.env, n.hold).endSeconds());
    return end;
}

double VoiceRenderer::tailSeconds() const {
    if (voice_.drone) return 0.0;
    // The reverb is fed by the echo's output, so the two tails add up.
    return Echo(voice_.delay).tailSeconds() + Reverb(voice_.reverb).tailSeconds();
}

std::vector<std::vector<float>> VoiceRenderer::render(std::size_t frames, int channels) const {
    std::vector<float> mono(frames, 0.0f);
    for (std::size_t i = 0; i < notes_.size(); ++i) addNote(notes_[i], i, mono);
    return spatialise(mono, channels);
}

std::vector<std::vector<float>> VoiceRenderer::renderDrone(std::size_t loopFrames, int channels) const {
    const std::size_t fade = std::min(loopFrames / 4, std::size_t(kDroneCrossfadeSeconds * kSampleRate));
    // The extra frames supply what follows the second pass. The first pass is thrown away, which
    // keeps the start of the attack and the build-up of echo and reverb out of the loop.
    std::vector<std::vector<float>> played = render(2 * loopFrames + fade, channels);
    std::vector<std::vector<float>> out(std::size_t(channels), std::vector<float>(loopFrames, 0.0f));
    for (std::size_t c = 0; c < out.size(); ++c) {
        const std::vector<float>& in = played[c];
        for (std::size_t j = 0; j < loopFrames; ++j) out[c][j] = in[loopFrames + j];
        // Equal power, as the two passes are unrelated noise: out[0] is in[2L], which
        // follows out[L - 1] = in[2L - 1] without a step.
        for (std::size_t j = 0; j < fade; ++j) {
            const double x = std::numbers::pi / 2.0 * double(j) / double(fade);
            out[c][j] = float(in[loopFrames + j] * std::sin(x) + in[2 * loopFrames + j] * std::cos(x));
        }
    }
    return out;
}

std::vector<std::vector<float>> VoiceRenderer::spatialise(const std::vector<float>& dry, int channels) const {
    std::vector<float> mono = dry;
    Echo(voice_.delay).apply(mono);
    std::vector<std::vector<float>> out(std::size_t(channels), mono);
    if (voice_.reverb.mix > 0.0) {
        const auto wet = Reverb(voice_.reverb).wet(mono, channels);
        for (int c = 0; c < channels; ++c) {
            for (std::size_t i = 0; i < mono.size(); ++i) out[std::size_t(c)][i] += wet[std::size_t(c)][i];
        }
    }
    // Equal-power pan, unity in the middle.
    const double angle = (voice_.pan + 1.0) * std::numbers::pi / 4.0;
    for (int c = 0; c < channels; ++c) {
        double g = voice_.gain;
        // Pan -1 to 1 maps to an angle of 0 to a quarter turn. In the middle both sides get a
        // factor of 1; at -1 the left gets about 1.41 and the right 0. Other channel counts ignore
        // pan.
        if (channels == 2) g *= std::numbers::sqrt2 * (c == 0 ? std::cos(angle) : std::sin(angle));
        for (float& s : out[std::size_t(c)]) s = float(s * g);
    }
    return out;
}

void VoiceRenderer::addNote(const Note& note, std::size_t noteIndex, std::vector<float>& out) const {
    const int copies = voice_.unison;
    for (int u = 0; u < copies; ++u) {
        // Spreads the copies evenly about the note: three copies over 20 cents sit at -10, 0 and
        // 10. A single copy stays in tune and avoids dividing by zero.
        const double cents = copies > 1 ? voice_.unisonCents * (double(u) / (copies - 1) - 0.5) : 0.0;
        const std::uint64_t seed =
            Random::mix(recipe_.seed, Random::mix(index_, Random::mix(noteIndex, std::uint64_t(u))));
        Note copy = note;
        copy.velocity /= std::sqrt(double(copies));  // copies are unrelated, so their powers add
        addCopy(copy, seed, cents, out);
    }
}

void VoiceRenderer::addCopy(const Note& note, std::uint64_t seed, double cents, std::vector<float>& out) const {
    const auto first = std::size_t(std::max(0L, std::lround(note.start * kSampleRate)));
    // Also keeps the unsigned subtraction below from wrapping round.
    if (first >= out.size()) return;
    const Envelope envelope(voice_.env, note.hold);
    const std::size_t count =
        std::min(out.size() - first, std::size_t(std::ceil(envelope.endSeconds() * kSampleRate)) + 1);

    const double ratio = std::pow(2.0, cents / 1200.0);  // a detuned copy moves its filters too
    Oscillator oscillator(voice_.wave, voice_.duty, seed);
    Flutter flutter(voice_.flutterRate, voice_.flutterDepth, Random::mix(seed, 7));
    std::vector<Biquad> filters(voice_.filters.size());
    const bool bends = voice_.glideFrom != 0.0 || voice_.glideTo != 0.0 || voice_.vibratoDepth > 0.0;

    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kSampleRate;
        // True at frame 0, so the filters are set before they process anything.
        if (i % kFilterUpdateFrames == 0) {
            for (std::size_t f = 0; f < filters.size(); ++f) {
                const FilterSpec& filter = voice_.filters[f];
                filters[f].set(filter.kind, sweptCutoff(filter, t) * ratio, filter.q);
            }
        }
        double hz = note.hz * ratio;
        if (bends) {
            // Without a glide time, or once it is over, the end offset stays for the rest of the
            // note. From -12 to 0 over 0.1 s, the offset at 0.05 s is -6 semitones.
            double semitones = voice_.glideTo;
            if (voice_.glideSeconds > 0.0 && t < voice_.glideSeconds) {
                semitones = voice_.glideFrom + (voice_.glideTo - voice_.glideFrom) * (t / voice_.glideSeconds);
            }
            semitones += voice_.vibratoDepth * std::sin(2.0 * std::numbers::pi * voice_.vibratoRate * t);
            hz *= std::pow(2.0, semitones / 12.0);
        }
        double y = oscillator.next(hz);
        for (Biquad& f : filters) y = f.process(y);
        // The flutter counts its own calls, so it must be called exactly once per frame.
        double gain = envelope.level(t) * note.velocity * flutter.next();
        if (voice_.tremoloDepth > 0.0) {
            gain *= 1.0 - voice_.tremoloDepth * (0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * voice_.tremoloRate * t));
        }
        // The gain comes before the drive, so louder notes saturate more. The output stays within
        // 1/drive: at a drive of 2, an input of 1 becomes about 0.48, while 0.05 barely changes.
        y *= gain;
        // Saturation that leaves quiet passages at their level and rounds the loud ones.
        if (voice_.drive > 0.0) y = std::tanh(voice_.drive * y) / voice_.drive;
        out[first + i] += float(y);
    }
}

}  // namespace synth
