// The window as the player left it, kept between launches: fullscreen or the windowed
// size, read back at the next launch; a damaged file changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/MainLoop.h"
#include "hosts/desktop/WindowMemory.h"
#include "tests/fixtures/TempDir.h"

namespace {

using desktop::parseWindowState;
using desktop::WindowMemory;

// Checks how the state of the window travels from one launch to the next through a small JSON
// file. parseWindowState is tried on single texts first; then WindowMemory objects in turn share
// one data folder, each standing for a launch. A launch calls applyTo to fill the config, and from
// then on reports changes through the config's onWindowChanged.
TEST(WindowMemory, ReadsWhatItWroteAndShrugsOffOddFiles) {
    const struct {
        const char* text;
        bool known;
        bool fullscreen;
        int width, height;
    } cases[] = {
        {R"({"fullscreen":true,"width":720,"height":1280})", true, true, 720, 1280},
        {R"({"fullscreen":false,"width":600,"height":1000})", true, false, 600, 1000},
        {R"({"fullscreen":true})", true, true, 0, 0},
        {R"({"fullscreen":false,"width":5,"height":100000})", true, false, 0, 0},  // no size a window had
        {R"({"width":"wide"})", true, false, 0, 0},
        {"[1, 2]", false, false, 0, 0},
        {"{not json", false, false, 0, 0},
    };
    // Any JSON object gives a state, with a missing, mistyped or impossible field left at false or
    // 0; an array or broken text gives none at all.
    for (const auto& c : cases) {
        std::string problem;
        const auto state = parseWindowState(c.text, problem);
        ASSERT_EQ(state.has_value(), c.known) << c.text;
        // Nothing to compare when no state was expected; reading it would be undefined.
        if (!state) continue;
        EXPECT_EQ(state->fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(state->width, c.width) << c.text;
        EXPECT_EQ(state->height, c.height) << c.text;
    }
}

TEST(WindowMemory, TheNextLaunchOpensAsTheWindowWasLeft) {
    testing_support::TempDir data;
    {
        WindowMemory first(data.path());
        engine::MainLoopConfig config;
        first.applyTo(config);
        EXPECT_FALSE(config.fullscreen);
        EXPECT_FALSE(config.windowSize.has_value());
        // Called by hand as the main loop would. The zeros that come with fullscreen must not
        // replace 610x1090, which the second launch expects to find again.
        config.onWindowChanged(false, 610, 1090);  // resized
        config.onWindowChanged(true, 0, 0);        // F11: written at once
    }
    {
        // The first launch never called save(), so what is read here was written by the change to
        // fullscreen.
        WindowMemory second(data.path());
        engine::MainLoopConfig config;
        second.applyTo(config);
        EXPECT_TRUE(config.fullscreen);
        ASSERT_TRUE(config.windowSize.has_value());
        EXPECT_EQ(config.windowSize->width, 610);
        EXPECT_EQ(config.windowSize->height, 1090);
        config.onWindowChanged(false, 610, 1090);  // back to the window
        second.save();                             // the game ends
    }
    // Sees the window mode that the second launch left behind through save().
    WindowMemory third(data.path());
    engine::MainLoopConfig config;
    third.applyTo(config);
    EXPECT_FALSE(config.fullscreen);

    // Overwrites the good file, so the defaults below can only come from ignoring the damage.
    data.write("windowSettings.json", "\x01garbage");
    WindowMemory damaged(data.path());
    engine::MainLoopConfig plain;
    damaged.applyTo(plain);
    EXPECT_FALSE(plain.fullscreen);
    EXPECT_FALSE(plain.windowSize.has_value());
}

}  // namespace
