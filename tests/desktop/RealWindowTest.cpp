// The game in a real window under an X server, played with the real mouse: xdotool
// moves the pointer and clicks through the X server (XTEST), SDL hears it as a
// player's click. The loop runs at a fixed step, so the game's own objects tell when
// to click. Also the windowed frames at 1080 x 1920 of the pictures that headless
// frames once drew cut (kept in build/test-screenshots/). Skipped without a display
// or without xdotool.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/app/MainLoop.h"
#include "engine/app/Platform.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameScene.h"
#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/GameplayStatusField.h"
#include "game/hud/HudLayer.h"
#include "game/sound/SoundDirector.h"
#include "game/themes/ThemeTypes.h"
#include "game/track/Javelin.h"
#include "game/track/Track.h"
#include "game/track/TrackPart.h"
#include "tests/fixtures/TempDir.h"

namespace {

constexpr const char* kTitle = "halvern-real-mouse-test";

bool haveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";
        if (!haveXdotool()) GTEST_SKIP() << "xdotool is not installed";
        if (!std::filesystem::exists(std::string(HALVERN_RES_DIR) + "/HD")) GTEST_SKIP() << "assets not built";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        engine::Director::resetForTests();
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(HALVERN_RES_DIR);
        files.setWritablePath(data.path());
        Progress::getInstance().setFlag(Progress::Flag::TUTORIAL_COMPLETED, true);
    }
    void TearDown() override {
        engine::Director::resetForTests();
        engine::FileUtils::getInstance().setWritablePath("");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // Runs the game in a window of the given size at a fixed step; `watch` is asked
    // before every frame and ends the run by returning false.
    int play(int width, int height, const std::function<bool(GameScene*)>& watch, const std::string& shot = "") {
        engine::MainLoopConfig config;
        config.width = width;
        config.height = height;
        config.title = kTitle;
        config.fixedDt = 1.0 / 60;
        config.frames = 60 * 120;
        config.screenshotPath = shot;
        config.beforeFrame = [&watch](std::uint64_t) {
            if (!watch(GameScene::running())) engine::Platform::requestQuit();
        };
        return engine::runMainLoop(app, config);
    }

    // A press and a release at (x, y) of the window, sent together (a 0 ms click), and
    // waits until SDL has both in its queue: the next frame's events bring them in.
    static void click(int x, int y) {
        const std::string command = std::string("xdotool search --name ") + kTitle + " mousemove --window %1 " +
                                    std::to_string(x) + " " + std::to_string(y) + " mousedown 1 mouseup 1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        for (int waited = 0; waited < 2000; ++waited) {
            SDL_PumpEvents();
            SDL_Event up;
            if (SDL_PeepEvents(&up, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONUP) == 1) return;
            SDL_Delay(1);
        }
        FAIL() << "the click never reached the window";
    }

    static std::string shotPath(const std::string& name) {
        const std::string folder = std::string(HALVERN_RES_DIR) + "/../test-screenshots";
        std::filesystem::create_directories(folder);
        return folder + "/" + name + ".png";
    }

    testing_support::TempDir data;
    AppDelegate app;
};

// World x of a node and the ends of an element along the running line (its tilt
// narrows it by the slant across the track).
float worldX(const GameplayLayer* layer, const engine::Node* node) {
    return layer->world->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition())).x;
}
float halfWidth(const TrackPartElement* element) {
    const Track* track = static_cast<const Track*>(element->getParent()->getParent());
    const float slant = std::tan(element->getSkewX() * 3.14159265f / 180.0f) * track->getBoundingBox().size.height;
    return 0.5f * (element->getBoundingBox().size.width - slant);
}

// The first active element of `kind` ahead of the athlete, with the mark it lies on.
struct Mark {
    engine::RefPtr<TrackPartElement> mark;
    engine::RefPtr<TrackPartElement> strip;
};
Mark nextMark(const GameplayLayer* layer, float beyond) {
    Mark found;
    float best = 1e9f;
    for (const Track* track : layer->tracks) {
        for (const auto& part : track->getParts()) {
            TrackPartElement* mark = part->get_track_part_element_by(ELEMENT_BOOST);
            TrackPartElement* strip = part->get_track_part_element_by(ELEMENT_BOOST_PERFECT);
            if (!mark || !strip || !mark->isActive()) continue;
            const float x = worldX(layer, mark) - halfWidth(mark);
            if (x > beyond && x < best) {
                best = x;
                found.mark = mark;
                found.strip = strip;
            }
        }
    }
    return found;
}

// Whether a click sent now is judged with the athlete within half a frame's run of
// `aim`: the click arrives with the next frame's events, and the frame after that
// moves the athlete before it judges.
bool judgedNear(const GameplayLayer* layer, float aim) {
    const float step = (1.0f / 60) * layer->world_speed * (1 + layer->speed_bonus);
    return std::fabs(layer->player->getPositionX() + 2 * step - aim) <= 0.5f * step + 0.01f;
}

TEST_F(RealWindowTest, AQuickClickOnTheStripIsPerfectAndOneOnTheMarksRightHalfIsJudged) {
    enum class Stage { Menu, Strip, RightHalf, Done } stage = Stage::Menu;
    Mark target;
    int scoreBefore = 0;
    int waitFrames = 0;
    bool perfectShown = false, rightHalfJudged = false, fell = false;
    GameScene* played = nullptr;
    // Clicks once the athlete will be judged at `aim`, then moves on to `next`.
    const auto clickAt = [&](const GameplayLayer* layer, float aim, Stage next) {
        if (!judgedNear(layer, aim)) return;
        scoreBefore = layer->score;
        click(270, 480);
        waitFrames = 0;
        stage = next;
    };
    const int code = play(540, 960, [&](GameScene* game) {
        if (!game || HasFatalFailure()) return !HasFatalFailure();
        if (!played) played = game;
        GameplayLayer* layer = game->getGameplayLayer();
        if (game != played || layer->is_finished) {  // a fall: the attempt is over
            fell = true;
            return false;
        }
        switch (stage) {
            case Stage::Menu:
                if (++waitFrames == 60) click(270, 480);  // the menu has settled: start
                if (layer->is_started) stage = Stage::Strip;
                return waitFrames < 60 * 5;
            case Stage::Strip: {
                if (!target.mark) target = nextMark(layer, layer->player->getPositionX() + 60);
                if (target.mark) clickAt(layer, worldX(layer, target.strip), Stage::RightHalf);
                return true;
            }
            case Stage::RightHalf: {
                if (++waitFrames == 4) {
                    const GameplayStatusField* status = game->getHudLayer()->getStatusField();
                    perfectShown = layer->score == scoreBefore + 2 && !target.strip->isActive() &&
                                   status->getType() == STATUS_FIELD_PERFECT && status->getOpacity() > 0;
                    target = {};
                }
                if (waitFrames < 4) return true;
                if (!target.mark) target = nextMark(layer, layer->player->getPositionX() + 60);
                if (!target.mark) return true;
                // Between the strip's right end and the mark's: the right half, off the strip.
                const float from = worldX(layer, target.strip) + halfWidth(target.strip);
                const float to = worldX(layer, target.mark) + halfWidth(target.mark);
                clickAt(layer, 0.5f * (from + to), Stage::Done);
                return true;
            }
            case Stage::Done:
                // Judged: the mark is spent and counted; the athlete runs on past its far end.
                if (++waitFrames < 30) return true;
                rightHalfJudged = !target.mark->isActive() && layer->score == scoreBefore + 1;
                return false;
        }
        return false;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(stage, Stage::Done);
    EXPECT_TRUE(perfectShown) << "a 0 ms click on the strip shows PERFECT!";
    EXPECT_TRUE(rightHalfJudged) << "a click on the mark's right half is a good tap";
    EXPECT_FALSE(fell) << "no MISSED";
}

// The pictures that headless HDR frames once drew cut along their diagonal, as the
// window shows them: the logo, the night moon, the javelin carried and in flight.
TEST_F(RealWindowTest, TheWindowShowsTheLogoTheMoonAndTheJavelinWholeAt1080x1920) {
    struct Shot {
        const char* name;
        bool autoplay;  // the bot plays (the logo waits for a player)
        bool javelinFirst;
        std::function<bool(GameScene*)> moment;
    };
    int frames = 0;
    const Shot shots[] = {
        {"window-logo-1080x1920", false, false, [&](GameScene* game) { return game && ++frames > 90; }},
        {"window-night-moon-1080x1920", true, false,
         [&](GameScene* game) { return game && game->getGameplayLayer()->is_started && ++frames > 60; }},
        {"window-javelin-carried-1080x1920", true, true,
         [&](GameScene* game) {
             return game && game->getGameplayLayer()->player->getAnimationType() == athlete_anim::kJavelinRun &&
                    ++frames > 30;
         }},
        {"window-javelin-flying-1080x1920", true, true,
         [&](GameScene* game) {
             const GameplayLayer* layer = game ? game->getGameplayLayer() : nullptr;
             return layer && layer->javelin && layer->javelin->getRotation() > 0;
         }},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        // Each run is a launch of its own: nothing cached from the last run's renderer.
        engine::Director::resetForTests();
        SpaceDirector::resetForTests();
        SoundDirector::resetForTests();
        Progress::getInstance().setLastTheme(THEME_NIGHT_MOUNTAINS);
        Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, shot.javelinFirst ? 1000 : 0);
        Progress::getInstance().setBestTime(DISCIPLINE_HURDLES, shot.javelinFirst ? 1200 : 0);
        frames = 0;
        AppDelegate game;
        if (shot.autoplay) game.setAutoplay({0, 0}, 3);
        engine::MainLoopConfig config;
        config.width = 1080;
        config.height = 1920;
        config.title = kTitle;
        config.fixedDt = 1.0 / 60;
        config.frames = 60 * 120;
        config.screenshotPath = shotPath(shot.name);
        bool reached = false;
        config.beforeFrame = [&shot, &reached](std::uint64_t) {
            if (reached || !shot.moment(GameScene::running())) return;
            reached = true;
            engine::Platform::requestQuit();
        };
        ASSERT_EQ(engine::runMainLoop(game, config), 0);
        EXPECT_TRUE(reached) << "the moment never came";
        EXPECT_TRUE(std::filesystem::exists(config.screenshotPath));
    }
}

}  // namespace
