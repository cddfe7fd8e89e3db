#pragma once
// The window as the player left it, kept between launches in the data folder beside
// the sound settings ("windowSettings.json": {"fullscreen": false, "width": 540,
// "height": 960}): the next launch opens fullscreen, or at the window's size (within
// the screen). --fullscreen still starts fullscreen. A damaged or odd file is said in
// one line and the window opens as it would without one. The file is written when the
// player switches fullscreen and when the game ends.
#include <optional>
#include <string>

#include "engine/app/MainLoop.h"

namespace desktop {

struct WindowState {
    bool fullscreen = false;
    int width = 0;  // the windowed size, 0 when none is known
    int height = 0;
};

// The state a windowSettings.json text holds; none when it holds none (said in `problem`).
std::optional<WindowState> parseWindowState(const std::string& text, std::string& problem);
std::string windowStateText(const WindowState& state);

class WindowMemory {
public:
    explicit WindowMemory(const std::string& dataFolder);

    // Opens the window as it was left, and keeps up with it.
    void applyTo(engine::MainLoopConfig& config);
    void save() const;

    const std::optional<WindowState>& remembered() const { return state_; }

private:
    std::string path_;
    std::optional<WindowState> state_;
};

}  // namespace desktop
