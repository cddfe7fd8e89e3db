/*
 * Builds a record badge on demand and recolours it when the player's best beats the record. The
 * getters create each part on first use and keep it, with the labels as children of the badge, so
 * scaling or hiding the badge takes them along. setType fills in texts and colours, and animate
 * hides the badge and pops it in. The icon's size must be set before the first getter runs, since
 * the badge takes its scale and position from it.
 */
#include "game/screens/WorldRecordIcon.h"

#include "engine/core/Actions.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/screens/MenuActions.h"
#include "game/widgets/NodeFit.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
const engine::Color3B kYellow{255, 253, 56};
const engine::Color3B kBeatenBlue{51, 142, 251};

TRACK_BY_SPORT_DISCIPLINE disciplineOf(ITEM_SKILL type) {
    switch (type) {
        case ITEM_SKILL_RUNNING: return DISCIPLINE_RUNNING;
        case ITEM_SKILL_HURDLES: return DISCIPLINE_HURDLES;
        case ITEM_SKILL_JAVELIN_THROW: return DISCIPLINE_JAVELIN;
        // Values outside the four skills also end up here; setType turns those away before it
        // asks.
        default: return DISCIPLINE_LONG_JUMP;
    }
}

}  // namespace

WorldRecordIcon* WorldRecordIcon::createWithSize(const engine::Size& size) {
    auto* icon = engine::createRef<WorldRecordIcon>();
    if (icon) icon->setContentSize(size);
    return icon;
}

const char* WorldRecordIcon::recordText(ITEM_SKILL type) {
    // The enum value is the index, so the texts must stay in ITEM_SKILL order. The range check
    // keeps other values from reading outside the array.
    static constexpr const char* kRecords[] = {"9:58s", "12:20s", "104.80m", "8.95m"};
    return type >= ITEM_SKILL_RUNNING && type <= ITEM_SKILL_LONG_JUMP ? kRecords[type] : "";
}

bool WorldRecordIcon::isRecordBeaten(ITEM_SKILL type) { return Game::beat_world_record(disciplineOf(type)); }

engine::Sprite* WorldRecordIcon::getBg() {
    if (bg_) return bg_;
    const engine::Size size = getContentSize();
    bg_ = engine::Sprite::create("universal/badge.png");
    bg_->setColor(kYellow);
    bg_->setScale(node_fit::scaleToHeight(bg_, size.height));
    bg_->setPosition(0.5f * size.width, 0.5f * size.height);
    addChild(bg_);
    return bg_;
}

engine::Label* WorldRecordIcon::getRecordNameLabel() {
    if (name_) return name_;
    engine::Sprite* bg = getBg();
    const engine::Size badge = bg->getContentSize();
    name_ = engine::Label::createWithTTF("RECORD", kFont, SpaceDirector::getInstance()->getScaledFontSize(30), {},
                                         engine::TextHAlignment::CENTER);
    // Measured against the badge's unscaled height, because the label sits inside the badge and
    // shares its scale.
    name_->setScale(node_fit::scaleToHeight(name_, 0.185f * badge.height));
    name_->setPosition(0.5f * badge.width, 0.68f * badge.height);
    name_->setColor({50, 50, 50});
    bg->addChild(name_);
    return name_;
}

engine::Label* WorldRecordIcon::getRecordScoreLabel() {
    if (score_) return score_;
    engine::Sprite* bg = getBg();
    const engine::Size badge = bg->getContentSize();
    score_ = engine::Label::createWithTTF("10.00", kFont, SpaceDirector::getInstance()->getScaledFontSize(35));
    // The scale is worked out for the placeholder and stays when setType puts in the real text.
    score_->setScale(node_fit::scaleToHeight(score_, 0.26f * badge.height));
    score_->setPosition(0.5f * badge.width, 0.29f * badge.height);
    score_->setColor(engine::Color3B::BLACK);
    bg->addChild(score_);
    return score_;
}

void WorldRecordIcon::setType(ITEM_SKILL type) {
    if (type < ITEM_SKILL_RUNNING || type > ITEM_SKILL_LONG_JUMP) return;
    type_ = type;
    engine::Label* name = getRecordNameLabel();
    name->setString("WORLD\nRECORD");  // two lines at the scale made for one
    getRecordScoreLabel()->setString(recordText(type));
    if (isRecordBeaten(type)) {
        name->setColor({230, 230, 230});
        getRecordScoreLabel()->setColor(engine::Color3B::WHITE);
        getBg()->setColor(kBeatenBlue);
    }
    getBg()->setVisible(true);
}

void WorldRecordIcon::animate(int stage, float delay) {
    if (stage == 0) {
        // setType makes the badge visible, so it has to run before stage 0, or the badge shows
        // before its delay is over.
        getBg()->setVisible(false);
        runAction(menu_actions::after(delay, [this] { animate(1, 0); }));
    } else if (stage == 1) {
        menu_actions::popIn(getBg(), node_fit::scaleToHeight(getBg(), getContentSize().height), 0.7f, 1.4f);
    }
}
