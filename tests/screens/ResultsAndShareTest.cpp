// The results page with its world-record badges, the share picture's parts and the
// all-items message.
#include <gtest/gtest.h>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/LayerColor.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/screens/AllItemsUnlockedLayer.h"
#include "game/screens/ResultsLayer.h"
#include "game/screens/ShareLayer.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Checks what the results page, the share picture and the all-items message show for the bests
// stored in Progress, and how they take touches. Tests write the bests first and build the screen
// afterwards, then read its labels and badge colours or save a picture of it. These two colours
// carry the verdict on a world record: yellow while it stands, blue once the player's best beats
// it.
const engine::Color3B kYellowBadge{255, 253, 56};
const engine::Color3B kBlueBadge{51, 142, 251};

class ResultsAndShareTest : public screenstest::ScreensFixture {
protected:
    ResultsLayer* results() {
        ResultsLayer* layer = ResultsLayer::create();
        scene->addChild(layer);
        return layer;
    }
    std::string sized(const std::string& name) const {
        return name + "_" + std::to_string(frameWidth) + "x" + std::to_string(frameHeight);
    }
};

TEST_F(ResultsAndShareTest, AFreshInstallShowsZeroesAndFourYellowBadges) {
    ResultsLayer* layer = results();
    // Indexed by the ITEM_SKILL value, so the order must match the enum: two times first, then two
    // distances.
    const char* expected[] = {"00.00s", "00.00s", "0.00m", "0.00m"};
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<ITEM_SKILL>(i);
        EXPECT_EQ(layer->getResultsIcon(type)->getscoreLabel()->getString(), expected[i]);
        // A stored time of zero means no result yet. It is lower than any record, but it must not
        // turn the badge blue.
        EXPECT_EQ(layer->getWorldRecordIcon(type)->getBg()->getColor(), kYellowBadge) << i;
        EXPECT_EQ(layer->getWorldRecordIcon(type)->getRecordNameLabel()->getString(), "WORLD\nRECORD");
    }
    EXPECT_EQ(layer->getWorldRecordIcon(ITEM_SKILL_JAVELIN_THROW)->getRecordScoreLabel()->getString(), "104.80m");
    EXPECT_EQ(layer->getTitleLabel()->getString(), "MY BEST RESULTS");
}

TEST_F(ResultsAndShareTest, ABadgeTurnsBlueOnlyWhenTheBestBeatsTheRecord) {
    struct Case {
        ITEM_SKILL type;
        TRACK_BY_SPORT_DISCIPLINE discipline;
        float best;
        bool beaten;
        const char* shown;
    };
    // Times are whole hundredths of a second, so 957 reads 09.57s; distances are metres. A time
    // has to be lower and a distance higher than the record, and a tie does not count: 958 stays
    // yellow where 957 turns blue, and 104.80m stays yellow where 104.81m turns blue.
    const Case cases[] = {
        {ITEM_SKILL_RUNNING, DISCIPLINE_RUNNING, 957, true, "09.57s"},
        {ITEM_SKILL_RUNNING, DISCIPLINE_RUNNING, 958, false, "09.58s"},
        {ITEM_SKILL_HURDLES, DISCIPLINE_HURDLES, 1219, true, "12.19s"},
        {ITEM_SKILL_HURDLES, DISCIPLINE_HURDLES, 1234, false, "12.34s"},
        {ITEM_SKILL_JAVELIN_THROW, DISCIPLINE_JAVELIN, 104.8f, false, "104.80m"},
        {ITEM_SKILL_JAVELIN_THROW, DISCIPLINE_JAVELIN, 104.81f, true, "104.81m"},
        {ITEM_SKILL_LONG_JUMP, DISCIPLINE_LONG_JUMP, 8.95f, false, "8.95m"},
        {ITEM_SKILL_LONG_JUMP, DISCIPLINE_LONG_JUMP, 9.1f, true, "9.10m"},
    };
    for (const Case& c : cases) {
        // Relies on the timed skills coming first in the enum, with the hurdles as the last of
        // them. The two kinds are stored through different setters, and a time goes in as an int.
        if (c.type <= ITEM_SKILL_HURDLES) {
            Progress::getInstance().setBestTime(c.discipline, static_cast<int>(c.best));
        } else {
            Progress::getInstance().setBestDistance(c.discipline, c.best);
        }
        // Built anew for each case, after the best has been stored, so the page shows the new
        // value.
        ResultsLayer* layer = results();
        EXPECT_EQ(layer->getResultsIcon(c.type)->getscoreLabel()->getString(), c.shown);
        EXPECT_EQ(layer->getWorldRecordIcon(c.type)->getBg()->getColor(), c.beaten ? kBlueBadge : kYellowBadge)
            << c.shown;
        layer->removeFromParent();
    }
}

TEST_F(ResultsAndShareTest, TheRowsPopInOneAfterAnotherAndTheButtonsAnswer) {
    ResultsLayer* layer = results();
    // No time has passed since the page was made, so even the first row is still hidden; 1.5
    // seconds is enough for all four.
    EXPECT_FALSE(layer->getResultsIcon(ITEM_SKILL_RUNNING)->getBg()->isVisible());
    stepSeconds(1.5f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(layer->getResultsIcon(static_cast<ITEM_SKILL>(i))->getIconSprite()->isVisible());
        EXPECT_TRUE(layer->getWorldRecordIcon(static_cast<ITEM_SKILL>(i))->getBg()->isVisible());
    }
    int shares = 0, boards = 0;
    layer->getShareButton()->setVoidTouchDownCallback([&] { ++shares; });
    layer->getLeaderboardsButton()->setVoidTouchDownCallback([&] { ++boards; });
    tapOn(layer->getShareButton());
    tapOn(layer->getLeaderboardsButton());
    EXPECT_EQ(shares, 1);
    EXPECT_EQ(boards, 1);
}

TEST_F(ResultsAndShareTest, TheSharePartsAreMadeOnceAndTheScoreIsTheStoredBest) {
    ShareLayer* share = ShareLayer::create();
    scene->addChild(share);
    // The frame starts empty because each part is made by its getter on the first call.
    EXPECT_EQ(share->getFrame()->getChildren().size(), 0u);
    EXPECT_EQ(share->getscoreLabel()->getString(), "0");
    // Asking twice must give the same node. The child count below confirms it from the other side:
    // five getters leave five children, however often they are called.
    EXPECT_EQ(share->getscoreLabel(), share->getscoreLabel());
    EXPECT_EQ(share->getTitleSprite(), share->getTitleSprite());
    EXPECT_EQ(share->getcommentLabel(), share->getcommentLabel());
    EXPECT_EQ(share->getHashtagLabel(), share->getHashtagLabel());
    EXPECT_EQ(share->getPlayer(), share->getPlayer());
    EXPECT_EQ(share->getFrame()->getChildren().size(), 5u);
    EXPECT_EQ(share->getcommentLabel()->getString(), "TRY TO BEAT MY SCORE!");
}

TEST_F(ResultsAndShareTest, TheAllItemsMessageClaimsTouchesUntilItIsClosed) {
    int heardBelow = 0;
    auto* below = engine::EventListenerTouchOneByOne::create();
    // Returns true, so it would claim any touch that reached it. It stands for whatever lies
    // behind the message.
    below->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++heardBelow > 0; };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);

    AllItemsUnlockedLayer* message = AllItemsUnlockedLayer::create();
    scene->addChild(message);
    // The test reads the message's parent after it has left the scene, so it holds its own
    // reference until the release() at the end.
    message->retain();
    int closes = 0;
    message->getCloseButton()->setVoidTouchDownCallback([&] { ++closes; });
    stepSeconds(0.5f);
    EXPECT_EQ(message->getMessageLabel()->getString(), "ALL ITEMS UNLOCKED.\nMORE COMING SOON!");
    // A corner tap, away from the close button: the message has to swallow touches over its whole
    // area and not just on its controls.
    tap(20, 20);
    EXPECT_EQ(heardBelow, 0);
    tapOn(message->getCloseButton());
    EXPECT_EQ(closes, 1);

    // The callback above only counts, so closing is asked for here. The field is hidden and
    // touches pass through at once, while the node itself leaves the scene within the next 1.1
    // seconds.
    message->remove_me();
    EXPECT_FALSE(message->getMessageField()->isVisible());
    tap(20, 20);
    EXPECT_EQ(heardBelow, 1);
    stepSeconds(1.1f);
    EXPECT_EQ(message->getParent(), nullptr);
    message->release();
}

class ResultsAndSharePictureTest : public ResultsAndShareTest,
                                   public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    ResultsAndSharePictureTest() { std::tie(frameWidth, frameHeight) = GetParam(); }
};

TEST_P(ResultsAndSharePictureTest, ResultsFreshAndBeatenAllItemsAndSharePicture) {
    ResultsLayer* fresh = results();
    stepSeconds(1.5f);
    saveScreenshot(sized("results_fresh"));
    fresh->removeFromParent();

    // Two records beaten and two not, so one picture shows both badge colours: 09.51s and 110.25m
    // turn blue, 13.44s and 7.40m stay yellow.
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 951);
    Progress::getInstance().setBestTime(DISCIPLINE_HURDLES, 1344);
    Progress::getInstance().setBestDistance(DISCIPLINE_JAVELIN, 110.25f);
    Progress::getInstance().setBestDistance(DISCIPLINE_LONG_JUMP, 7.4f);
    ResultsLayer* beaten = results();
    stepSeconds(1.5f);
    saveScreenshot(sized("results_records_beaten"));
    beaten->removeFromParent();

    scene->addChild(engine::LayerColor::create({120, 200, 240, 255}), -1);
    AllItemsUnlockedLayer* message = AllItemsUnlockedLayer::create();
    scene->addChild(message);
    stepSeconds(0.6f);
    saveScreenshot(sized("all_items_unlocked"));
    message->removeFromParent();

    Progress::getInstance().setHighScore(318);
    // The skeleton data is loaded before getPlayer() is called below.
    SpaceDirector::getInstance()->preload_spine_json_data(Player::kSkeletonName);
    ShareLayer* share = ShareLayer::create();
    scene->addChild(share);
    // Called for their effect: each getter adds its part to the picture, which would otherwise be
    // empty.
    share->getTitleSprite();
    share->getcommentLabel();
    share->getscoreLabel();
    share->getHashtagLabel();
    share->getPlayer();
    stepFrames(1);
    saveScreenshot(sized("share_main_menu"));
}

INSTANTIATE_TEST_SUITE_P(SizeClasses, ResultsAndSharePictureTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{1080, 1920}));

}  // namespace
