/*
 * Renders the voices into separate channel buffers, adds them up, and then finishes the mix in one
 * of two ways before interleaving it. A loop is folded back to its exact length and has its mean
 * removed. A one-shot goes through a DC blocker, loses its quiet tail if the recipe sets no
 * length, and is faded out last, so the fade falls on the final end.
 */
#include "tools/synth/Renderer.h"

#include "tools/synth/VoiceRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr double kEndFadeSeconds = 0.005;
constexpr double kSilenceDb = -70.0;  // a one-shot's tail below this, relative to its peak, is cut
constexpr double kDcBlockHz = 8.0;

using Channels = std::vector<std::vector<float>>;

// What rings past the end of a loop belongs to its start: that is where it sounds
// when the loop plays again. Removing the mean keeps the loop free of DC.
void wrapLoop(Channels& channels, std::size_t frames) {
    for (auto& ch : channels) {
        // Frames past the end are only read and those before it only written, so adding in place
        // is fine. With 100 frames, frame 205 lands on frame 5. `frames` must not be zero;
        // render() passes at least one.
        for (std::size_t i = frames; i < ch.size(); ++i) ch[i % frames] += ch[i];
        ch.resize(frames);
        double mean = 0.0;
        for (float s : ch) mean += s;
        mean /= double(frames);
        for (float& s : ch) s = float(s - mean);
    }
}

void blockDc(std::vector<float>& ch) {
    // Pole of a one-pole high-pass, about 0.99886 at 44.1 kHz. A constant input gives a zero
    // difference, so the output decays by this factor per sample.
    const double r = 1.0 - 2.0 * std::numbers::pi * kDcBlockHz / kSampleRate;
    double x1 = 0.0, y1 = 0.0;
    for (float& s : ch) {
        const double y = s - x1 + r * y1;
        x1 = s;
        y1 = y;
        s = float(y);
    }
}

void trimSilentTail(Channels& channels) {
    double peak = 0.0;
    for (const auto& ch : channels) {
        for (float s : ch) peak = std::max(peak, double(std::abs(s)));
    }
    const double floor = peak * std::pow(10.0, kSilenceDb / 20.0);
    // `keep` carries over between channels, so it ends at the last loud frame of whichever channel
    // rings longest, and the channels stay equally long. The threshold is about 0.000316 of the
    // shared peak. In pure silence nothing exceeds it and one frame remains.
    std::size_t keep = 1;
    for (const auto& ch : channels) {
        for (std::size_t i = ch.size(); i > keep; --i) {
            if (std::abs(ch[i - 1]) > floor) {
                keep = i;
                break;
            }
        }
    }
    for (auto& ch : channels) ch.resize(std::min(ch.size(), keep));
}

void fadeEnd(Channels& channels) {
    for (auto& ch : channels) {
        const std::size_t fade = std::min(ch.size(), std::size_t(kEndFadeSeconds * kSampleRate));
        // Counts back from the end: the last sample is multiplied by zero, and the gain rises
        // towards one further in. At 44.1 kHz this covers 220 samples, or the whole sound if it is
        // shorter.
        for (std::size_t k = 0; k < fade; ++k) ch[ch.size() - 1 - k] *= float(double(k) / double(fade));
    }
}

}  // namespace

Audio Renderer::render(const Recipe& recipe) {
    std::vector<VoiceRenderer> voices;
    double natural = 0.0;  // when the last voice has stopped ringing
    for (std::size_t v = 0; v < recipe.voices.size(); ++v) {
        voices.emplace_back(recipe, v);
        natural = std::max(natural, voices.back().endSeconds() + voices.back().tailSeconds());
    }
    const double length = recipe.lengthSeconds > 0.0 ? recipe.lengthSeconds : std::min(natural, kMaxSeconds);
    const auto lengthFrames = std::max<std::size_t>(1, std::size_t(std::lround(length * kSampleRate)));
    // A loop renders its tails too (at most two more lengths) and folds them back in.
    const double rendered = recipe.loop ? std::clamp(natural, length, 3.0 * length) : length;
    // Without voices or a set length both lengths are zero; the minimum of one frame still leaves
    // a buffer to work on.
    const auto frames = std::max(lengthFrames, std::size_t(std::ceil(rendered * kSampleRate)));

    Channels mix(std::size_t(recipe.channels), std::vector<float>(frames, 0.0f));
    for (std::size_t v = 0; v < voices.size(); ++v) {
        // A drone in a loop is asked for the loop length only, while other voices get the longer
        // buffer with room for tails.
        const bool drone = recipe.loop && recipe.voices[v].drone;
        const Channels part =
            drone ? voices[v].renderDrone(lengthFrames, recipe.channels) : voices[v].render(frames, recipe.channels);
        for (std::size_t c = 0; c < mix.size(); ++c) {
            for (std::size_t i = 0; i < part[c].size(); ++i) mix[c][i] += part[c][i];
        }
    }

    if (recipe.loop) {
        wrapLoop(mix, lengthFrames);
    } else {
        for (auto& ch : mix) blockDc(ch);
        if (recipe.lengthSeconds <= 0.0) trimSilentTail(mix);
        fadeEnd(mix);
    }

    Audio audio;
    audio.channels = recipe.channels;
    const std::size_t outFrames = mix[0].size();
    audio.samples.resize(outFrames * mix.size());
    for (std::size_t i = 0; i < outFrames; ++i) {
        // Interleaves by frame: in stereo, frame 3 goes to samples 6 and 7.
        for (std::size_t c = 0; c < mix.size(); ++c) audio.samples[i * mix.size() + c] = mix[c][i];
    }
    return audio;
}

}  // namespace synth
