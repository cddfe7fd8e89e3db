/*
 * Plays and draws a skeleton as textured quads. loadData gives read-only data that several nodes
 * can share, and init builds each node's own Skeleton and AnimationState from it. From then on,
 * update lets the AnimationState pose the skeleton, and draw reads that pose slot by slot. Quads
 * collect in vertices_ and indices_ while texture and blend stay the same, and flush hands them to
 * the canvas.
 */
#include "engine/render/SkeletonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Canvas.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonJson.h"

namespace engine {
namespace {

// Indices are 16-bit: a batch ends before its vertices would overflow them.
constexpr size_t kMostVerticesPerBatch = 65532;

// The return after the switch covers a value outside the enumerators and draws it as Normal.
BlendMode toBlendMode(SlotBlend blend) {
    switch (blend) {
        case SlotBlend::Normal: return BlendMode::Alpha;
        case SlotBlend::Additive: return BlendMode::Additive;
        case SlotBlend::Multiply: return BlendMode::Multiply;
        case SlotBlend::Screen: return BlendMode::Screen;
    }
    return BlendMode::Alpha;
}

// Rounds to the nearest whole number: 127.5 becomes 128. Clamping comes first, so the largest sum
// is 255.5, which still truncates to 255.
uint8_t channel(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f); }

// The page picture through the texture cache, smooth unless the atlas asks for nearest.
AtlasTexture loadPageTexture(const AtlasPage& page) {
    Texture* texture = TextureCache::getInstance().addImage(page.imagePath);
    if (!texture) return {};
    // Set on the texture the cache hands out, so whatever else shows that same texture is filtered
    // this way too.
    texture->setSmooth(page.magFilter != AtlasFilter::Nearest);
    return {RefPtr<Ref>(texture), texture->getPixelsWide(), texture->getPixelsHigh()};
}

}  // namespace

// The atlas comes first because the skeleton loader takes it over as part of the data. A failure
// at any step gives null.
std::shared_ptr<const SkeletonData> SkeletonNode::loadData(const std::string& jsonName, const std::string& atlasName) {
    const FileUtils& files = FileUtils::getInstance();
    const std::string atlasPath = files.fullPathForFilename(atlasName);
    if (atlasPath.empty()) {
        log("atlas %s: not found", atlasName.c_str());
        return nullptr;
    }
    auto atlas = Atlas::load(atlasPath, loadPageTexture);
    if (!atlas) return nullptr;
    const std::string jsonPath = files.fullPathForFilename(jsonName);
    if (jsonPath.empty()) {
        log("skeleton %s: not found", jsonName.c_str());
        return nullptr;
    }
    return SkeletonJson::load(jsonPath, std::move(atlas));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    return createRef<SkeletonNode>(std::move(data));
}

SkeletonNode::SkeletonNode() = default;
SkeletonNode::~SkeletonNode() = default;

// Data is checked before anything is built, so without it the node gets neither skeleton nor
// animation state.
bool SkeletonNode::init(std::shared_ptr<const SkeletonData> data) {
    if (!data || !Node::init()) return false;
    skeleton_ = std::make_unique<Skeleton>(data);
    state_ = std::make_unique<AnimationState>(data);
    if (data->atlas) {
        // One entry is added per page, even where the page has no texture, because draw uses an
        // attachment's page number as the index into this list.
        for (const AtlasPage& page : data->atlas->pages())
            pageTextures_.emplace_back(dynamic_cast<Texture*>(page.texture.get()));
    }
    scheduleUpdate();
    return true;
}

// Works only after a successful init: state_ and skeleton_ are null until then, and the methods
// from here on use them without a check.
bool SkeletonNode::setAnimation(int trackIndex, std::string_view name, bool loop) {
    return state_->setAnimation(trackIndex, name, loop);
}

void SkeletonNode::clearTrack(int trackIndex) { state_->clearTrack(trackIndex); }
void SkeletonNode::clearTracks() { state_->clearTracks(); }
const Animation* SkeletonNode::getCurrent(int trackIndex) const { return state_->getCurrent(trackIndex); }
void SkeletonNode::setTimeScale(float scale) { state_->setTimeScale(scale); }
float SkeletonNode::getTimeScale() const { return state_->getTimeScale(); }
void SkeletonNode::setEndListener(EndListener listener) { state_->setEndListener(std::move(listener)); }
void SkeletonNode::setEventListener(EventListener listener) { state_->setEventListener(std::move(listener)); }
bool SkeletonNode::setSkin(std::string_view name) { return skeleton_->setSkin(name); }

bool SkeletonNode::setAttachment(std::string_view slotName, std::string_view attachmentName) {
    return skeleton_->setSlotAttachment(slotName, attachmentName);
}

// Asks quietly, unlike the bone getters, which log an unknown name.
bool SkeletonNode::hasBone(std::string_view name) const { return skeleton_->findBone(name) >= 0; }

// Returns the bone's index, or a negative number after logging. The name is printed with an
// explicit length because a string_view need not end in a zero byte.
int SkeletonNode::boneOrLog(std::string_view name) const {
    const int bone = skeleton_->findBone(name);
    if (bone < 0)
        log("skeleton %s: no bone '%.*s'", skeleton_->data().source.c_str(), static_cast<int>(name.size()),
            name.data());
    return bone;
}

Vec2 SkeletonNode::getBoneWorldPosition(std::string_view name) const {
    const int bone = boneOrLog(name);
    if (bone < 0) return Vec2{};
    const BoneWorld& world = skeleton_->world(bone);
    return Vec2{world.x, world.y};
}

float SkeletonNode::getBoneWorldRotation(std::string_view name) const {
    const int bone = boneOrLog(name);
    return bone < 0 ? 0.0f : skeleton_->worldRotation(bone);
}

bool SkeletonNode::setBoneSetupRotation(std::string_view name, float degrees) {
    const int bone = boneOrLog(name);
    if (bone < 0) return false;
    // An infinite or NaN angle is stored as 0, and the call still returns true; left in, it would
    // spoil every position computed from it.
    skeleton_->setupPose(bone).rotation = std::isfinite(degrees) ? degrees : 0.0f;
    return true;
}

float SkeletonNode::getBoneSetupRotation(std::string_view name) const {
    const int bone = boneOrLog(name);
    return bone < 0 ? 0.0f : skeleton_->setupPose(bone).rotation;
}

Rect SkeletonNode::getSkeletonBounds() const {
    const SkeletonBounds b = skeleton_->bounds();
    return Rect{b.x, b.y, b.width, b.height};
}

// The box grows when the node is turned: a 10 x 10 box at 45 degrees gives about 14.1 x 14.1.
Rect SkeletonNode::getSkeletonBoundingBox() const { return getNodeToParentTransform().apply(getSkeletonBounds()); }

void SkeletonNode::update(float dt) {
    // A listener may take this node off the stage, dropping the last reference to it.
    const RefPtr<SkeletonNode> keepAlive(this);
    // If the node died inside this call, state_ would be destroyed while its own update is still
    // running.
    state_->update(dt, *skeleton_);
}

// Uses batchTexture_ and batchBlend_ as they are, so it must run before draw changes them.
// Clearing keeps the vectors' capacity for the next batch.
void SkeletonNode::flush(Canvas& canvas) {
    if (!indices_.empty()) {
        canvas.drawTriangles(batchTexture_, batchBlend_, vertices_.data(), static_cast<int>(vertices_.size()),
                             indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

// Goes through the slots in draw order and starts a new batch only when texture or blend changes
// or the batch is full. Slots are never regrouped, since overlapping pictures depend on their
// order: pages A, A, B, A with one blend give three batches.
void SkeletonNode::draw(Canvas& canvas, const AffineTransform& nodeToWorld) {
    const float opacity = getDisplayedOpacity();
    if (opacity <= 0) return;
    const Color3B tint = getDisplayedColor();
    const SkeletonData& data = skeleton_->data();
    float corners[8];
    for (const int slot : skeleton_->drawOrder()) {
        const SlotState& state = skeleton_->slot(slot);
        const RegionAttachment* attachment = state.attachment;
        if (!attachment || !attachment->drawable) continue;
        const size_t page = static_cast<size_t>(attachment->page);
        // The cast turns a negative page into a huge number, so the one comparison catches it as
        // well.
        const Texture* texture = page < pageTextures_.size() ? pageTextures_[page].get() : nullptr;
        if (!texture) continue;
        const SkeletonColor& slotColor = state.color;
        const SkeletonColor& own = attachment->color;
        // Opacity and tint run from 0 to 255, while slot and attachment colours act as factors:
        // opacity 255 with a slot alpha of 0.5 and an attachment alpha of 1 gives 127.5, stored as
        // 128.
        const uint8_t alpha = channel(opacity * slotColor.a * own.a);
        const BlendMode blend = toBlendMode(data.slots[static_cast<size_t>(slot)].blend);
        // Multiply is let through because the renderer maps it to SDL_BLENDMODE_MOD, which uses
        // the source colour and ignores its alpha, so the slot still darkens what is behind it.
        if (alpha == 0 && blend != BlendMode::Multiply) continue;
        skeleton_->worldCorners(slot, corners);
        // The limit is a multiple of 4, so whole quads fill it: 65528 vertices take one more quad,
        // 65532 start a new batch with indices from 0 again. At the first visible slot
        // batchTexture_ is null, so the texture always differs and the batch gets its values here.
        if (texture != batchTexture_ || blend != batchBlend_ || vertices_.size() + 4 > kMostVerticesPerBatch) {
            flush(canvas);
            batchTexture_ = texture;
            batchBlend_ = blend;
        }
        const Color4B colour{channel(tint.r * slotColor.r * own.r), channel(tint.g * slotColor.g * own.g),
                             channel(tint.b * slotColor.b * own.b), alpha};
        // Read before the four corners are added, so it is the index of this quad's first corner.
        const uint16_t first = static_cast<uint16_t>(vertices_.size());
        for (int i = 0; i < 8; i += 2) {
            // Vertices go to the canvas in world points, so the node's transform is applied here.
            // The uvs must list the corners in the same order as worldCorners does.
            vertices_.push_back({nodeToWorld.apply(Vec2{corners[i], corners[i + 1]}), colour,
                                 Vec2{attachment->uvs[i], attachment->uvs[i + 1]}});
        }
        // Bottom-left, top-left, top-right and bottom-right as two triangles.
        const uint16_t quad[6] = {first,
                                  static_cast<uint16_t>(first + 1),
                                  static_cast<uint16_t>(first + 2),
                                  static_cast<uint16_t>(first + 2),
                                  static_cast<uint16_t>(first + 3),
                                  first};
        // With `first` at 4 this adds 4, 5, 6 and 6, 7, 4: six indices sharing four vertices.
        indices_.insert(indices_.end(), quad, quad + 6);
    }
    // Sends the last batch, which no later change of texture or blend would push out.
    flush(canvas);
    // A plain pointer that keeps no texture alive, so it is dropped once drawing ends; the next
    // draw then starts by setting its batch anew.
    batchTexture_ = nullptr;
}

}  // namespace engine
