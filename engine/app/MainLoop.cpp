#include "engine/app/MainLoop.h"

#include "engine/app/Application.h"
#include "engine/app/FrameCapture.h"
#include "engine/app/FrameDriver.h"
#include "engine/app/GamePads.h"
#include "engine/app/Platform.h"
#include "engine/app/TouchInput.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Log.h"
#include "engine/core/QuietStderr.h"
#include "engine/files/FileUtils.h"
#include "engine/files/KeyValueStore.h"
#include "engine/render/FrameFit.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

namespace engine {
namespace {

constexpr TouchInput::Pointer kMouse{TouchInput::Source::Mouse};
constexpr TouchInput::Pointer kSpace{TouchInput::Source::Space};
// A pad's A button is a second Space: a tap anywhere of its own.
constexpr TouchInput::Pointer kPadA{TouchInput::Source::Space, 1};

KeyCode keyCodeFor(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_MENU: return KeyCode::Menu;
        case SDLK_PAUSE: return KeyCode::Pause;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    return KeyCode::Unknown;
}

class Loop {
public:
    Loop(Application& app, const MainLoopConfig& config) : app_(app), config_(config) {}
    // Cleaning up here covers the early returns of run() too, so shutDown has to cope with a start
    // that got only part of the way.
    ~Loop() { shutDown(); }

    int run() {
        if (!start()) return noDisplay_ ? kNoDisplayExitCode : 1;
        if (!app_.applicationDidFinishLaunching()) {
            logError("The application did not finish launching; quitting");
            return 1;
        }
        frames();
        return writeScreenshot() ? 0 : 1;
    }

private:
    bool start() {
        Platform::clearQuitRequest();
        Platform::setHeadless(config_.headless);
        app_.initGLContextAttrs();
        if (config_.headless ? !startHeadless() : !startWindow()) return false;

        // A frame that shows nothing new is not drawn again (Renderer.h).
        renderer_->setSkipsUnchangedFrames(config_.skipUnchangedFrames);
        capture_ = std::make_unique<FrameCapture>(*renderer_);
        Director* director = Director::getInstance();
        director->setCanvas(capture_.get());
        updateFrameSize();
        // The view exists before launch, so a game that keeps the view it finds lays
        // out in frame pixels.
        const Size frame = director->getFrameSize();
        director->setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::ShowAll);
        AudioEngine::setInstance(createAudioEngine(!config_.headless));
        return true;
    }

    // Headless needs no SDL subsystem: the software renderer draws into memory.
    bool startHeadless() {
        renderer_ = Renderer::createHeadless(config_.width, config_.height);
        return renderer_ != nullptr;
    }

    bool startWindow() {
        if (!startVideo()) return false;
        pads_.start();
        const GLContextAttrs& attrs = Application::getGLContextAttrs();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
        const Size size = windowSize();
        const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE |
                             (config_.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        const auto open = [&](Uint32 extra) {
            return SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    static_cast<int>(size.width), static_cast<int>(size.height), flags | extra);
        };
        // An OpenGL window from the start where an OpenGL renderer may be tried: SDL would
        // otherwise make the window again for it, under a new id. A display without
        // OpenGL gets a plain one.
        if (config_.renderer != RendererChoice::Software) window_ = open(SDL_WINDOW_OPENGL);
        if (!window_) window_ = open(0);
        if (!window_) {
            logError("Cannot open a window (%s); --headless runs without one", SDL_GetError());
            return false;
        }
        setWindowIcon();
        renderer_ = Renderer::createForWindow(window_, true, config_.renderer);
        if (!renderer_) return false;
        renderer_->showFrameOfSize(config_.width, config_.height);
        Platform::setWindow(window_);
        return true;
    }

    // SDL falls back to its off-screen driver when there is no display; that is no
    // window a player can see, unless somebody asked for it by name (tests do).
    bool startVideo() {
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        {
            const QuietStderr quiet;  // the display libraries' own complaints
            sdlStarted_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        }
        const char* driver = sdlStarted_ ? SDL_GetCurrentVideoDriver() : nullptr;
        const bool offscreenOnly = driver &&
                                   (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
                                   !(asked && *asked);
        if (sdlStarted_ && !offscreenOnly) return true;
        logError("No display to show a window on (%s); --headless runs the game without one",
                 sdlStarted_ ? "DISPLAY and WAYLAND_DISPLAY name none" : SDL_GetError());
        noDisplay_ = true;
        return false;
    }

    // The frame's size, scaled down to fit a smaller screen's usable area.
    Size windowSize() const {
        const Size frame = config_.windowSize
                               ? *config_.windowSize
                               : Size(static_cast<float>(config_.width), static_cast<float>(config_.height));
        SDL_Rect usable{};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return frame;
        return startingWindowSize(frame, Size(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    }

    void toggleFullscreen() {
        const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            log("Cannot switch fullscreen %s: %s", fullscreen ? "off" : "on", SDL_GetError());
        }
        reportWindow();
    }

    // The window's state to whoever keeps it between launches.
    void reportWindow() {
        if (!config_.onWindowChanged || !window_) return;
        const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        int width = 0, height = 0;
        if (!fullscreen) SDL_GetWindowSize(window_, &width, &height);
        config_.onWindowChanged(fullscreen, width, height);
    }

    void setWindowIcon() {
        // The icon is optional: no name, a missing file or a failed surface leaves the window
        // without one and the run goes on.
        if (config_.iconPath.empty()) return;
        const std::string path = FileUtils::getInstance().fullPathForFilename(config_.iconPath);
        const Image icon = path.empty() ? Image() : Image::loadFromFile(path);
        if (icon.isEmpty()) {
            log("The window has no icon: %s is missing", config_.iconPath.c_str());
            return;
        }
        // The surface borrows the icon's pixels and does not copy them, so the icon must outlive
        // it. A row is width * 4 bytes, four 8-bit channels a pixel: 256 bytes for an icon 64
        // wide.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.getData()), icon.getWidth(), icon.getHeight(),
                                               32, icon.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
        SDL_FreeSurface(surface);
    }

    void updateFrameSize() {
        Director::getInstance()->setFrameSize(Size(static_cast<float>(renderer_->getFramePixelsWide()),
                                                   static_cast<float>(renderer_->getFramePixelsHigh())));
    }

    void frames() {
        frameLimit_ = config_.frames ? *config_.frames : (config_.headless ? kHeadlessFrames : 0);
        // 0: measure every frame.
        fixedDt_ = config_.fixedDt ? *config_.fixedDt : (config_.headless ? 1.0 / 60 : 0.0);
        driveFrames([this] { return frame(); }, !config_.headless);
    }

    // One frame: the frame's input, updates and drawing, and its clock. The desktop's
    // loop and the browser's animation frames both run this.
    FrameOutcome frame() {
        Director* director = Director::getInstance();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 now = SDL_GetPerformanceCounter();
        // The first frame, and the first after the background, lasts one interval.
        const double measured = lastFrameStart_ ? static_cast<double>(now - lastFrameStart_) / ticksPerSecond
                                                : director->getAnimationInterval();
        lastFrameStart_ = now;
        if (frameLimit_ != 0 && framesRun_ >= frameLimit_) return FrameOutcome::Over;
        if (!config_.headless) pollEvents();
        if (Platform::quitRequested()) return FrameOutcome::Over;
        if (!config_.headless && !director->isAnimating()) {
            // In the background: no frames until the player comes back.
            lastFrameStart_ = 0;
            return FrameOutcome::Idle;
        }
        const std::uint64_t frame = framesRun_;
        if (config_.beforeFrame) config_.beforeFrame(frame);
        const double dt = fixedDt_ > 0 ? fixedDt_ : std::clamp(measured, 0.0, config_.longestFrame);
        const bool lastFrame = frame + 1 == frameLimit_;
        const bool periodic = config_.screenshotEvery > 0 && frame % config_.screenshotEvery == 0;
        const bool wanted = config_.captureFrame && config_.captureFrame(frame);
        const bool keep = (lastFrame && !config_.screenshotPath.empty()) || periodic || wanted;
        if (keep) capture_->captureNextFrame();
        // A window is always looked at; headless, a frame nobody keeps is not drawn.
        director->setCanvas(!config_.headless || keep || config_.drawEveryFrame ? capture_.get() : nullptr);
        director->step(static_cast<float>(dt));
        touches_.frameDone();
        if (keep) lastKept_ = frame;
        if (periodic) writeFrame(frame);
        if (wanted && config_.onCapture) config_.onCapture(frame, capture_->image());
        ++framesRun_;
        return FrameOutcome::Ran;
    }

    // One frame of the series asked for with screenshotEvery.
    void writeFrame(std::uint64_t frame) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
        const std::string path = (std::filesystem::path(config_.screenshotFolder) / name).string();
        if (capture_->hasImage() && capture_->image().savePng(path)) return;
        if (!seriesFailed_) logError("The frame %s could not be written; the run will end as failed", path.c_str());
        seriesFailed_ = true;
    }

    bool writeScreenshot() {
        if (config_.screenshotPath.empty()) return !seriesFailed_;
        Director* director = Director::getInstance();
        const bool lastFrameKept = lastKept_ && framesRun_ > 0 && *lastKept_ + 1 == framesRun_;
        if (!lastFrameKept && director->isAnimating()) {
            // Quit before the last planned frame (or no frame count): draw one more.
            capture_->captureNextFrame();
            director->setCanvas(capture_.get());
            director->step(0);
        }
        if (!capture_->hasImage()) {
            logError("No frame was drawn; the screenshot %s is not written", config_.screenshotPath.c_str());
            return false;
        }
        const std::string path = std::filesystem::absolute(config_.screenshotPath).string();
        return capture_->image().savePng(path) && !seriesFailed_;
    }

    // --- Input and window events -----------------------------------------------

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
    }

    // Second half of the way from the window to the game: frame pixels to the points of the
    // Director's design resolution.
    Vec2 pointsAtPixel(float x, float y) const {
        return Director::getInstance()->convertFramePixelToPoints(Vec2{x, y});
    }

    // A point of the window to points: through the frame's fit in the window.
    Vec2 pointsAtWindow(float x, float y) const {
        const Vec2 pixel = renderer_->frameFromWindow(Vec2{x, y});
        return pointsAtPixel(pixel.x, pixel.y);
    }

    // Worked out afresh at each call from the Director's frame size and conversion, so it follows
    // a change of design resolution by the game.
    Vec2 centre() const {
        const Size frame = Director::getInstance()->getFrameSize();
        return pointsAtPixel(frame.width / 2, frame.height / 2);
    }

    EventDispatcher& input() const { return *Director::getInstance()->getEventDispatcher(); }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: Platform::requestQuit(); break;
            case SDL_WINDOWEVENT: handleWindow(event.window); break;
            case SDL_APP_DIDENTERBACKGROUND: enterBackground(); break;
            case SDL_APP_WILLENTERFOREGROUND: enterForeground(); break;
            // The touch screen's own mouse events are left out: its fingers come as fingers.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    touches_.press(kMouse, pointsAtWindow(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    touches_.move(kMouse, pointsAtWindow(event.motion.x, event.motion.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                    touches_.release(kMouse, pointsAtWindow(event.button.x, event.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: handleFinger(event.tfinger); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: handleKey(event.key); break;
            default: pads_.handle(event); break;
        }
    }

    void handleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_FOCUS_LOST: enterBackground(); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_FOCUS_GAINED: enterForeground(); break;
            // What the window shows may be gone: the next frame is drawn and shown whole.
            case SDL_WINDOWEVENT_EXPOSED: renderer_->invalidate(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                renderer_->invalidate();
                reportWindow();
                break;
            default: break;
        }
    }

    void handleFinger(const SDL_TouchFingerEvent& event) {
        // Fingers come as shares of the window.
        int windowW = 0, windowH = 0;
        // The shares are scaled by the window's size in window units, the same units mouse events
        // use, so both go through pointsAtWindow: 0.5 across a window 540 wide is 270.
        SDL_GetWindowSize(window_, &windowW, &windowH);
        const Vec2 at = pointsAtWindow(event.x * static_cast<float>(windowW), event.y * static_cast<float>(windowH));
        // The finger's id is part of the pointer, which keeps several fingers apart from press to
        // release.
        const TouchInput::Pointer finger{TouchInput::Source::Finger, event.fingerId};
        if (event.type == SDL_FINGERDOWN) {
            touches_.press(finger, at);
        } else if (event.type == SDL_FINGERMOTION) {
            touches_.move(finger, at);
        } else {
            touches_.release(finger, at);
        }
    }

    void handleKey(const SDL_KeyboardEvent& event) {
        const bool pressed = event.type == SDL_KEYDOWN;
        if (event.repeat) return;
        if (event.keysym.sym == SDLK_SPACE) {
            tapOrKey(kSpace, pressed, spaceIsKey_);
            return;
        }
        if (event.keysym.sym == SDLK_F11) {
            if (pressed) toggleFullscreen();  // the window's business, not the game's
            return;
        }
        const KeyCode key = keyCodeFor(event.keysym.sym);
        if (key != KeyCode::Unknown) injectKey(key, pressed);
    }

    // Space and a pad's A: the game's Space key while it claims it (its keyboard focus
    // is on a button), else a finger on the frame centre while held. A release goes
    // the way its press went.
    void tapOrKey(TouchInput::Pointer pointer, bool pressed, bool& asKey) {
        if (pressed) asKey = input().claimsKey(KeyCode::Space);
        if (asKey) {
            if (pressed) {
                input().injectKeyPressed(KeyCode::Space);
            } else {
                input().injectKeyReleased(KeyCode::Space);
            }
        } else if (pressed) {
            touches_.press(pointer, centre());
        } else {
            touches_.release(pointer, centre());
        }
    }

    void injectKey(KeyCode key, bool pressed) {
        if (pressed) {
            input().injectKeyPressed(key);
        } else {
            input().injectKeyReleased(key);
        }
    }

    void enterBackground() {
        if (inBackground_) return;
        inBackground_ = true;
        // A finger held when the window goes away is lifted, as on a phone.
        touches_.cancelAll(centre());
        app_.applicationDidEnterBackground();
    }

    void enterForeground() {
        // A window also gains focus when it first opens; without this check the application would
        // be told it came back before it had ever left.
        if (!inBackground_) return;
        inBackground_ = false;
        app_.applicationWillEnterForeground();
    }

    void shutDown() {
        Director* director = Director::getInstance();
        director->end();
        director->setCanvas(nullptr);
        AudioEngine::setInstance(nullptr);
        KeyValueStore::closeInstance();
        TextureCache::getInstance().removeAllTextures();
        capture_.reset();
        renderer_.reset();
        Platform::setWindow(nullptr);
        pads_.closeAll();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (sdlStarted_) SDL_Quit();
        sdlStarted_ = false;
    }

    Application& app_;
    const MainLoopConfig& config_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<FrameCapture> capture_;
    bool sdlStarted_ = false;
    bool noDisplay_ = false;
    bool inBackground_ = false;
    std::uint64_t framesRun_ = 0;
    std::uint64_t frameLimit_ = 0;           // 0: until quit
    double fixedDt_ = 0;                     // 0: measured
    Uint64 lastFrameStart_ = 0;              // 0: no frame before this one
    std::optional<std::uint64_t> lastKept_;  // the newest frame drawn into an image
    bool seriesFailed_ = false;              // a frame of screenshotEvery was not written
    TouchInput touches_;
    bool spaceIsKey_ = false;  // the Space held went to the game as a key
    bool padAIsKey_ = false;
    GamePads pads_{{[this](KeyCode key, bool pressed) { injectKey(key, pressed); },
                    [this](bool pressed) { tapOrKey(kPadA, pressed, padAIsKey_); }}};
};

}  // namespace

// The loop is a local, so its shutdown is complete before the caller gets the exit code, while the
// application is still alive.
int runMainLoop(Application& app, const MainLoopConfig& config) {
    Loop loop(app, config);
    return loop.run();
}

}  // namespace engine
