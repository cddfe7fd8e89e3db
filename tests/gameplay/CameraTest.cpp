// The camera on a plain node tree: a 540 × 960 gameplay layer holding a centred
// 540 × 955.8 world box, as on the default screen.
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "game/gameplay/CustomFollow.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    // The box is as wide as the layer and centred on x 270, so its left edge lies at 0: a world x
    // is also a screen x until the camera moves the layer. The athlete's 108 is a fifth of the 540
    // width.
    CameraTest() {
        layer->setContentSize({540, 960});
        world->setContentSize({540, 955.8f});
        world->setAnchorPoint({0.5f, 0.5f});
        world->setPosition(270, 480);
        layer->addChild(world);
        athlete->setPosition(108, 430);
        world->addChild(athlete);
        camera = new CustomFollow(world);
    }
    // The camera was made with new, so its reference is given back by hand. The layer's RefPtr
    // goes only after this body, so the node tree is still held while the pool drains.
    ~CameraTest() override {
        camera->release();
        // No director runs here: hand back the created nodes' pool references by hand.
        engine::AutoreleasePool::getInstance().drain();
    }

    // Where the athlete shows across the screen.
    float screenX(const engine::Node* node) const {
        // A node's position is relative to its parent, so the parent does the converting; the node
        // must have one.
        return node->getParent()->convertToWorldSpace(node->getPosition()).x;
    }

    engine::RefPtr<engine::Node> layer = engine::Node::create();
    engine::Node* world = engine::Node::create();
    engine::Node* athlete = engine::Node::create();
    CustomFollow* camera = nullptr;
};

TEST_F(CameraTest, AnchorLivesInTheWorldAndTheLayerIsWhatMoves) {
    EXPECT_EQ(camera->getAnchor()->getParent(), world);
    EXPECT_EQ(camera->getLayer(), layer.get());
    EXPECT_FLOAT_EQ(camera->getFollowRate(), 0.1f);
    EXPECT_FLOAT_EQ(camera->getOffsetRate(), 0.1f);
}

TEST_F(CameraTest, RateOneHoldsTheAthleteAtItsPlaceEveryFrame) {
    camera->set_following_node(athlete, 1.0f);
    camera->set_offset(540 * 0.2f, 1.0f);
    for (int frame = 0; frame < 5; ++frame) {
        // After five steps of 4.5 the athlete is at 130.5 and the layer at 108 - 130.5 = -22.5,
        // which keeps it at 108 on the screen.
        athlete->setPositionX(athlete->getPositionX() + 4.5f);
        camera->update(1.0f / 60);
        EXPECT_FLOAT_EQ(camera->getAnchor()->getPositionX(), athlete->getPositionX());
        EXPECT_FLOAT_EQ(camera->getOffset(), 108);
        EXPECT_NEAR(screenX(athlete), 108, 1e-3f);
        EXPECT_FLOAT_EQ(layer->getPositionY(), 0) << "never vertically";
    }
}

TEST_F(CameraTest, FollowingStartsFromWhereTheNodeShowsAndEasesToTheOffset) {
    athlete->setPositionX(300);
    camera->set_following_node(athlete, 1.0f);
    EXPECT_FLOAT_EQ(camera->getOffset(), 300) << "screen x less the margin beside the world";
    camera->set_offset(100, 0.5f);
    // A zero time step still moves a whole step, since the rates count per update: from 300
    // towards 100 at one half gives 200, then 150.
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->getOffset(), 200);
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->getOffset(), 150);
}

TEST_F(CameraTest, RateOneTenthClosesATenthOfTheGapAndSnapsBelowATenthOfAPoint) {
    athlete->setPositionX(100);
    camera->set_following_node(athlete, 0.1f);
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->getAnchor()->getPositionX(), 10);
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->getAnchor()->getPositionX(), 19);
    int frames = 2;
    while (camera->getAnchor()->getPositionX() != athlete->getPositionX() && frames < 200) {
        const float gap = athlete->getPositionX() - camera->getAnchor()->getPositionX();
        camera->update(0);
        ++frames;
        if (camera->getAnchor()->getPositionX() == athlete->getPositionX()) {
            // The gap shrinks to nine tenths each update and snaps once a tenth of it is below
            // 0.1, so once it is below 1. The gap before was at least 1, hence the 0.9 as lower
            // bound. From 100 that takes 45 updates.
            EXPECT_LT(gap * 0.1f, 0.1f) << "snapped only once the step was below 0.1";
            EXPECT_GE(gap, 0.9f);
        }
    }
    EXPECT_EQ(camera->getAnchor()->getPositionX(), athlete->getPositionX());
    EXPECT_LT(frames, 200);
}

TEST_F(CameraTest, OffsetSnapsOnceItsStepIsBelowAHundredthOfAPoint) {
    camera->set_offset(1.0f, 0.5f);
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->getOffset(), 0.5f);
    // Six updates in all halve the gap from 1 to 1/64. The sixth step was itself 1/64, about
    // 0.016, still too large to snap.
    for (int i = 0; i < 5; ++i) camera->update(0);
    EXPECT_FLOAT_EQ(camera->getOffset(), 1.0f - 1.0f / 64);
    camera->update(0);  // the step would be 1/128, inside the snap window
    EXPECT_EQ(camera->getOffset(), 1.0f);
}

TEST_F(CameraTest, RatesOfZeroAndAboveOneLandAtOnce) {
    struct Case {
        float rate;
        float storedAfterUpdate;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2.5f, 1}}) {
        // Each case starts from the same place. The layer has to go back too, because following a
        // node takes the offset from where it shows on the screen.
        camera->getAnchor()->setPositionX(0);
        layer->setPositionX(0);
        athlete->setPositionX(250);
        camera->set_following_node(athlete, c.rate);
        camera->set_offset(108, c.rate);
        // Setting a rate stores it as given; 2.5 becomes 1 only in the update, while 0 stays 0 and
        // still lands at once.
        EXPECT_FLOAT_EQ(camera->getFollowRate(), c.rate);
        camera->update(0);
        EXPECT_FLOAT_EQ(camera->getAnchor()->getPositionX(), 250) << c.rate;
        EXPECT_FLOAT_EQ(camera->getOffset(), 108) << c.rate;
        EXPECT_FLOAT_EQ(camera->getFollowRate(), c.storedAfterUpdate) << c.rate;
        EXPECT_FLOAT_EQ(camera->getOffsetRate(), c.storedAfterUpdate) << c.rate;
        EXPECT_FLOAT_EQ(layer->getPositionX(), 108 - 250.0f) << c.rate;
    }
}

TEST_F(CameraTest, SwitchingToAnEndMarkerLetsTheAthleteRunOutOfThePicture) {
    camera->set_following_node(athlete, 1.0f);
    camera->set_offset(108, 1.0f);
    camera->update(0);
    engine::Node* marker = engine::Node::create();
    marker->setPosition(athlete->getPositionX() + 200, 430);
    world->addChild(marker);
    camera->set_following_node(marker, 0.1f);
    // Following the marker has just set the offset to its screen place, 308, so 108 must be asked
    // for again. The offset jumps there at once while the anchor closes a tenth of its 200 points
    // per update: the marker shows at 288 after the first.
    camera->set_offset(108, 1.0f);
    float lastMarkerX = screenX(marker);
    for (int frame = 0; frame < 240; ++frame) {
        athlete->setPositionX(athlete->getPositionX() + 6);
        camera->update(0);
        EXPECT_LE(screenX(marker), lastMarkerX + 1e-3f) << "the view glides onto the marker";
        lastMarkerX = screenX(marker);
    }
    EXPECT_NEAR(screenX(marker), 108, 1e-3f);
    // The athlete ends at 108 + 240 * 6 = 1548 and the layer at 108 - 308 = -200, so it shows at
    // 1348.
    EXPECT_GT(screenX(athlete), 540) << "the athlete has run out on the right";
}

TEST_F(CameraTest, AFollowedNodeTakenOffStageStaysSafeToFollow) {
    engine::Node* javelin = engine::Node::create();
    javelin->setPositionX(400);
    world->addChild(javelin);
    camera->set_following_node(javelin, 1.0f);
    // Leaving the world drops the parent's reference but not the node's own position, so the
    // anchor still lands on 400.
    javelin->removeFromParent();
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->getAnchor()->getPositionX(), 400);
}

// Stands outside the fixture, whose world box has a parent from the start. Without one there is no
// layer to move, and even at rate 1 the anchor stays at 0.
TEST(CameraWithoutLayer, AWorldBoxWithoutParentMovesNothing) {
    engine::RefPtr<engine::Node> world = engine::Node::create();
    engine::RefPtr<engine::Node> athlete = engine::Node::create();
    athlete->setPositionX(50);
    auto* camera = new CustomFollow(world.get());
    camera->set_following_node(athlete.get(), 1.0f);
    camera->update(0);
    EXPECT_EQ(camera->getLayer(), nullptr);
    EXPECT_FLOAT_EQ(camera->getAnchor()->getPositionX(), 0);
    camera->release();
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
