/*
 * Checks the HudLayer as the game uses it: the calls go to the layer, and the results are read
 * from its parts, the score, timer, status field, coin counter, confetti and pause button. Many of
 * these calls start timed actions, so a test calls, steps frames to just before or just after a
 * known moment, and then looks at opacity, visibility or children. The coin counter takes its
 * number from Progress, and only when refreshCoins is called. The last test compares drawn pixels,
 * because node properties cannot tell whether one picture shows through another.
 */
#include "game/core/Progress.h"
#include "game/hud/HudLayer.h"

#include <gtest/gtest.h>

#include "engine/render/TextureCache.h"
#include "tests/hud/HudFixture.h"

namespace {

// Holds the layer under test and the two sizes that its layout is measured against: the whole
// layer for the coins and the pause button, the inner box for the score and the confetti.
class HudLayerTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        if (IsSkipped()) return;
        makeHud();
    }
    // Kept apart from SetUp so that a test can change a global flag and build a second layer; hud,
    // layer and box then refer to the new one.
    void makeHud() {
        hud = HudLayer::create();
        scene->addChild(hud);
        layer = hud->getContentSize();
        box = hud->getHudBox()->getContentSize();
    }
    bool fieldIs(const char* picture) const {
        return hud->getStatusField()->getTexture() == engine::TextureCache::getInstance().addImage(picture);
    }
    // Counts coin sprites that are direct children of the layer or of its box. It does not look
    // deeper, and the tests compare with a count taken beforehand, so a coin that belongs to the
    // display does not matter.
    int coinsOnTheWay() const {
        int count = 0;
        for (engine::Node* parent : {static_cast<engine::Node*>(hud), static_cast<engine::Node*>(hud->getHudBox())}) {
            for (engine::Node* child : parent->getChildren()) {
                // The children are of mixed kinds; those that are not sprites give null here and
                // are passed over.
                auto* sprite = dynamic_cast<engine::Sprite*>(child);
                if (sprite && (sprite->getTexture() ==
                                   engine::TextureCache::getInstance().addImage("track_parts/small_coin.png") ||
                               sprite->getTexture() ==
                                   engine::TextureCache::getInstance().addImage("universal/sports_coin.png"))) {
                    ++count;
                }
            }
        }
        return count;
    }

    HudLayer* hud = nullptr;
    engine::Size layer, box;
};

TEST_F(HudLayerTest, TheBoxIsTheNineBySixteenPortraitFrameAndTheScoreAndTimerStartHidden) {
    EXPECT_FLOAT_EQ(box.width, layer.width);
    // 1.77 stands for 16/9, so the box follows the layer's width and not its height.
    EXPECT_FLOAT_EQ(box.height, 1.77f * layer.width);
    EXPECT_EQ(hud->getScoreLabel()->getOpacity(), 0);
    EXPECT_FALSE(hud->getGameplayTimer()->isVisible());
    EXPECT_EQ(hud->getStatusField()->getOpacity(), 0);
    EXPECT_NEAR(hud->getScoreLabel()->getBoundingBox().size.height, 0.145f * box.height, 0.01f);
    // The timer hangs right under the score.
    EXPECT_NEAR(hud->getGameplayTimer()->getBoundingBox().getMaxY(), hud->getScoreLabel()->getBoundingBox().getMinY(),
                0.01f);
    EXPECT_TRUE(hud->getCoins()->isVisible());
}

TEST_F(HudLayerTest, SettingTheScoreWhileItIsHiddenDoesNotShowIt) {
    hud->score_label_set_text("120");
    // Gives an action that the new text might have started the time to change the opacity.
    stepFrames(2);
    EXPECT_EQ(hud->getScoreLabel()->getString(), "120");
    EXPECT_EQ(hud->getScoreLabel()->getOpacity(), 0);
    hud->score_label_show(true);
    stepSeconds(0.25f);
    EXPECT_EQ(hud->getScoreLabel()->getOpacity(), 255);
    hud->score_label_hide(true);
    stepSeconds(0.3f);
    EXPECT_EQ(hud->getScoreLabel()->getOpacity(), 0);
}

TEST_F(HudLayerTest, RefreshCoinsAfterHalfASecondShowsTheStoredCoinsOnlyThen) {
    Progress::getInstance().setCoins(42);
    hud->refreshCoins(0.5f);
    // 29 frames are 0.483 seconds, just short of the delay; two more make 0.517, just past it.
    stepFrames(29);
    EXPECT_EQ(hud->getCoins()->getCoinsLabel()->getString(), "0");
    stepFrames(2);
    EXPECT_EQ(hud->getCoins()->getCoinsLabel()->getString(), "42");
}

TEST_F(HudLayerTest, TheCounterGrowsWithTheNumberAndStaysRightAligned) {
    float widths[2] = {};
    int i = 0;
    // One digit against four, so that the counter has to change its width while its right edge
    // stays at 0.95 of the layer.
    for (int coins : {5, 1000}) {
        Progress::getInstance().setCoins(coins);
        // No frame is stepped afterwards, so a delay of zero must update the number and the layout
        // within the call.
        hud->refreshCoins(0);
        const engine::Rect counter = hud->getCoins()->getBoundingBox();
        EXPECT_NEAR(counter.getMaxX(), 0.95f * layer.width, 0.01f) << coins;
        EXPECT_NEAR(counter.getMidY(), 0.95f * layer.height, 0.01f) << coins;
        EXPECT_NEAR(counter.size.height, 0.04f * layer.height, 0.01f);
        widths[i++] = counter.size.width;
    }
    EXPECT_GT(widths[1], widths[0]);
    // The number sits at the counter's right edge, the coin to its left.
    CoinsAmmountSprite* counter = hud->getCoins();
    EXPECT_FLOAT_EQ(counter->getCoinsLabel()->getPositionX(), counter->getContentSize().width);
    EXPECT_LT(counter->getCoinSprite()->getPositionX(), counter->getCoinsLabel()->getBoundingBox().getMinX());
}

TEST_F(HudLayerTest, APlainStatusKeepsTheLastLookAndEveryStatusFlashesHalfASecond) {
    GameplayStatusField* field = hud->getStatusField();
    hud->status_field_set_type(STATUS_FIELD_MISSED);
    hud->status_field_status_set_text("MISSED");
    hud->status_field_animate_text();
    EXPECT_TRUE(fieldIs("gameplay/red.png"));
    EXPECT_EQ(field->getLabel()->getColor(), engine::Color3B::WHITE);

    // The plain type brings no picture or colour of its own, so the red field and the white text
    // of the missed status stay and only the words change.
    hud->status_field_set_type(STATUS_FIELD_PLAIN);
    hud->status_field_status_set_text("TOO MUCH");
    hud->status_field_animate_text();
    EXPECT_TRUE(fieldIs("gameplay/red.png"));
    EXPECT_EQ(field->getLabel()->getColor(), engine::Color3B::WHITE);
    EXPECT_EQ(field->getLabel()->getString(), "TOO MUCH");
    stepSeconds(0.1f);
    EXPECT_EQ(field->getOpacity(), 255);
    EXPECT_EQ(field->getLabel()->getOpacity(), 255);
    // Now 30 frames after the start, still fully shown; the 6 frames that follow cover the whole
    // fade to zero.
    stepSeconds(0.4f);
    EXPECT_EQ(field->getOpacity(), 255);
    stepSeconds(0.1f);
    EXPECT_EQ(field->getOpacity(), 0);
    EXPECT_EQ(field->getLabel()->getOpacity(), 0);

    hud->status_field_set_type(STATUS_FIELD_PERFECT);
    hud->status_field_animate_text();
    EXPECT_TRUE(fieldIs("gameplay/yellow.png"));
    EXPECT_EQ(field->getLabel()->getColor(), engine::Color3B::BLACK);
    stepSeconds(0.1f);
    // The field must vanish within the call, with no frame stepped. The frames after it show that
    // no action left from the flash brings the label back.
    hud->status_field_stop_animate_instant();
    EXPECT_EQ(field->getOpacity(), 0);
    stepSeconds(0.1f);
    EXPECT_EQ(field->getLabel()->getOpacity(), 0);
}

TEST_F(HudLayerTest, ATimerShownWhileItsHideIsUnderWayStaysShown) {
    hud->timer_show(false);
    EXPECT_TRUE(hud->getGameplayTimer()->isVisible());
    EXPECT_EQ(hud->getGameplayTimer()->getBestLabel()->getOpacity(), 255);
    hud->timer_hide(true);
    // Hiding fades the parts out and then makes the timer invisible, both within 0.35 seconds.
    stepSeconds(0.35f);
    EXPECT_FALSE(hud->getGameplayTimer()->isVisible());
    EXPECT_EQ(hud->getGameplayTimer()->getSecondsLabel()->getOpacity(), 0);

    hud->timer_show(true);
    hud->timer_hide(true);
    stepSeconds(0.1f);
    // This show comes 0.1 seconds into the hide and must cancel it; otherwise the end of the hide
    // would switch the timer off during the half second that follows.
    hud->timer_show(true);
    stepSeconds(0.5f);
    EXPECT_TRUE(hud->getGameplayTimer()->isVisible());
    EXPECT_EQ(hud->getGameplayTimer()->getSecondsLabel()->getOpacity(), 255);
    EXPECT_EQ(hud->getGameplayTimer()->getOpacity(), 255);
}

TEST_F(HudLayerTest, APickedUpCoinFliesIntoTheCounterWhichFlashes) {
    hud->refreshCoins(0);
    // Taken before the pickup, so that the checks below depend on the added coin alone.
    const int before = coinsOnTheWay();
    hud->collect_coin({100, 400});
    EXPECT_EQ(coinsOnTheWay(), before + 1);
    stepSeconds(0.5f);
    EXPECT_EQ(coinsOnTheWay(), before + 1);
    stepSeconds(0.75f);  // the longest flight is 1.2 s
    // 1.25 seconds have passed, so the coin must have landed and been removed from its parent.
    EXPECT_EQ(coinsOnTheWay(), before);
    // The blur over the counter's coin is on its way out (or gone) and the coin is back at rest.
    stepSeconds(0.25f);
    // An effect node left behind after the flash would be a third child here.
    EXPECT_EQ(hud->getCoins()->getContentSprite()->getChildrenCount(), 2u);
    EXPECT_NEAR(hud->getCoins()->getCoinSprite()->getBoundingBox().size.height, 0.04f * layer.height, 0.01f);
}

TEST_F(HudLayerTest, RewardedCoinsAppearAfterAMomentAndAllArrive) {
    hud->refreshCoins(0);
    const int before = coinsOnTheWay();
    hud->flyCoins({270, 300}, 6, false);
    // The six sprites exist at once but are not visible yet, which is why the helper below counts
    // visible children instead.
    EXPECT_EQ(coinsOnTheWay(), before + 6);
    const auto shownChildren = [this] {
        int shown = 0;
        for (engine::Node* child : hud->getChildren()) shown += child->isVisible() ? 1 : 0;
        return shown;
    };
    const int shownAtFirst = shownChildren();
    stepSeconds(0.2f);
    EXPECT_EQ(shownChildren(), shownAtFirst + 6);
    // Brings the total to 1.3 seconds, past the longest flight, so that the three coins sent next
    // are counted from a clear start.
    stepSeconds(1.1f);  // the longest flight is 1.25 s
    EXPECT_EQ(coinsOnTheWay(), before);

    hud->flyCoins({270, 300}, 3, true);  // at once
    EXPECT_EQ(shownChildren(), shownAtFirst + 3);
    // A reward of zero coins must add no sprite: the count stays at the three already flying.
    hud->flyCoins({270, 300}, 0, true);
    EXPECT_EQ(coinsOnTheWay(), before + 3);
}

TEST_F(HudLayerTest, TheConfettiBurstsWithTheRecordCheerAndHidesWhenDone) {
    engine::SkeletonNode* confetti = hud->getConfetti();
    ASSERT_NE(confetti, nullptr);
    EXPECT_FALSE(confetti->isVisible());
    EXPECT_NEAR(confetti->getSkeletonBoundingBox().size.height, 0.25f * box.height, 0.5f);
    // Forgets the sounds played so far, so that the list below holds only what the burst itself
    // plays.
    audio->clearCalls();
    hud->confeti_bum_animation();
    EXPECT_TRUE(confetti->isVisible());
    ASSERT_NE(confetti->getCurrent(0), nullptr);
    std::vector<std::string> played;
    for (const engine::AudioCall& call : audio->calls()) {
        if (call.what == "playEffect") played.push_back(call.name);
    }
    // Comparing whole lists also fails when the cheer is played twice or another effect joins it.
    EXPECT_EQ(played, std::vector<std::string>{"Sounds_Android/OGG/fans_record.ogg"});
    stepSeconds(2.0f);
    EXPECT_FALSE(confetti->isVisible());
}

TEST_F(HudLayerTest, ThePauseButtonSitsTopLeftWithAWideHitArea) {
    VXButton* pause = hud->getPausebutton();
    // Asking again must give the same button, or a callback set on one would be missed by a tap on
    // another.
    EXPECT_EQ(hud->getPausebutton(), pause);
    EXPECT_NEAR(pause->getBoundingBox().size.height, 0.05f * layer.width, 0.01f);
    EXPECT_FLOAT_EQ(pause->getPositionY(), 0.95f * layer.height);
    int pressed = 0;
    pause->setVoidTouchDownCallback([&] { ++pressed; });
    const engine::Rect shown = pause->getBoundingBox();
    // The tap lands 1.5 button widths from the button's middle: half a width to its edge and one
    // more beyond. An area four times as wide reaches 2 widths to each side.
    tap(shown.getMaxX() + shown.size.width, shown.getMidY());  // within the fourfold hit area
    EXPECT_EQ(pressed, 1);
}

TEST_F(HudLayerTest, InTheTutorialTheCoinCounterIsHidden) {
    // The flag has to be set before the layer is built; the one made in SetUp was created without
    // it.
    Game::getInstance()->setIsTutorial(true);
    makeHud();
    EXPECT_FALSE(hud->getCoins()->isVisible());
}

TEST_F(HudLayerTest, TheNewBestFlagIsTheTimers) {
    EXPECT_FALSE(hud->is_now_best_score_or_time());
    hud->set_current_discipline_for_timer(DISCIPLINE_LONG_JUMP);
    hud->timer_set_distance_mode(true);
    hud->timer_set_distance(0);
    // 4.5 beats an empty record, and the flag rises while the jump is still under way, with no
    // landing reported. Leaving distance mode clears it again.
    hud->timer_set_distance(4.5f);
    EXPECT_TRUE(hud->is_now_best_score_or_time());
    hud->timer_set_distance_mode(false);
    EXPECT_FALSE(hud->is_now_best_score_or_time());
}

}  // namespace

namespace {

// A fresh player's first run: the best badge is tucked behind the panel until a first
// finish drops it, and the panel fading in must not show it through.
TEST_F(HudLayerTest, TheTuckedBadgeDoesNotShowThroughThePanelFadingIn) {
    hud->set_current_discipline_for_timer(DISCIPLINE_RUNNING);
    hud->timer_start();
    hud->timer_show(true);
    stepFrames(7);  // half way through the fade
    engine::Sprite* badge = hud->getGameplayTimer()->getBadge();
    // Both bounds make sure that the panel is half transparent at this moment; a panel fully shown
    // or fully hidden would pass the comparison without testing anything.
    ASSERT_LT(hud->getGameplayTimer()->getOpacity(), 200);
    ASSERT_GT(hud->getGameplayTimer()->getOpacity(), 50);
    director->setCanvas(renderer.get());
    // A frame of zero length draws without moving time on. Were the fade to advance between the
    // two pictures, the panel's own pixels would differ and hide the answer.
    stepFrames(1, 0);
    const engine::Image fading = frame();
    // Remembered because the badge may already be hidden; it is put back after the second picture
    // so that the test does not change the state it goes on with.
    const bool shown = badge->isVisible();
    badge->setVisible(false);
    stepFrames(1, 0);
    const engine::Image withoutBadge = frame();
    badge->setVisible(shown);
    int differing = 0;
    for (int y = 0; y < fading.getHeight(); ++y) {
        for (int x = 0; x < fading.getWidth(); ++x) {
            const engine::Color4B a = fading.getPixel(x, y), b = withoutBadge.getPixel(x, y);
            // Adds one for a pixel that differs in red, green or blue, however slightly.
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    }
    EXPECT_EQ(differing, 0) << "the badge behind the panel shows through it";

    // The first finish drops it into sight.
    stepSeconds(1);
    hud->timer_show_best_time();
    stepSeconds(1);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_LT(badge->getPositionY(), 0) << "hanging below the panel";
}

}  // namespace
