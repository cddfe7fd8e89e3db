/*
 * Runs one move action from start to finish on a director reset before and after. The move needs
 * 30 steps of 1/60 s; 40 leave room for rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

using namespace engine;

TEST(CoreSmoke, MoveEndsAtTarget) {
    Director::resetForTests();
    Director* d = Director::getInstance();
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    n->runAction(MoveTo::create(0.5f, Vec2{10, 20}));
    for (int i = 0; i < 40; ++i) d->step(1.0f / 60);
    EXPECT_EQ(n->getPosition(), (Vec2{10, 20}));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
    Director::resetForTests();
}
