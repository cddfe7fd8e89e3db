#include "game/hud/GoldRushHeader.h"

#include "engine/core/Actions.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/NodeFit.h"

namespace {
// The ribbon breathes between these two opacities while it is shown.
constexpr uint8_t kRibbonDim = 100;
constexpr uint8_t kRibbonBright = 200;
constexpr float kBreathSeconds = 0.45f;
constexpr float kOpenSeconds = 0.75f;
// The lights start sweeping while the ribbon is still springing open.
constexpr float kSweepAfter = 0.35f;
constexpr float kFirstSweepSeconds = 0.3f;
constexpr float kSecondSweepDelay = 0.3f;
constexpr float kSecondSweepSeconds = 0.4f;
constexpr float kTitlePopSeconds = 0.25f;
constexpr int kReflectionZ = 1;
constexpr int kTitleZ = 5;
// The header's own opening actions, so a new opening replaces an unfinished one and
// leaves whatever else the screen runs on the header alone.
constexpr int kOpeningActionTag = 4501;
}  // namespace

GoldRushHeader* GoldRushHeader::createWithSize(const engine::Size& size) {
    return engine::createRef<GoldRushHeader>(size);
}

bool GoldRushHeader::init(const engine::Size& size) {
    if (!engine::Sprite::init()) return false;
    setTextureRect({0, 0, size.width, size.height});
    setOpacity(0);
    return true;
}

void GoldRushHeader::setState(int state) {
    state_ = state;
    if (state == GOLD_RUSH_HEADER_OPENING) open();
    if (state == GOLD_RUSH_HEADER_SWEEPING) sweep();
}

engine::Sprite* GoldRushHeader::getRibbon() {
    if (ribbon_) return ribbon_;
    const engine::Size& size = getContentSize();
    ribbon_ = engine::Sprite::create("goldrush/gold_rush_ribbon_without_reflections.png");
    ribbon_->setScaleX(node_fit::scaleToWidth(ribbon_, size.width));
    ribbon_->setScaleY(node_fit::scaleToHeight(ribbon_, size.height));
    ribbon_->setPosition(0.5f * size.width, 0.5f * size.height);
    addChild(ribbon_);
    return ribbon_;
}

engine::Sprite* GoldRushHeader::getRibbonCut() {
    if (ribbonCut_) return ribbonCut_;
    engine::Sprite* ribbon = getRibbon();
    const engine::Size& size = getContentSize();
    ribbonCut_ = engine::Sprite::create("goldrush/gold_rush_ribbon_without_reflections_cut.png");
    ribbonCut_->setScaleX(ribbon->getScaleX());
    ribbonCut_->setScaleY(0.85f * ribbon->getScaleY());
    ribbonCut_->setPosition(0.5f * size.width, 0.5f * size.height);
    addChild(ribbonCut_);  // after the ribbon, so on top of it
    return ribbonCut_;
}

engine::Label* GoldRushHeader::getTitleLabel() {
    if (titleLabel_) return titleLabel_;
    const engine::Size& size = getContentSize();
    titleLabel_ = engine::Label::createWithTTF("GOLD RUSH TIME!", "fonts/arial_narrow_7.ttf",
                                               SpaceDirector::getInstance()->getScaledFontSize(60));
    titleLabel_->setColor({205, 79, 84});
    titleLabel_->setPosition(0.5f * size.width, 0.45f * size.height);
    addChild(titleLabel_, kTitleZ);
    return titleLabel_;
}

engine::Sprite* GoldRushHeader::makeReflection() {
    engine::Sprite* reflection = engine::Sprite::create("goldrush/reflections.png");
    addChild(reflection, kReflectionZ);
    return reflection;
}

engine::Sprite* GoldRushHeader::getFirstReflection() {
    if (!firstReflection_) firstReflection_ = makeReflection();
    return firstReflection_;
}

engine::Sprite* GoldRushHeader::getSecondReflection() {
    if (!secondReflection_) secondReflection_ = makeReflection();
    return secondReflection_;
}

// The banner grows from a flat line to its full height with a spring, its ribbon
// starts to breathe, and the sweep follows before the spring has settled.
void GoldRushHeader::open() {
    stopAllActionsByTag(kOpeningActionTag);
    setScaleY(0);
    getRibbonCut();
    engine::Sprite* ribbon = getRibbon();
    ribbon->stopAllActions();
    ribbon->setOpacity(kRibbonDim);
    ribbon->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(kBreathSeconds, kRibbonBright), engine::FadeTo::create(kBreathSeconds, kRibbonDim)})));
    engine::Action* spring = engine::EaseElasticOut::create(engine::ScaleTo::create(kOpenSeconds, 1.0f, 1.0f), 1.0f);
    engine::Action* thenSweep =
        engine::Sequence::create({engine::DelayTime::create(kSweepAfter),
                                  engine::CallFunc::create([this] { setState(GOLD_RUSH_HEADER_SWEEPING); })});
    for (engine::Action* action : {spring, thenSweep}) {
        action->setTag(kOpeningActionTag);
        runAction(action);
    }
}

// Both lights wait beyond the left edge; the first crosses the whole banner, the
// second springs in and rests over the left end. The title pops up meanwhile.
void GoldRushHeader::sweep() {
    const engine::Size& size = getContentSize();
    const float lightHeight = getRibbonCut()->getBoundingBox().size.height;
    engine::Sprite* first = getFirstReflection();
    engine::Sprite* second = getSecondReflection();
    for (engine::Sprite* light : {first, second}) {
        light->stopAllActions();
        light->setScale(node_fit::scaleToHeight(light, lightHeight));
        light->setPosition(-light->getBoundingBox().size.width, 0.5f * size.height);
    }
    const float secondWidth = second->getBoundingBox().size.width;
    first->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kFirstSweepSeconds, {size.width + secondWidth, 0.5f * size.height}),
         engine::CallFunc::create([this] { setState(GOLD_RUSH_HEADER_SETTLED); })}));
    second->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSecondSweepDelay),
         engine::EaseElasticOut::create(
             engine::MoveTo::create(kSecondSweepSeconds, {0.45f * secondWidth, 0.5f * size.height}), 1.0f)}));

    engine::Label* title = getTitleLabel();
    title->stopAllActions();
    title->setScale(0);
    const float titleWidth = title->getContentSize().width;
    const float shownScale = titleWidth > 0 ? 0.6f * size.width / titleWidth : 1.0f;
    title->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kTitlePopSeconds, shownScale), 1.0f));
}
