// The track as an attempt goes along: coins picked up (with and without a HUD, and
// while sliding after a fall), tracks appended and removed, the speed bonus of each
// new discipline, a later start part, and the end mark of the gold rush.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/SkeletonNode.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/CustomFollow.h"
#include "game/track/Track.h"
#include "tests/gameplay/GameplayLayerFixture.h"

namespace {

using gameplay_testing::GameplayLayerFixture;

// Follows the track through an attempt: coins, new and discarded tracks, the start part of the
// next track and the end of a gold rush. The tests put the athlete near the place of interest and
// step frames until the layer reacts, then compare its fields with what the HUD, the scene
// delegate and Progress received. The reactions hang on different things, some on the athlete's
// position and others on the camera's. As the camera trails the athlete, several tests need an
// extra frame or a bounded wait before they check.
class GameplayLayerTrackTest : public GameplayLayerFixture {
protected:
    // A running track laid as an appended one, so its start part carries coins.
    std::vector<TrackPartElement*> runOverStartCoins() {
        // Clears the way for a single running track, laid so that its start part has coins.
        // Elements must be looked up after this call, as it replaces what build() laid.
        layOnly(DISCIPLINE_RUNNING, 0, 0);
        startRunning(1.5f);
        std::vector<TrackPartElement*> coins = elementsOf(ELEMENT_COIN);
        // A function that returns a value cannot use ASSERT, so the failure is recorded and the
        // empty list is returned before front() and back() would be called on it.
        EXPECT_FALSE(coins.empty());
        if (coins.empty()) return coins;
        // The run covers the whole row with 60 units to spare at either end: coins from 500 to 900
        // are run over from 440 until the athlete is past 960.
        putAthleteAt(worldX(coins.front()) - 60);
        stepUntil([&] { return athleteX() > worldX(coins.back()) + 60; }, 120);
        return coins;
    }
    // A coin's picture is a child with tag 111 or 112; either one counts as still being shown.
    static bool hasPicture(const TrackPartElement* coin) {
        return coin->getChildByTag(111) != nullptr || coin->getChildByTag(112) != nullptr;
    }
};

TEST_F(GameplayLayerTrackTest, CoinsRunOverGoToTheHudAndTheStore) {
    ASSERT_NE(build(), nullptr);
    const auto coins = runOverStartCoins();
    const int count = static_cast<int>(coins.size());
    // Each coin has to arrive once in three places: the stored total, the HUD's flying coins and
    // the scene. Equal counts rule out both a lost coin and a double credit.
    EXPECT_EQ(Progress::getInstance().coins(), count);
    EXPECT_EQ(static_cast<int>(hud.coinsFlown.size()), count);
    EXPECT_EQ(sceneDelegate.coins, count);
    for (const TrackPartElement* coin : coins) {
        EXPECT_FALSE(coin->isActive());
        EXPECT_FALSE(hasPicture(coin));
    }
    int picks = 0;
    for (const std::string& sound : soundsPlayed()) picks += sound == "coin_pick";
    EXPECT_EQ(picks, count);
}

TEST_F(GameplayLayerTrackTest, WithoutAHudCoinsStillVanishReachTheSceneAndAreCredited) {
    ASSERT_NE(build(), nullptr);
    // Taken away after build(), so the layer has to cope with a missing HUD during play. The
    // credit must therefore not depend on a coin's flight to the HUD.
    layer->hud_delegate = nullptr;
    const auto coins = runOverStartCoins();
    EXPECT_EQ(Progress::getInstance().coins(), static_cast<int>(coins.size()));
    EXPECT_EQ(sceneDelegate.coins, static_cast<int>(coins.size()));
    for (const TrackPartElement* coin : coins) EXPECT_FALSE(hasPicture(coin));
}

TEST_F(GameplayLayerTrackTest, CoinsAreStillCollectedWhileTheAthleteSlidesAfterAFall) {
    ASSERT_NE(build(), nullptr);
    layOnly(DISCIPLINE_RUNNING, 0, 0);
    startRunning(1.5f);
    const auto coins = elementsOf(ELEMENT_COIN);
    ASSERT_FALSE(coins.empty());
    putAthleteAt(worldX(coins.front()) - 60);
    // The athlete is first put before the coins, so it is the slide after the fall that carries it
    // over them.
    layer->player_fall();
    // Stops in the frame in which the first coin goes, before the slide reaches the next one,
    // which is why exactly one coin is expected below.
    ASSERT_GT(stepUntil([&] { return !coins.front()->isActive(); }, 60), 0);
    EXPECT_EQ(Progress::getInstance().coins(), 1);
    EXPECT_EQ(sceneDelegate.coins, 1);
}

TEST_F(GameplayLayerTrackTest, ATrackIsAppendedWhenTheCameraNearsTheEndWithTheNextDisciplineAndABonus) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    Track* first = layer->tracks.at(0);
    const TrackPart* end = first->getParts().back().get();
    ASSERT_EQ(end->getTrackpart_id(), PART_END);
    // Set by hand so that the later check for 0 proves that appending a track clears the streak.
    layer->perfect_streak = 3;
    // Ten units before the last part begins: a part 800 wide centred at 5000 starts at 4600, so
    // the athlete is put at 4590.
    putAthleteAt(worldX(end) - 0.5f * end->getContentSize().width - 10);
    stepFrames(2);
    EXPECT_EQ(layer->tracks.size(), 1u) << "not before the camera reaches the last part";
    ASSERT_GT(stepUntil([&] { return layer->tracks.size() == 2; }, 10), 0);
    // Both sides are in the first track's coordinates: the camera's anchor is taken to world space
    // and then into the track, and the last part's left edge is its middle less half its width.
    EXPECT_GT(first->convertToNodeSpace(layer->camera->getAnchor()->convertToWorldSpace(engine::Vec2::ZERO)).x,
              end->getPositionX() - 0.5f * end->getContentSize().width);

    Track* second = layer->tracks.at(1);
    EXPECT_EQ(second->getDiscipline(), DISCIPLINE_HURDLES);
    // The new track's origin lies half a start part beyond the end of the old one. With the first
    // track at 0, 6000 long, and a start part 800 wide, it is at 6400.
    EXPECT_FLOAT_EQ(second->getPositionX(), first->getPositionX() + first->getContentSize().width +
                                                0.5f * second->get_trackpart(0)->getContentSize().width);
    EXPECT_EQ(Progress::getInstance().lastPlayedDiscipline(), DISCIPLINE_HURDLES);
    EXPECT_EQ(layer->discipline_index, 1);
    EXPECT_FLOAT_EQ(layer->speed_bonus, 0.0075f);
    EXPECT_EQ(layer->perfect_streak, 0);
    // The layer's own index and bonus change along with the new track, but the player and the HUD
    // are checked after one more frame.
    stepFrames(1);
    EXPECT_EQ(layer->player->getDiscipline(), DISCIPLINE_HURDLES) << "the newest track's discipline";
    EXPECT_EQ(hud.discipline, DISCIPLINE_HURDLES);
    EXPECT_TRUE(layer->result_recorded) << "the run's end part was entered";

    // The next start part fires again: start speed, bonuses cleared, timer hidden a second later.
    layer->player->setChargeBonus(3);
    const TrackPart* start = second->get_trackpart(0);
    hud.calls.clear();
    // A quarter of the width before the middle is well inside the part, so a single frame is
    // enough to enter it.
    putAthleteAt(worldX(start) - 0.25f * start->getContentSize().width);
    stepFrames(1);
    EXPECT_EQ(layer->player->getCurrentPartId(), PART_START);
    EXPECT_EQ(layer->target_world_speed, layer->get_speed_start());
    EXPECT_EQ(layer->world_speed_rate, 0.015f);
    EXPECT_EQ(layer->player->getChargeBonus(), 0);
    EXPECT_FALSE(hud.called("timer_hide 1"));
    // Sixty frames make the second and one more gives the timer room to fire. The check before
    // this makes sure that it did not fire at once.
    stepFrames(61);
    EXPECT_TRUE(hud.called("timer_hide 1"));

    // The athlete runs at the world speed with the bonus on top.
    const float before = athleteX();
    stepFrames(1);
    // At a world speed of 600 a frame covers 10.075 instead of 10. The tolerance is far smaller
    // than that difference, so a lost bonus would show.
    EXPECT_NEAR(athleteX() - before, layer->world_speed * 1.0075f / 60, 1e-3f);
}

TEST_F(GameplayLayerTrackTest, TracksThatLeftThePictureGoOnePerFrame) {
    ASSERT_NE(build(), nullptr);
    startRunning(1.5f);
    // With the track from build() that makes five, enough for the athlete to stand far beyond the
    // first two and still have track underfoot.
    for (int i = 0; i < 4; ++i) layer->addTrack(DISCIPLINE_RUNNING, 0);
    Track* a = layer->tracks[0];
    const engine::RefPtr<Track> b(layer->tracks[1]);  // kept to see it leave
    // Far enough on that both first tracks are 1.25 of their width out on the left.
    const float W = layer->getGeometry().width;
    // The later of the two limits plus one layer width. With tracks 6000 long at 0 and 6400 the
    // limits are 7500 and 13900, so with a width of 1000 the athlete goes to 14900.
    const float beyond = std::max(a->getPositionX() + 1.25f * a->getContentSize().width,
                                  b->getPositionX() + 1.25f * b->getContentSize().width) +
                         W;
    ASSERT_LT(beyond, layer->tracks.back()->getPositionX() + layer->tracks.back()->getContentSize().width);
    layer->player_fall();  // the athlete goes on sliding; nothing else reacts to the jump
    putAthleteAt(beyond);
    stepFrames(1);  // the camera catches up
    // Counted after the camera has caught up, so the two frames that follow can each be seen to
    // take one track away, the oldest first.
    const std::size_t laid = layer->tracks.size();
    stepFrames(1);
    ASSERT_EQ(layer->tracks.size(), laid - 1);
    EXPECT_EQ(layer->tracks[0], b.get());
    stepFrames(1);
    EXPECT_EQ(layer->tracks.size(), laid - 2);
    // The reference held above keeps the track alive, so its parent can still be asked for after
    // the layer has let go of it.
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(GameplayLayerTrackTest, TheGoldRushEndMarkEndsTheRunAndTheAthleteRunsOutOfThePicture) {
    Game::getInstance()->setIsGoldRush(true);
    ASSERT_NE(build(), nullptr);
    startRunning(2.0f);
    TrackPartElement* mark = elementsOf(ELEMENT_BONUS_END).at(0);
    putAthleteAt(leftEdge(mark) - 20);
    ASSERT_GT(stepUntil([&] { return layer->is_finished; }, 30), 0);
    EXPECT_FALSE(mark->isActive());
    // Reported at once with true, whereas a fall in the gold rush is reported later and with
    // false.
    EXPECT_EQ(sceneDelegate.goldRushEnds, std::vector<bool>{true});
    EXPECT_TRUE(sceneDelegate.gameOvers.empty());
    EXPECT_EQ(soundsPlayed().back(), "between_track_fans");
    EXPECT_TRUE(hud.called("score_hide 1"));
    EXPECT_TRUE(hud.called("timer_hide 0"));
    EXPECT_TRUE(hud.called("timer_pause"));
    // The camera has to let go of the player, or it would keep the athlete in the picture and the
    // run out of it could not happen.
    EXPECT_NE(layer->camera->getFollowing(), layer->player);
    EXPECT_EQ(layer->camera->getFollowRate(), 0.1f);

    ASSERT_GT(stepUntil([&] { return layer->player->getIsStopped(); }, 600), 0);
    // The player's position is relative to the world node, so it is converted before it is
    // compared with the layer's right edge.
    EXPECT_GT(layer->world->convertToWorldSpace(layer->player->getPosition()).x, layer->getContentSize().width);
    EXPECT_EQ(layer->player->getSkeleton()->getCurrent(15), nullptr);
}

}  // namespace
