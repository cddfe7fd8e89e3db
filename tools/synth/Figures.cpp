/*
 * Measures a finished sound: its levels, the jump between its last and first frame, and the spread
 * of its energy over frequency. measure() reads the samples directly for the first two and takes
 * the spectrum from powerSpectrum(), which runs fft() over overlapping frames. line() and
 * bandsLine() only format what measure() stored.
 */
#include "tools/synth/Figures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <vector>

namespace synth {
namespace {

constexpr std::size_t kFftSize = 4096;
constexpr std::size_t kSeamNeighbours = 32;
constexpr double kQuietSeam = 1e-3;  // -60 dBFS

// Transforms in place. The size must be a power of two, as kFftSize is, because both the
// reordering and the doubling of len rely on it.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // j counts along with i but with its bits mirrored: for n = 8 it runs 4, 2, 6, 1 and so on.
    // Swapping only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The average power spectrum of the channels mixed down, over Hann-windowed frames.
std::vector<double> powerSpectrum(const Audio& audio) {
    std::vector<double> power(kFftSize / 2, 0.0);
    const std::size_t frames = audio.frames();
    std::vector<std::complex<double>> buffer(kFftSize);
    // Frames overlap by half, so what the window fades out at one frame's edge sits near the
    // middle of the next. Samples past the end count as zero.
    for (std::size_t start = 0; start < frames; start += kFftSize / 2) {
        for (std::size_t i = 0; i < kFftSize; ++i) {
            double s = 0.0;
            if (start + i < frames) {
                for (int c = 0; c < audio.channels; ++c) s += audio.sample(start + i, c);
            }
            const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / kFftSize);
            buffer[i] = s * window;
        }
        fft(buffer);
        // Unscaled sums serve here, since measure() only uses ratios of them.
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(buffer[k]);
    }
    return power;
}

}  // namespace

Figures Figures::measure(const Audio& audio) {
    Figures f;
    f.seconds = audio.seconds();
    f.channels = audio.channels;
    f.peakDb = toDb(audio.peak());
    const std::size_t frames = audio.frames();
    // Leaves the remaining figures at their defaults; the steps below would divide by zero or read
    // sample 0 of an empty sound.
    if (frames == 0) return f;

    double energy = 0.0;
    for (float s : audio.samples) energy += double(s) * s;
    f.rmsDb = toDb(std::sqrt(energy / double(audio.samples.size())));

    // A click at the seam is a step far larger than its neighbours; a quiet seam is no click.
    const std::size_t span = std::min<std::size_t>(kSeamNeighbours, frames / 4);
    double seam = 0.0, neighbours = 0.0;
    for (int c = 0; c < audio.channels; ++c) {
        double mean = 0.0;
        for (std::size_t i = 0; i < frames; ++i) mean += audio.sample(i, c);
        f.maxDc = std::max(f.maxDc, std::abs(mean / double(frames)));
        seam = std::max(seam, double(std::abs(audio.sample(0, c) - audio.sample(frames - 1, c))));
        // With k at most a quarter of the frames, frames - k - 1 cannot drop below 0.
        for (std::size_t k = 1; k <= span; ++k) {
            neighbours = std::max(neighbours, double(std::abs(audio.sample(k, c) - audio.sample(k - 1, c))));
            neighbours =
                std::max(neighbours, double(std::abs(audio.sample(frames - k, c) - audio.sample(frames - k - 1, c))));
        }
    }
    // A seam step of 0.2 among steps of at most 0.05 gives 4. The 1e-9 floor avoids dividing by
    // zero when the neighbours are flat.
    f.seamJump = seam < kQuietSeam ? 0.0 : seam / std::max(neighbours, 1e-9);

    const std::vector<double> power = powerSpectrum(audio);
    const double binHz = double(kSampleRate) / kFftSize;
    double total = 0.0, weighted = 0.0;
    std::array<double, 10> bands{};
    for (std::size_t k = 1; k < power.size(); ++k) {
        const double hz = double(k) * binHz;
        total += power[k];
        weighted += power[k] * hz;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            // Each band reaches from its centre over root 2 to its centre times root 2: 707 to
            // 1414 Hz for 1000.
            if (hz >= kBandCentres[b] / std::numbers::sqrt2 && hz < kBandCentres[b] * std::numbers::sqrt2) {
                bands[b] += power[k];
            }
        }
    }
    f.centroidHz = total > 0.0 ? weighted / total : 0.0;
    const double loudest = *std::max_element(bands.begin(), bands.end());
    // The root turns a power ratio into an amplitude ratio, the kind of value toDb() gets for peak
    // and rms too. The floor keeps silence from becoming 0 / 0.
    for (std::size_t b = 0; b < bands.size(); ++b) f.bandsDb[b] = toDb(std::sqrt(bands[b] / std::max(loudest, 1e-30)));
    return f;
}

std::string Figures::line() const {
    char text[200];
    std::snprintf(text, sizeof text, "%.3f s, %s, peak %.2f dBFS, rms %.1f dBFS, centroid %.0f Hz", seconds,
                  channels == 2 ? "stereo" : "mono", peakDb, rmsDb, centroidHz);
    return text;
}

std::string Figures::bandsLine() const {
    std::string out = "octave bands (dB below the loudest):";
    char text[32];
    for (std::size_t b = 0; b < bandsDb.size(); ++b) {
        std::snprintf(text, sizeof text, " %g:%.0f", kBandCentres[b], std::max(bandsDb[b], -99.0));
        out += text;
    }
    return out;
}

}  // namespace synth
