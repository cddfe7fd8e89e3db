/*
 * Dresses a button as a prize: a cached skeleton is scaled to the button's content sprite, given a
 * random skin, set idling and added as a child of that sprite.
 */
#include "game/gifts/PrizeSkeleton.h"

#include "engine/core/Random.h"
#include "game/core/SpaceDirector.h"

namespace prize_skeleton {

engine::SkeletonNode* standOn(VXButton* button, const std::string& name, float yShare) {
    auto data = SpaceDirector::getInstance()->get_spine_data_from_cache(name);
    if (!data) return nullptr;
    engine::SkeletonNode* skeleton = engine::SkeletonNode::createWithData(data);
    if (!skeleton) return nullptr;
    engine::Sprite* content = button->getContentSprite();
    const engine::Size size = content->getContentSize();
    const float height = skeleton->getSkeletonBounds().size.height;
    // A 200 high content and an 800 high skeleton give 0.25; a skeleton without height keeps its
    // own scale rather than dividing by zero.
    if (height > 0) skeleton->setScale(size.height / height);
    skeleton->setPosition(0.5f * size.width, yShare * size.height);
    pickRandomSkin(skeleton);
    skeleton->setAnimation(0, "idle", true);
    content->addChild(skeleton);
    return skeleton;
}

void pickRandomSkin(engine::SkeletonNode* skeleton) {
    static constexpr const char* kSkins[] = {"1", "2", "3"};
    // The range must match the indices of kSkins.
    skeleton->setSkin(kSkins[engine::Random::randomInt(0, 2)]);
}

}  // namespace prize_skeleton
