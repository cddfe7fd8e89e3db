// The javelin as the player sees it in an HDR frame (1080 x 1920), the perfect bot
// throwing: carried in the hand over the shoulder on the run-up, and in flight clear
// of the score and of the distance panel, inside the picture, all the way down.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/SkeletonNode.h"
#include "game/app/SceneAutoplay.h"
#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/Progress.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/hud/GameplayTimer.h"
#include "game/hud/HudLayer.h"
#include "game/track/Javelin.h"
#include "tests/scene/GameSceneFixture.h"

namespace {

class JavelinViewTest : public scene_testing::GameSceneFixture {
protected:
    JavelinViewTest() {
        frameWidth = 1080;
        frameHeight = 1920;
    }

    // A scene box in scene coordinates.
    // Draws the next frame (the run is played without drawing) and keeps it as NAME.
    void shoot(const std::string& name) {
        director->setCanvas(renderer.get());
        stepFrames(1);
        saveScreenshot(name);
        director->setCanvas(nullptr);
    }

    static engine::Rect sceneBox(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        const engine::Node* parent = node->getParent();
        const engine::Vec2 a = parent->convertToWorldSpace({box.getMinX(), box.getMinY()});
        const engine::Vec2 b = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

TEST_F(JavelinViewTest, CarriedOverTheShoulderAndFlyingInView) {
    // With running and hurdles done before, the attempt opens with the javelin.
    Progress::getInstance().setBestTime(DISCIPLINE_RUNNING, 1000);
    Progress::getInstance().setBestTime(DISCIPLINE_HURDLES, 1200);
    SceneAutoplay bot({0, 0}, 7);
    GameScene* game = open();
    ASSERT_NE(game, nullptr);
    GameplayLayer* layer = game->getGameplayLayer();
    Player* athlete = layer->player;

    ASSERT_GT(stepUntil([&] { return athlete->getAnimationType() == athlete_anim::kJavelinRun; }, 60 * 60), 0);
    stepSeconds(0.5f);
    shoot("javelin-carried-1080x1920");
    // The fist that holds it is above the athlete's shoulders, the javelin rises ahead.
    const engine::SkeletonNode* skeleton = athlete->getSkeleton();
    const engine::Vec2 fist = skeleton->getBoneWorldPosition("javelin");
    EXPECT_GT(fist.y, skeleton->getBoneWorldPosition("arm_R").y + 50) << "held over the shoulder";
    EXPECT_LT(fist.x, skeleton->getBoneWorldPosition("head").x) << "behind the head, not through it";

    ASSERT_GT(stepUntil([&] { return layer->javelin != nullptr; }, 60 * 30), 0);
    HudLayer* hud = game->getHudLayer();
    const engine::Size visible = director->getVisibleSize();
    int flightFrames = 0;
    bool shot = false;
    while (layer->javelin && !layer->javelin->isLanded() && flightFrames < 60 * 10) {
        stepFrames(1);
        ++flightFrames;
        if (!layer->javelin || layer->javelin->isLanded()) break;
        const engine::Rect javelin = sceneBox(layer->javelin);
        SCOPED_TRACE(flightFrames);
        ASSERT_FALSE(javelin.intersectsRect(sceneBox(hud->getGameplayTimer())))
            << "behind the distance panel: javelin " << javelin.getMinX() << ".." << javelin.getMaxX() << ", "
            << javelin.getMinY() << ".." << javelin.getMaxY() << " panel "
            << sceneBox(hud->getGameplayTimer()).getMinX() << ".." << sceneBox(hud->getGameplayTimer()).getMaxX()
            << ", " << sceneBox(hud->getGameplayTimer()).getMinY() << ".."
            << sceneBox(hud->getGameplayTimer()).getMaxY();
        ASSERT_FALSE(javelin.intersectsRect(sceneBox(hud->getScoreLabel()))) << "behind the score";
        ASSERT_GE(javelin.getMinX(), 0);
        ASSERT_LE(javelin.getMaxX(), visible.width);
        ASSERT_LE(javelin.getMaxY(), visible.height);
        if (!shot && layer->javelin->getRotation() > 0) {  // past the top of its flight
            shoot("javelin-flying-1080x1920");
            shot = true;
        }
    }
    EXPECT_GT(flightFrames, 60) << "a whole flight was watched";
    EXPECT_TRUE(shot);
}

}  // namespace
