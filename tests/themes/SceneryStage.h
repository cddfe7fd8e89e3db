#pragma once
// The stage the sceneries are shown on, built the way the gameplay builds an attempt:
// a layer as large as the screen holding the theme (z 1) and the 9:16 world box
// (z 2) with the athlete on the running line; the camera keeps the athlete at 0.2 of
// the world's width and moves the layer, and with it the theme.
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "game/athlete/Player.h"
#include "game/gameplay/CustomFollow.h"
#include "game/themes/Theme.h"

namespace testing_support {

struct WorldGeometry {
    engine::Size world;
    float trackPosY = 0;  // in the world box
    float trackHeight = 0;
};

inline WorldGeometry worldGeometryFor(const engine::Size& visible) {
    WorldGeometry g;
    float w = visible.width, h = visible.width * 1.77f;
    if (h > visible.height) {
        h = visible.height;
        w = h * 0.5625f;
    }
    g.world = {w, h};
    g.trackPosY = h * 0.45f;
    g.trackHeight = h * 0.1325f;
    return g;
}

class SceneryStage {
public:
    // `athlete` false leaves the world empty (the athlete needs preloaded skeleton data).
    SceneryStage(engine::Node* parent, THEME_TYPE type, bool withAthlete = true) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        geometry = worldGeometryFor(visible);
        layer = engine::Layer::create();
        parent->addChild(layer);
        world = engine::Sprite::create();
        world->setTextureRect(engine::Rect(0, 0, geometry.world.width, geometry.world.height));
        world->setOpacity(0);
        world->setPosition(visible.width / 2, visible.height / 2);
        layer->addChild(world, 2);

        const float trackY = world->convertToWorldSpace({visible.width * 0.5f, geometry.trackPosY}).y;
        theme = Theme::createWithType(type, world->getBoundingBox().size, trackY, geometry.trackHeight);
        layer->addChild(theme, 1);

        speedStart = geometry.world.width * 0.5f;
        camera = new CustomFollow(world);
        engine::Node* followed = engine::Node::create();
        if (withAthlete) {
            athlete = Player::createWithSize({geometry.world.height * 0.12f, geometry.world.height * 0.12f});
            athlete->setAnchorPoint({0.5f, 0});
            athlete->setSpeedStart(speedStart);
            athlete->setSpeedMax(speedStart * 2.5f);
            athlete->setIsStopped(false);
            athlete->setAnimationByType(15, true);
            followed = athlete;
        }
        followed->setPosition(geometry.world.width * 0.2f, geometry.trackPosY);
        world->addChild(followed, 20);
        runner = followed;
        camera->set_following_node(runner, 1.0f);
        camera->set_offset(geometry.world.width * 0.2f, 1.0f);
        camera->update(0);
    }
    ~SceneryStage() { camera->release(); }
    SceneryStage(const SceneryStage&) = delete;
    SceneryStage& operator=(const SceneryStage&) = delete;

    // One frame of running at `speed` world points per second.
    void advance(float dt, float speed) {
        runner->setPositionX(runner->getPositionX() + dt * speed);
        if (athlete) athlete->setSpeedStep(speed);
        camera->update(dt);
    }
    // Where the running line is on the screen.
    float trackY() const { return theme->getBackground() ? theme->getBackground()->getTrackY() : 0; }

    WorldGeometry geometry;
    engine::Layer* layer = nullptr;
    engine::Sprite* world = nullptr;
    Theme* theme = nullptr;
    Player* athlete = nullptr;
    engine::Node* runner = nullptr;
    CustomFollow* camera = nullptr;
    float speedStart = 0;
};

}  // namespace testing_support
