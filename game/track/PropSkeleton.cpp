/*
 * Takes a skeleton from the shared cache, loading it there on a miss, and fits the holder to it.
 */
#include "game/track/PropSkeleton.h"

#include "engine/core/Log.h"
#include "game/core/SpaceDirector.h"

engine::SkeletonNode* attachPropSkeleton(engine::Node* holder, const std::string& name) {
    auto space = SpaceDirector::getInstance();
    auto data = space->get_spine_data_from_cache(name);
    if (!data) {
        space->preload_spine_json_data(name);
        data = space->get_spine_data_from_cache(name);
    }
    // Missing data and a node that could not be made end in the same log line.
    engine::SkeletonNode* skeleton = data ? engine::SkeletonNode::createWithData(data) : nullptr;
    if (!skeleton) {
        engine::log("track: skeleton \"%s\" is not available; the prop stays empty", name.c_str());
        return nullptr;
    }
    skeleton->setTimeScale(1);
    const engine::Size size = skeleton->getSkeletonBoundingBox().size;
    holder->setContentSize(size);
    // A box of 40 by 100 puts the skeleton at (20, 50).
    skeleton->setPosition(size.width / 2, size.height / 2);
    holder->addChild(skeleton);
    return skeleton;
}
