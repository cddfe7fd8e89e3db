/*
 * Sorts the screen into one of three size classes and derives folders, scale factors and file
 * names from it. Nearly all of this starts at getDeviceSize, which reads the frame once, while the
 * 9:16 box is worked out from the visible size in the constructor. The engine's Director must
 * therefore have its view before the first getInstance. The same shared object keeps skeleton data
 * by name, to be preloaded first and fetched later, and can flash the running scene.
 */
#include "game/core/SpaceDirector.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Scene.h"
#include "engine/core/Singletons.h"
#include "engine/render/SkeletonNode.h"
#include "engine/render/Sprite.h"

namespace {

std::shared_ptr<SpaceDirector>& sharedDirector() {
    static std::shared_ptr<SpaceDirector> instance;
    return instance;
}

}  // namespace

std::shared_ptr<SpaceDirector> SpaceDirector::getInstance() {
    auto& instance = sharedDirector();
    if (!instance) {
        instance.reset(new SpaceDirector());
        engine::singletons::registerReset(&SpaceDirector::resetForTests);
    }
    return instance;
}

// Whoever still holds the shared pointer keeps the old director alive; the next getInstance builds
// a new one, which reads the frame size afresh.
void SpaceDirector::resetForTests() { sharedDirector().reset(); }

SpaceDirector::SpaceDirector() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Picks the largest box of about 9:16 that fits. A visible size of 640 x 1136 needs 1132.8 of
    // height and keeps its full width; 768 x 1024 would need about 1359, so its height decides and
    // the box is 576 x 1024.
    if (visible.width * 1.77f <= visible.height) {
        fhdAspectSize_ = {visible.width, visible.width * 1.77f};
    } else {
        fhdAspectSize_ = {visible.height * 0.5625f, visible.height};
    }
}

engine::Size SpaceDirector::getDeviceSize() {
    // Zero in both directions marks a size not read yet, so a frame that was still empty is asked
    // for again next time.
    if (deviceSize_.width == 0 && deviceSize_.height == 0) {
        deviceSize_ = engine::Director::getInstance()->getFrameSize();
    }
    return deviceSize_;
}

float SpaceDirector::getAspectRatio() {
    const engine::Size size = getDeviceSize();
    const float longSide = std::max(size.width, size.height);
    // An empty frame gives 0 rather than a division by zero.
    return longSide > 0 ? std::min(size.width, size.height) / longSide : 0.0f;
}

// A screen of 768 x 1024 gives exactly 0.75 and counts, as does anything closer to square.
bool SpaceDirector::isAspectRatio4to3() { return getAspectRatio() >= 0.75f; }

int SpaceDirector::getDeviceSizeType() {
    // The shorter side decides, so turning the device does not change its class.
    const float shortSide = std::min(getDeviceSize().width, getDeviceSize().height);
    if (shortSide <= 320) return 1;
    if (shortSide <= 768) return 2;
    return 3;
}

std::vector<std::string> SpaceDirector::getResourceSearchPaths() {
    switch (getDeviceSizeType()) {
        case 1: return {"SD"};
        case 2: return {"HD"};
        default: return {"HDR"};
    }
}

float SpaceDirector::getContentScaleFactor() {
    const float width = getDeviceSize().width;
    // Guards the divisions below against a frame without width.
    if (width <= 0) return 1.0f;
    switch (getDeviceSizeType()) {
        case 1: return 320.0f / (width * 0.8f);
        // The class comes from the shorter side but the factor from the width. A frame 640 wide in
        // class 2 gives 768 / 512 = 1.5, while one 1536 wide in class 3 gives 1.
        case 2: return 768.0f / (width * 0.8f);
        default: return 1536.0f / width;
    }
}

float SpaceDirector::getFontScaleFactor() {
    switch (getDeviceSizeType()) {
        case 1: return 0.565f;
        case 2: return 1.125f;
        case 3: return 2.25f;
        default: return 1.0f;
    }
}

float SpaceDirector::getScaledFontSize(float size) {
    // Divides by the scale set in the engine, not by getContentScaleFactor, so the result changes
    // if that setting does. In class 3, size 40 at an engine scale of 1 gives 90.
    return size * getFontScaleFactor() / engine::Director::getInstance()->getContentScaleFactor();
}

// Adds no separator, so the name must bring its own dash: "runner-" becomes "runner-hd.atlas" in
// class 2.
std::string SpaceDirector::withClassSuffix(const std::string& name, const char* extension) {
    const char* suffix = getDeviceSizeType() == 3 ? "hdr" : getDeviceSizeType() == 2 ? "hd" : "sd";
    return name + suffix + extension;
}

// The skeleton is shared by all classes; only the atlas and the picture differ between them.
std::string SpaceDirector::getSpineJsonFilePath(const std::string& name) { return name + ".json"; }
std::string SpaceDirector::getSpineAtlasFilePath(const std::string& name) { return withClassSuffix(name, ".atlas"); }
std::string SpaceDirector::getSpinePngFilePath(const std::string& name) { return withClassSuffix(name, ".png"); }

void SpaceDirector::preload_spine_json_data(const std::string& name) {
    if (spineDataCache_.count(name)) return;  // the first data of a name stays
    auto data = engine::SkeletonNode::loadData(getSpineJsonFilePath(name), getSpineAtlasFilePath(name + "-"));
    // A failed load leaves no entry, so a later preload tries again and the getter returns null
    // until one succeeds.
    if (data) spineDataCache_.emplace(name, std::move(data));
}

std::shared_ptr<const engine::SkeletonData> SpaceDirector::get_spine_data_from_cache(const std::string& name) const {
    const auto found = spineDataCache_.find(name);
    return found == spineDataCache_.end() ? nullptr : found->second;
}

void SpaceDirector::flashScreen(std::function<void()> callback) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) {
        // With no scene to flash over, the callback runs at once, so a caller waiting for it still
        // goes on.
        if (callback) callback();
        return;
    }
    engine::Sprite* flash = engine::Sprite::create();
    const engine::Size visible = director->getVisibleSize();
    flash->setTextureRect(engine::Rect(0, 0, visible.width, visible.height));
    flash->setAnchorPoint({0, 0});
    flash->setPosition(director->getVisibleOrigin());
    flash->setColor({255, 255, 255});
    flash->setOpacity(100);
    scene->addChild(flash, 101);
    // The steps run one after another, so the callback comes after about 0.52 seconds (0.02 + 0.1
    // + 0.4), once the flash has faded out but before its sprite is removed. The lambda holds its
    // own copy of the callback because the sequence runs on after this method returns.
    flash->runAction(engine::Sequence::create({
        engine::FadeIn::create(0.02f),
        engine::DelayTime::create(0.1f),
        engine::FadeOut::create(0.4f),
        engine::CallFunc::create([callback] {
            if (callback) callback();
        }),
        engine::RemoveSelf::create(),
    }));
}
