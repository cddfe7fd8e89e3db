/*
 * Builds the parts of a share picture on demand inside one portrait frame. init() makes that
 * frame, and the part getters size and place their nodes by it, so a successful init() must come
 * first. Each of these getters keeps its node in a member and returns the same one on later calls,
 * with text and place as first set. borderLabels() works on whichever labels those members hold at
 * that moment.
 */
#include "game/screens/ShareLayer.h"

#include <string>

#include "engine/render/SkeletonNode.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"
#include "game/widgets/TextInk.h"

namespace {
constexpr const char* kFont = "fonts/FV_Almelo.ttf";
const engine::Color3B kYellow{250, 221, 18};
}  // namespace

ShareLayer* ShareLayer::create() { return engine::createRef<ShareLayer>(); }

bool ShareLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size layer = getContentSize();
    frame_ = node_fit::createPortraitFrame(layer);
    addChild(frame_);
    return true;
}

engine::Sprite* ShareLayer::getTitleSprite() {
    if (title_) return title_;
    const engine::Size frame = frame_->getContentSize();
    title_ = engine::Sprite::create("main_menu/logo.png");
    title_->setScale(node_fit::scaleToWidth(title_, 0.85f * frame.width));
    title_->setPosition(0.5f * frame.width, 0.83f * frame.height);
    frame_->addChild(title_);
    return title_;
}

engine::Label* ShareLayer::frameLabel(const char* text, float fontSize) {
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, SpaceDirector::getInstance()->getScaledFontSize(fontSize), {}, engine::TextHAlignment::CENTER);
    frame_->addChild(label);
    return label;
}

engine::Label* ShareLayer::getcommentLabel() {
    if (comment_) return comment_;
    const engine::Size frame = frame_->getContentSize();
    comment_ = frameLabel("TRY TO BEAT MY SCORE!", 150);
    comment_->setScale(node_fit::scaleToWidth(comment_, 0.7f * frame.width));
    comment_->setAnchorPoint({0.5f, 1});
    comment_->setPosition(0.5f * frame.width, 0.18f * getContentSize().height);
    comment_->setColor(kYellow);
    return comment_;
}

void ShareLayer::borderLabels(engine::Color3B border) {
    // A label not yet requested is null here and stays without a border if made later, so call
    // this after the getters the picture needs.
    for (engine::Label* label : {score_, comment_, hashtag_}) {
        if (label) applyInk(label, {label->getColor(), true, border});
    }
}

engine::Label* ShareLayer::getHashtagLabel() {
    if (hashtag_) return hashtag_;
    const engine::Size frame = frame_->getContentSize();
    hashtag_ = frameLabel("#HalvernSports", 100);
    hashtag_->setScale(node_fit::scaleToWidth(hashtag_, 0.4f * frame.width));
    // The bounding box includes the scale, so the scale has to be set first; a scaled height of 40
    // puts the label at y 42.
    hashtag_->setPosition(0.5f * frame.width, 1.05f * hashtag_->getBoundingBox().size.height);
    return hashtag_;
}

engine::Label* ShareLayer::getscoreLabel() {
    if (score_) return score_;
    const engine::Size frame = frame_->getContentSize();
    // The best score is read once, here; a later record does not change a label that already
    // exists.
    score_ = frameLabel(std::to_string(Game::getHighScore()).c_str(), 150);
    score_->setScale(node_fit::scaleToHeight(score_, 0.15f * frame.height));
    score_->setAnchorPoint({0.5f, 1});
    score_->setPosition(0.5f * frame.width, 0.325f * getContentSize().height);
    score_->setColor(kYellow);
    return score_;
}

float ShareLayer::get_track_pos_y() const { return 0.45f * frame_->getContentSize().height; }

engine::Vec2 ShareLayer::get_player_pos_default() const {
    const engine::Size frame = frame_->getContentSize();
    return {0.4f * frame.width, 0.45f * frame.height};
}

Player* ShareLayer::getPlayer() {
    if (player_) return player_;
    const float side = 0.12f * frame_->getContentSize().height;
    player_ = Player::createWithSize({side, side});
    // A failed creation leaves player_ null, so the next call tries again.
    if (!player_) return nullptr;
    // Anchored at the bottom middle, the athlete stands at the height get_track_pos_y() gives,
    // 0.45 of the frame.
    player_->setAnchorPoint({0.5f, 0});
    player_->setPosition(get_player_pos_default());
    frame_->addChild(player_, 1);
    // The throwing pose shows at once: the picture is taken in the same frame.
    if (engine::SkeletonNode* skeleton = player_->getSkeleton()) {
        skeleton->clearTracks();
        skeleton->setAnimation(10, "shot_1", false);
        // Zero elapsed time applies the pose without moving the animation on.
        skeleton->update(0);
    }
    if (player_->getTriangle()) player_->getTriangle()->setVisible(false);
    return player_;
}
