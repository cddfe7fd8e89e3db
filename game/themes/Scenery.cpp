/*
 * Builds a scenery from its SceneryLook and keeps it going while the camera moves. init() sets the
 * ratios, creates the layers and fills them with the frame, clouds, rows and stands, then drops
 * the layers left empty. Sprites that can come back are also entered in their layer's recycling
 * list. On each timer tick update() walks those lists, finds a rule by layer and tag, and lets
 * recycle() move or remove the sprites that have left on the left.
 */
#include "game/themes/Scenery.h"

#include <algorithm>

#include "engine/core/CompositeActions.h"
#include "engine/core/Director.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Random.h"
#include "game/core/Game.h"
#include "game/themes/SceneryPieces.h"

using scenery::Flip;
using scenery::Move;
using scenery::Of;
using scenery::Rest;
using scenery::Unit;

namespace {

constexpr engine::Color3B kTrackStrip{201, 89, 89};
constexpr const char* kLogo = "themes/halvern_sports.png";
// Out of 255, so a cloud is about 27 % opaque.
constexpr uint8_t kCloudOpacity = 70;
constexpr int kFirstNearLayer = 7;

int coin() { return engine::Random::randomInt(0, 1); }

// Equal ends give a fixed value without drawing a random number.
float pick(float lo, float hi) { return lo < hi ? engine::Random::randomReal(lo, hi) : lo; }

// Scales a picture uniformly to `length` across its height (or width), keeping a
// mirrored sprite mirrored. A picture that did not load has no size and stays as is.
void sizeTo(engine::Sprite* sprite, float length, bool byWidth) {
    // The content size ignores the current scale, so sizing a sprite again when it is recycled
    // does not compound.
    const engine::Size content = sprite->getContentSize();
    const float side = byWidth ? content.width : content.height;
    if (side <= 0) return;
    const float scale = std::max(length, 0.0f) / side;
    sprite->setScale(sprite->getScaleX() < 0 ? -scale : scale, scale);
}

// Two independent scales: the picture fills exactly `width` × `height`.
void stretchTo(engine::Sprite* sprite, float width, float height) {
    const engine::Size content = sprite->getContentSize();
    if (content.width <= 0 || content.height <= 0) return;
    sprite->setScale(std::max(width, 0.0f) / content.width, std::max(height, 0.0f) / content.height);
}

void applyFlip(engine::Sprite* sprite, Flip flip, int index) {
    switch (flip) {
        case Flip::None: break;
        case Flip::FlipCoin: sprite->setFlippedX(coin() == 0); break;
        case Flip::FlipCoinAfterFirst: {
            // The coin is tossed for the first sprite too, but its result is ignored there.
            const bool heads = coin() == 0;
            sprite->setFlippedX(heads && index > 0);
            break;
        }
        case Flip::MirrorCoin:
            // Mirroring through the scale carries over to children, so a small bush changes sides
            // with its big one.
            if (coin() == 0) sprite->setScaleX(-sprite->getScaleX());
            break;
    }
}

engine::Sprite* plainStrip(float width, float height, const engine::Color3B& colour) {
    engine::Sprite* strip = engine::Sprite::create();
    strip->setTextureRect(engine::Rect(0, 0, width, std::max(height, 0.0f)));
    strip->setColor(colour);
    return strip;
}

float width(const engine::Node* node) { return node->getBoundingBox().size.width; }
float worldX(const engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()).x; }

}  // namespace

std::vector<std::string> Scenery::picturesOf(const scenery::SceneryLook& look) {
    std::vector<std::string> pictures;
    const auto add = [&pictures](const char* picture) {
        // Paths are compared by their text, so a picture used in several places is listed once;
        // null marks an optional picture that is not set.
        if (picture && std::find(pictures.begin(), pictures.end(), picture) == pictures.end())
            pictures.push_back(picture);
    };
    // Largest first, so the slowest to decode starts first.
    add(look.sky);
    add(look.ground);
    for (const scenery::Landmark& landmark : look.landmarks) add(landmark.picture);
    for (const char* stand : look.stands) add(stand);
    for (const scenery::Row& row : look.rows) {
        add(row.picture);
        add(row.pictureOnCoinZero);
    }
    for (const scenery::Cloud& cloud : look.clouds) add(cloud.picture);
    add(kLogo);
    add(scenery::kGrassParticles);
    return pictures;
}

bool Scenery::init() {
    // The base init() copies the ratios into the layers, so setting them later would have no
    // effect.
    setRatios(look_.ratios);
    if (!ParallaxBackground::init()) return false;
    screen_ = engine::Director::getInstance()->getVisibleSize();
    // This is also the top edge of the track bed, which is 1.4 track heights tall and centred on
    // the track: with the track at 300 and 100 high, the bed covers 230 to 370.
    skyBottom_ = getTrackY() + 0.7f * getTrackHeight();
    // Heights given as fractions of the world count from the world box's bottom edge:
    // on a screen taller than 9:16 the box is centred with a margin below it, and
    // without it the near scenery would sink into the track.
    worldBottom_ = (screen_.height - getSize().height) / 2;
    buildFrame();
    buildClouds();
    for (const scenery::Row& row : look_.rows)
        if (row.layer < kFirstNearLayer) buildRow(row);
    // Stands and rows on layer 7 share one z order, so the stands go in first to end up behind the
    // grass and bushes.
    buildStands();
    for (const scenery::Row& row : look_.rows)
        if (row.layer >= kFirstNearLayer) buildRow(row);
    // Must come last: buildRow() skips a missing layer, and buildStands() uses layer 7 without
    // checking it.
    removeEmptyLayers();
    return true;
}

// Each call picks anew: 0.02 to 0.1 of a world 1000 high gives 20 to 100.
float Scenery::lengthOf(const scenery::Extent& extent) const {
    const float base = extent.of == Of::ScreenHeight  ? screen_.height
                       : extent.of == Of::ScreenWidth ? screen_.width
                                                      : getSize().height;
    return base * pick(extent.lo, extent.hi);
}

float Scenery::spacingOf(const scenery::Spacing& spacing, float ownWidth) const {
    const float unit = spacing.unit == Unit::OwnWidth ? ownWidth : getSize().width;
    return spacing.factor * unit * pick(spacing.lo, spacing.hi);
}

// Z order within layer 1: sky 0, landmarks their own, clouds 4, ground and top strip 6, track bed
// 7, track 8.
void Scenery::buildFrame() {
    engine::Sprite* frame = getLayer(1);
    const float LW = screen_.width, LH = screen_.height;
    const float skyHeight = std::max(LH - skyBottom_, 0.0f);
    const float groundHeight = std::max(getTrackY() - 0.7f * getTrackHeight(), 0.0f);

    engine::Sprite* sky = engine::Sprite::create(look_.sky);
    stretchTo(sky, LW, skyHeight);
    sky->setPosition(LW / 2, LH - skyHeight / 2);
    frame->addChild(sky, 0);

    for (const scenery::Landmark& landmark : look_.landmarks) {
        engine::Sprite* sprite = engine::Sprite::create(landmark.picture);
        sizeTo(sprite, lengthOf(landmark.size), landmark.size.of == Of::ScreenWidth);
        sprite->setAnchorPoint(landmark.anchor);
        sprite->setPosition(landmark.x * LW, landmark.y * LH);
        // Five degrees every half second, a full turn in 36 seconds.
        if (landmark.turns) sprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.5f, 5)));
        frame->addChild(sprite, landmark.z);
    }

    engine::Sprite* ground = engine::Sprite::create(look_.ground);
    stretchTo(ground, LW, groundHeight);
    ground->setPosition(LW / 2, groundHeight / 2);
    frame->addChild(ground, 6);

    const float topGround = getTopGroundHeight();
    engine::Sprite* topStrip = plainStrip(LW, topGround, look_.topGround);
    topStrip->setPosition(LW / 2, skyBottom_ - topGround / 2);
    frame->addChild(topStrip, 6);

    engine::Sprite* trackBed = plainStrip(LW, 1.4f * getTrackHeight(), look_.trackBed);
    trackBed->setPosition(LW / 2, getTrackY());
    frame->addChild(trackBed, 7);

    // Drawn over the bed, it leaves a border of 0.2 track heights above and below.
    engine::Sprite* track = plainStrip(LW, getTrackHeight(), kTrackStrip);
    track->setPosition(LW / 2, getTrackY());
    frame->addChild(track, 8);
}

void Scenery::buildClouds() {
    for (const scenery::Cloud& cloud : look_.clouds) {
        engine::Sprite* sprite = engine::Sprite::create(cloud.picture);
        sizeTo(sprite, cloud.height * screen_.height, false);
        sprite->setPosition(cloud.x * screen_.width, cloud.y * screen_.height);
        sprite->setOpacity(kCloudOpacity);
        sprite->setTag(look_.cloudTag);
        // Ten points a second to the left, for ever.
        sprite->runAction(engine::RepeatForever::create(engine::MoveBy::create(0.2f, {-2, 0})));
        getLayer(1)->addChild(sprite, 4);
        recycled(1).push_back(sprite);
    }
}

void Scenery::buildRow(const scenery::Row& row) {
    engine::Sprite* layer = getLayer(row.layer);
    if (!layer) return;
    for (int i = 0; i < row.count; ++i) {
        // The coin is tossed only if the row has a second picture.
        const char* picture = row.pictureOnCoinZero && coin() == 0 ? row.pictureOnCoinZero : row.picture;
        engine::Sprite* sprite = engine::Sprite::create(picture);
        sprite->setAnchorPoint(row.anchor);
        // Size comes before the flip, because MirrorCoin negates the scale set here, and before
        // the box is measured, because spacing may count in the sprite's own width.
        sizeTo(sprite, lengthOf(row.height), row.height.of == Of::ScreenWidth);
        applyFlip(sprite, row.flip, i);
        if (row.tinted) sprite->setColor(look_.grass);
        sprite->setTag(row.tag);

        const engine::Rect box = sprite->getBoundingBox();
        const float x = row.x0 * screen_.width + spacingOf(row.spacing, box.size.width) * static_cast<float>(i);
        // Rest::SkyBottom keeps this value; the other two cases below replace it.
        float y = skyBottom_;
        if (row.rest == Rest::WorldHeight) y = worldBottom_ + getSize().height * pick(row.yLo, row.yHi);
        if (row.rest == Rest::OnTopGround) y = skyBottom_ + box.size.height / 2;
        sprite->setPosition(x, y);

        if (row.smallBush) {
            // Its own picture at 0.65 of its size, at its foot on the right.
            engine::Sprite* small = engine::Sprite::create(picture);
            small->setScale(0.65f);
            small->setTag(10);
            const engine::Size content = sprite->getContentSize();
            // Measured in the big bush's unscaled picture size, since the child inherits its
            // scale. The small bush is not put in the recycling list; it travels with its parent.
            small->setPosition(1.4f * content.width, 0.34f * content.height);
            sprite->addChild(small);
        }
        layer->addChild(sprite, 0);
        recycled(row.layer).push_back(sprite);
    }
}

void Scenery::buildStands() {
    // An empty first entry means no stands, even if the second is set.
    if (!look_.stands[0]) return;
    const bool hidden = look_.standsHiddenInTutorial && Game::getInstance()->getIsTutorial();
    float nextLeft = 0;
    for (const char* picture : look_.stands) {
        if (!picture) continue;
        engine::Sprite* stand = engine::Sprite::create(picture);
        sizeTo(stand, 0.15f * screen_.height, false);
        const float standWidth = width(stand);
        // The stands touch edge to edge: widths of 300 and 200 give centres at 150 and 400.
        stand->setPosition(nextLeft + standWidth / 2, worldBottom_ + 0.68f * getSize().height);
        nextLeft += standWidth;
        stand->setTag(look_.tribuneTag);
        // Hidden stands are still built and recycled like visible ones.
        stand->setVisible(!hidden);

        engine::Sprite* logo = engine::Sprite::create(kLogo);
        const engine::Size content = stand->getContentSize();
        // The logo is a child, so its size and place are fractions of the stand's unscaled
        // picture.
        sizeTo(logo, 0.1f * content.height, false);
        logo->setPosition(0.75f * content.width, 0.22f * content.height);
        stand->addChild(logo);

        getLayer(7)->addChild(stand, 0);
        recycled(7).push_back(stand);
    }
}

void Scenery::removeEmptyLayers() {
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        if (getLayer(layer) && getLayer(layer)->getChildrenCount() == 0) removeLayer(layer);
    }
}

// The first match wins, so a rule for one tag must be listed before a rule with tag -1 on the same
// layer, or it is not reached. Null means the sprite is left where it is.
const scenery::Recycle* Scenery::ruleFor(int layer, int tag) const {
    for (const scenery::Recycle& rule : look_.recycling) {
        if (rule.layer == layer && (rule.tag == -1 || rule.tag == tag)) return &rule;
    }
    return nullptr;
}

void Scenery::update(float /*dt*/) {
    // The layers as the camera has them now, not as the last frame drew them.
    updateChildPositions();
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        std::vector<engine::Sprite*>& list = recycled(layer);
        for (std::size_t j = 0; j < list.size(); ++j) {
            const scenery::Recycle* rule = ruleFor(layer, list[j]->getTag());
            // For a centred sprite 200 wide and k = 0.55, the move starts once its world x falls
            // below -110.
            if (!rule || worldX(list[j]) + rule->k * width(list[j]) >= 0) continue;
            // False means the list has lost an entry and the indices have shifted; the rest of
            // this layer waits for the next tick.
            if (!recycle(list, j, *rule)) break;
        }
    }
}

bool Scenery::recycle(std::vector<engine::Sprite*>& list, std::size_t j, const scenery::Recycle& rule) {
    engine::Sprite* sprite = list[j];
    switch (rule.move) {
        case Move::Remove:
            // The entry goes first, because removing the sprite from its parent may destroy it and
            // leave a dangling pointer in the list.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
            sprite->removeFromParent();
            return false;
        case Move::PastRightEdge:
            // Set in the layer's own coordinates without conversion, so it matches the screen edge
            // only while the layer itself is not displaced.
            sprite->setPositionX(screen_.width + spacingOf(rule.spacing, width(sprite)));
            return true;
        case Move::Shift: {
            applyFlip(sprite, rule.flip, 1);
            // Without a count in the rule, the whole list of the layer counts. Three sprites at a
            // spacing of 160 move one by 480, which puts it behind the other two.
            const std::size_t count = rule.count > 0 ? static_cast<std::size_t>(rule.count) : list.size();
            const float step = spacingOf(rule.spacing, width(sprite)) * static_cast<float>(count);
            sprite->setPositionX(sprite->getPositionX() + step);
            return true;
        }
        case Move::ToWorldPoint: {
            applyFlip(sprite, rule.flip, 1);
            // Resizing comes before the spacing below, which may use the new width. An upper end
            // of 0 keeps the old size.
            if (rule.newHeight.hi > 0) sizeTo(sprite, lengthOf(rule.newHeight), false);
            // Places count along the layer's whole list, whatever the tags: on layer 7 the stands
            // take the first positions.
            const float place = static_cast<float>(j + static_cast<std::size_t>(rule.indexShift));
            // On a screen 1000 wide, with a width of 200, a spacing of 0.55 to 1.2 and place 2,
            // the target lies between 1220 and 1480.
            const float target = screen_.width + spacingOf(rule.spacing, width(sprite)) * place;
            // The target is a screen position, so it is converted into the displaced layer's
            // coordinates; this relies on update() having refreshed the layer positions first.
            sprite->setPositionX(sprite->getParent()->convertToNodeSpace({target, 0}).x);
            return true;
        }
    }
    return true;
}
