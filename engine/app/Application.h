#pragma once
// The game's entry into the engine: subclass Application and hand it to the main
// loop, which calls it back.
//
//   initGLContextAttrs()              before the window exists: ask for colour,
//                                     depth and stencil bits (setGLContextAttrs)
//   applicationDidFinishLaunching()   the window (or headless frame), the Director's
//                                     view, audio and files are ready: build and run
//                                     the first scene; false quits with exit code 1
//   applicationDidEnterBackground()   the window was minimised or lost focus
//   applicationWillEnterForeground()  it came back
//
// By launch the Director's frame size is the frame in pixels and its design
// resolution is the same size (show-all), so a game that keeps the view it finds
// lays out in frame pixels; it may set another design resolution.
namespace engine {

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application being run (the latest constructed that is still alive).
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();
};

}  // namespace engine
