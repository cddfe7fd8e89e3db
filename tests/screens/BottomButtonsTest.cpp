// The bar of round buttons: its three arrangements, the one shared place of the
// game-over bar, the buttons that answer only once, the music button and the
// best-results button's attention animation.
#include "game/core/Progress.h"
#include "game/screens/BottomButtons.h"

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/sound/SoundDirector.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Bars made through bar() hang in the running scene, which the taps and animations need; tests
// that only read state straight after creation can do without it.
class BottomButtonsTest : public screenstest::ScreensFixture {
protected:
    // Each call puts its bar at the same point, so a test that makes several removes the old one
    // before the next has to be tapped. The place in the scene does not affect the layout checks,
    // which read button positions in the bar's own coordinates.
    BottomButtons* bar(BUTTONS_TYPE type) {
        BottomButtons* made = BottomButtons::createWithType(type, kSize);
        made->setPosition(270, 200);
        scene->addChild(made);
        return made;
    }
    // The tests compare texture pointers, not pixels, so this relies on two sprites of the same
    // file name sharing one texture object.
    static engine::Texture* picture(const char* name) { return engine::Sprite::create(name)->getTexture(); }

    static constexpr engine::Size kSize{459, 134};
};

TEST_F(BottomButtonsTest, EachTypeLaysItsButtonsOutAlongTheBar) {
    enum Side { L, C, R };
    const struct {
        BUTTONS_TYPE type;
        VXButton* (BottomButtons::*button)() const;
        const char* name;
        // Button width as a share of the bar's width: 0.145 of 459 is about 66.6, and 0.2 is 91.8.
        float widthShare;
        Side side;
        // Distance from the bar's left or right end to the button's position, counted in the
        // button's own widths; the centre button ignores it.
        float k;
    } cases[] = {
        {BUTTONS_MAIN_MENU, &BottomButtons::getResultsButton, "results", 0.145f, L, 0.5f},
        {BUTTONS_MAIN_MENU, &BottomButtons::getLeaderboardsButton, "leaderboards", 0.145f, L, 1.85f},
        {BUTTONS_MAIN_MENU, &BottomButtons::getCustomizeButton, "customise", 0.2f, C, 0},
        {BUTTONS_MAIN_MENU, &BottomButtons::getMusicButton, "music", 0.145f, R, 1.85f},
        {BUTTONS_MAIN_MENU, &BottomButtons::getShareButton, "share", 0.145f, R, 0.5f},
        {BUTTONS_GAME_OVER, &BottomButtons::getResultsButton, "results", 0.145f, L, 0.5f},
        {BUTTONS_GAME_OVER, &BottomButtons::getLeaderboardsButton, "leaderboards", 0.145f, L, 1.85f},
        {BUTTONS_GAME_OVER, &BottomButtons::getReplayButton, "replay", 0.2f, C, 0},
        {BUTTONS_GAME_OVER, &BottomButtons::getRateButton, "rate", 0.145f, R, 1.85f},
        {BUTTONS_GAME_OVER, &BottomButtons::getSocial1Button, "social 1", 0.145f, R, 1.85f},
        {BUTTONS_GAME_OVER, &BottomButtons::getSocial2Button, "social 2", 0.145f, R, 1.85f},
        {BUTTONS_GAME_OVER, &BottomButtons::getShareButton, "share", 0.145f, R, 0.5f},
        {BUTTONS_GOLD_RUSH, &BottomButtons::getShareButton, "share", 0.145f, L, 1.65f},
        {BUTTONS_GOLD_RUSH, &BottomButtons::getBigPlayButton, "big play", 0.25f, C, 0},
        {BUTTONS_GOLD_RUSH, &BottomButtons::getRateButton, "rate", 0.145f, R, 1.65f},
    };
    // Indexed by the enum's value, so the order of BUTTONS_TYPE matters: entry 0 stands for no
    // type tested here. The game-over bar counts seven because the three buttons sharing one place
    // all exist, shown or not.
    const size_t counts[] = {0, 5, 7, 3};
    for (BUTTONS_TYPE type : {BUTTONS_MAIN_MENU, BUTTONS_GAME_OVER, BUTTONS_GOLD_RUSH}) {
        BottomButtons* made = bar(type);
        EXPECT_EQ(made->getButtons().size(), counts[type]);
        for (const auto& c : cases) {
            if (c.type != type) continue;
            VXButton* button = (made->*c.button)();
            ASSERT_NE(button, nullptr) << c.name;
            const float width = button->getBoundingBox().size.width;
            // The measured width is used here, so a wrong width is reported by its own check. For
            // a width of 66.6, k = 1.85 gives about 123.1 from the left, or 459 - 123.1 = 335.9 on
            // the right.
            const float x = c.side == L ? c.k * width : c.side == R ? kSize.width - c.k * width : 0.5f * kSize.width;
            EXPECT_NEAR(width, c.widthShare * kSize.width, 0.01f) << c.name;
            EXPECT_NEAR(button->getPositionX(), x, 0.01f) << c.name;
            EXPECT_EQ(button->getPositionY(), 0.5f * kSize.height) << c.name;
        }
        made->removeFromParent();
    }
    BottomButtons* mainMenu = bar(BUTTONS_MAIN_MENU);
    // A button that a type does not have is a null getter result, so code handling bars of
    // different types must check before using one.
    EXPECT_EQ(mainMenu->getReplayButton(), nullptr);
    EXPECT_EQ(mainMenu->getBigPlayButton(), nullptr);
}

// With a fixed seed: a high score of 10 never asks for a rating; from 20 on, about
// one bar in five does. Exactly one of the three shows every time.
TEST_F(BottomButtonsTest, TheGameOverBarShowsOneOfRateAndTheSocialButtonsByHighScore) {
    const struct {
        int highScore;
        // One in five of 400 bars is 80; the range 60 to 110 leaves room for the spread of the
        // draw. The pair 19 and 20 pins the threshold, and 5000 shows that the share does not keep
        // growing with the score.
        int rateLow, rateHigh;  // bars of 400 showing rate
    } cases[] = {{10, 0, 0}, {19, 0, 0}, {20, 60, 110}, {5000, 60, 110}};
    for (const auto& c : cases) {
        Progress::getInstance().setHighScore(c.highScore);
        // Seeding again for each score makes the counts repeatable and independent of how many
        // draws the earlier cases used.
        engine::Random::seed(42);
        int rate = 0, social1 = 0, social2 = 0;
        for (int i = 0; i < 400; ++i) {
            BottomButtons* made = BottomButtons::createWithType(BUTTONS_GAME_OVER, kSize);
            // The three visibilities add up as 0 or 1, so a sum of 1 rules out both an empty place
            // and two buttons on top of each other.
            const int shown = made->getRateButton()->isVisible() + made->getSocial1Button()->isVisible() +
                              made->getSocial2Button()->isVisible();
            ASSERT_EQ(shown, 1) << "one button in the shared place";
            rate += made->getRateButton()->isVisible();
            social1 += made->getSocial1Button()->isVisible();
            social2 += made->getSocial2Button()->isVisible();
        }
        EXPECT_GE(rate, c.rateLow) << c.highScore;
        EXPECT_LE(rate, c.rateHigh) << c.highScore;
        // Even when rate takes its upper limit of 110, 290 bars are left for the two social
        // buttons, so both can pass 100; a choice that nearly always favoured one would fail.
        EXPECT_GT(social1, 100) << c.highScore;
        EXPECT_GT(social2, 100) << c.highScore;
    }
}

TEST_F(BottomButtonsTest, ReplayAndTheBigPlayButtonAnswerOnlyTheFirstOfTwoQuickTaps) {
    const struct {
        BUTTONS_TYPE type;
        VXButton* (BottomButtons::*button)() const;
    } cases[] = {{BUTTONS_GAME_OVER, &BottomButtons::getReplayButton},
                 {BUTTONS_GOLD_RUSH, &BottomButtons::getBigPlayButton}};
    for (const auto& c : cases) {
        BottomButtons* made = bar(c.type);
        VXButton* button = (made->*c.button)();
        int restarts = 0;
        // The callback holds a reference to this pass's counter, which is one reason the bar
        // leaves the scene before the pass ends.
        button->setVoidTouchDownCallback([&] { ++restarts; });
        tapOn(button);
        tapOn(button);
        EXPECT_EQ(restarts, 1) << c.type;
        // The button stays inactive after its first tap, which is what turns the second away, with
        // no time stepped between them.
        EXPECT_FALSE(button->isActive());
        made->removeFromParent();
    }
}

TEST_F(BottomButtonsTest, TheMusicButtonTogglesMusicAndEffectsAndShowsWhichItIs) {
    BottomButtons* made = bar(BUTTONS_MAIN_MENU);
    // The sprite is fetched once and kept: toggling must change the texture on this same sprite,
    // not put a new one in its place.
    engine::Sprite* music = made->getMusicButton()->getContentSprite();
    auto sound = SoundDirector::getInstance();
    EXPECT_EQ(music->getTexture(), picture("main_menu/music_on.png"));
    made->trigger_sound_button();
    EXPECT_FALSE(sound->musicIsEnabled());
    EXPECT_EQ(sound->soundEffectsAreEnabled(), 0);
    EXPECT_EQ(music->getTexture(), picture("main_menu/music_off.png"));
    made->trigger_sound_button();
    EXPECT_TRUE(sound->musicIsEnabled());
    EXPECT_EQ(sound->soundEffectsAreEnabled(), 1);
    EXPECT_EQ(music->getTexture(), picture("main_menu/music_on.png"));

    // A bar made while music is off shows it so at once.
    made->trigger_sound_button();
    // The second bar never had its own button triggered, so its picture can only come from the
    // shared sound state read while it was being made.
    EXPECT_EQ(bar(BUTTONS_MAIN_MENU)->getMusicButton()->getContentSprite()->getTexture(),
              picture("main_menu/music_off.png"));
}

TEST_F(BottomButtonsTest, TheBestResultsButtonBeatsForAttentionAndStopsWithoutLosingItsLook) {
    BottomButtons* made = bar(BUTTONS_MAIN_MENU);
    engine::Sprite* results = made->getResultsButton()->getContentSprite();
    made->set_button_results_animation(true);
    // The repeated call checks that switching on twice neither adds a second pair of decorations
    // nor disturbs the first.
    made->set_button_results_animation(true);
    EXPECT_EQ(results->getTexture(), picture("main_menu/empty_button.png"));
    ASSERT_EQ(results->getChildrenCount(), 2u) << "the decorations are added once";
    engine::Node* top = results->getChildren()[0];
    engine::Node* icon = results->getChildren()[1];
    // Read before any time passes, since the beat changes the scale and both later checks measure
    // against the resting value.
    const float iconScale = icon->getScale();
    EXPECT_EQ(top->getColor(), engine::Color3B(255, 223, 55));
    EXPECT_EQ(icon->getColor(), engine::Color3B(206, 81, 82));
    EXPECT_NEAR(icon->getBoundingBox().size.height, 0.55f * results->getContentSize().height, 0.01f);

    stepSeconds(0.75f + 0.175f);  // the wait, then the first half of the beat
    // At 0.925 seconds the icon is at the top of its beat, 1.15 times its resting scale; the 2%
    // margin allows for time moving in steps.
    EXPECT_NEAR(icon->getScale(), 1.15f * iconScale, 0.02f * iconScale);
    EXPECT_NE(top->getColor(), engine::Color3B(255, 223, 55));

    made->set_button_results_animation(false);
    // A second is longer than the wait and half beat together, so an animation left running would
    // have had time to show.
    stepSeconds(1);
    // Compared exactly: stopping must put the resting scale back, not leave the icon wherever the
    // beat had brought it.
    EXPECT_EQ(icon->getScale(), iconScale);
    EXPECT_EQ(top->getColor(), engine::Color3B(255, 223, 55));
    EXPECT_EQ(results->getTexture(), picture("main_menu/empty_button.png"));
}

TEST_F(BottomButtonsTest, ShowOnlyRestartLeavesTheReplayButtonAlone) {
    BottomButtons* made = bar(BUTTONS_GAME_OVER);
    made->show_only_restart();
    // The loop covers hidden buttons too, so whichever of rate and the social buttons was drawn
    // for the shared place must also have gone.
    for (VXButton* button : made->getButtons()) EXPECT_EQ(button->isVisible(), button == made->getReplayButton());
}

TEST_F(BottomButtonsTest, TheResultsPressedFlagsReadTheStore) {
    BottomButtons* made = bar(BUTTONS_MAIN_MENU);
    EXPECT_FALSE(made->is_button_result_pressed());
    EXPECT_FALSE(made->is_button_result_pressed_with_all_disciplines());
    Progress::getInstance().setFlag(Progress::Flag::RESULTS_PRESSED, true);
    // The flag was set after the bar was made, so the answer has to be read from the store at each
    // call; the all-disciplines answer below does not follow from this flag.
    EXPECT_TRUE(made->is_button_result_pressed());
    EXPECT_FALSE(made->is_button_result_pressed_with_all_disciplines());
}

}  // namespace
