#pragma once
// The SDL main loop that runs an Application, in a window or headless.
//
// Window: portrait by default. The frame keeps the size asked for (width x height, the
// one the game lays out in and picks its pictures for); the window opens at that size,
// or scaled down to fit a smaller screen, is resizable, goes fullscreen and back with
// F11 (or starts so), and always shows the whole frame centred between neutral bars
// (FrameFit), nothing drawn outside it. The
// left mouse button and touch-screen fingers are touches numbered as a phone does
// (the first one down is touch 0), Space is a finger on the frame centre while held
// (never touch 0) unless the game claims it as a key (its keyboard focus is on a
// button), Escape and Backspace are the device back key, and game controllers
// answer as in GamePads.h; a press always
// lasts at least one frame (TouchInput). Minimising or losing focus sends the application to the
// background, restoring brings it back. Frames follow vsync and the Director's
// animation interval; dt is measured and clamped to `longestFrame`. A frame that shows
// nothing new is neither drawn nor presented (Renderer.h); its input, updates, actions
// and timers run all the same.
//
// Without a display the window cannot open: one line says so and the run ends with
// kNoDisplayExitCode. Without a sound device one line says sound is off.
//
// Headless: no window and no audio device; a software renderer draws into an
// off-screen frame of the given size, every frame advances a fixed dt, and the loop
// ends after `frames` frames. Message boxes and web addresses become log lines. Only
// the frames somebody looks at are drawn (the screenshot, every `screenshotEvery`-th
// frame, the frames `captureFrame` asks for); every other frame runs its input,
// updates, actions and timers exactly as a drawn one, so what the game does and
// stores is the same bit for bit, drawn or not.
//
// Either way a screenshot, when asked for, is the last frame, written as PNG.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Size.h"
#include "engine/render/RendererChoice.h"

namespace engine {

class Application;
class Image;

struct MainLoopConfig {
    int width = 540;
    int height = 960;
    bool headless = false;
    // Frames to run; none: until quit (headless: kHeadlessFrames).
    std::optional<std::uint64_t> frames;
    // Seconds every frame advances; none: measured (headless: 1/60).
    std::optional<double> fixedDt;
    std::string screenshotPath;
    // Every this many frames (0: never) the frame is written to screenshotFolder as
    // frame-NNNNNN.png, NNNNNN its number (0 first): frames 0, N, 2N, ...
    std::uint64_t screenshotEvery = 0;
    std::string screenshotFolder;
    // A look of one's own (tests): frames for which captureFrame says true are drawn
    // and handed to onCapture once the frame is done.
    std::function<bool(std::uint64_t frame)> captureFrame;
    std::function<void(std::uint64_t frame, const Image& image)> onCapture;
    std::string title;          // of the window
    double longestFrame = 0.1;  // a stall (debugger, window drag) is not a leap in time
    // Called before each frame's step with the frame number (0 first), e.g. to inject
    // scripted touches.
    std::function<void(std::uint64_t frame)> beforeFrame;
    // The window's icon: a PNG asset name ("" for none; a missing one is said once).
    std::string iconPath;
    // The window's size to open at (one remembered from the last launch), within the
    // screen; none: the frame's.
    std::optional<Size> windowSize;
    // The window switched fullscreen or back, or was resized (its size when windowed).
    std::function<void(bool fullscreen, int width, int height)> onWindowChanged;
    bool fullscreen = false;                              // the window starts fullscreen (F11 toggles)
    RendererChoice renderer = RendererChoice::Automatic;  // of the window
    // Frames that show nothing new are neither drawn nor presented (off: every frame
    // drawn whole, as a benchmark's reference).
    bool skipUnchangedFrames = true;
    // Headless, every frame goes through the renderer as in a window (benchmarks).
    bool drawEveryFrame = false;
};

constexpr std::uint64_t kHeadlessFrames = 60;
// A window was asked for where there is no display to show it.
constexpr int kNoDisplayExitCode = 2;

// Runs `app` to the end; returns the process exit code (0 fine, 1 failure,
// kNoDisplayExitCode).
int runMainLoop(Application& app, const MainLoopConfig& config);

}  // namespace engine
