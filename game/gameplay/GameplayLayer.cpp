// Set-up, input and the small operations of the gameplay layer. The per-frame rules
// live in GameplayUpdate.cpp, the taps and the fall in GameplayTaps.cpp, the charge,
// the long jump and the javelin in GameplayLongJump.cpp and GameplayJavelin.cpp.
#include "game/gameplay/GameplayLayer.h"

#include <cstdio>

#include "engine/core/Actions.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Random.h"
#include "engine/render/SkeletonNode.h"
#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/AnalyticsEvents.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/gameplay/AttemptSetup.h"
#include "game/gameplay/CustomFollow.h"
#include "game/gameplay/GameplayDelegate.h"
#include "game/gameplay/GameplayHUD_Delegate.h"
#include "game/gameplay/Gameplay_tutorial_delegate.h"
#include "game/sound/SoundDirector.h"
#include "game/themes/Theme.h"
#include "game/track/Javelin.h"
#include "game/track/Track.h"
#include "game/track/TrackList.h"

using engine::Vec2;

// Builds one attempt, starts and freezes it, and holds the small operations the other rules share.
// init() fits the geometry first, because sizes, speeds and positions are read from it, then makes
// the world box, the scenery, the camera, the first track and the athlete in that order. After
// that the finger and the speed are only recorded here: touches set a flag, and speed changes
// store a target and a rate for the frame update to use. The athlete waits until start() releases
// him. Most pointers refer to children kept alive by the node tree, while the camera holds a
// reference of its own.
GameplayLayer* GameplayLayer::create() { return engine::createRef<GameplayLayer>(); }

// The camera is not a child of any node, so the reference taken by `new` in init() has to be given
// back here. The test covers an init() that failed before the camera was made.
GameplayLayer::~GameplayLayer() {
    if (camera) camera->release();
}

bool GameplayLayer::init() {
    if (!engine::Layer::init()) return false;
    const engine::Size layerSize = getContentSize();
    geometry_ = WorldGeometry::fittedTo(layerSize);
    const float W = geometry_.width;

    world = engine::Sprite::create();
    world->setTextureRect({0, 0, geometry_.width, geometry_.height});
    world->setAnchorPoint({0.5f, 0.5f});
    world->setPosition(layerSize.width * 0.5f, layerSize.height * 0.5f);
    world->setColor(engine::Color3B::WHITE);
    // The box itself is invisible; it serves as the common coordinate space for track, athlete and
    // effects, drawn above the scenery (2 over 1).
    world->setOpacity(0);
    addChild(world, 2);

    // The theme is a child of the layer, not of the world box, so the height of the track has to
    // be converted out of the box's coordinates. This needs the box to be in its final position
    // already.
    const float runningLineY = world->convertToWorldSpace({layerSize.width * 0.5f, get_track_pos_y()}).y;
    theme = Theme::createWithType(static_cast<THEME_TYPE>(chooseTheme()), world->getBoundingBox().size, runningLineY,
                                  get_track_height());
    if (theme) addChild(theme, 1);

    camera = new CustomFollow(world);

    const TRACK_BY_SPORT_DISCIPLINE first = chooseDisciplines();
    addTrack(first, -1);
    if (discipline_index == static_cast<int>(discipline_order.size())) discipline_index = 0;

    const float side = geometry_.playerSide();
    player = Player::createWithSize({side, side});
    // A failed athlete ends the set-up before the frame update and the touch listener are
    // registered, so neither can run with a null player.
    if (!player) return false;
    player->setAnchorPoint({0.5f, 0});
    world->addChild(player, 20);
    player->setPosition(get_player_pos_default());
    player->setSpeedStart(get_speed_start());
    player->setSpeedMax(get_speed_max());
    player->setCurrentPartId(PART_START);

    scheduleUpdate();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // onTouchBegan returns true on each path, so this layer claims the touch: listeners below
    // don't get it, and its end is delivered to onTouchEnded.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    camera->set_following_node(player, 1.0f);
    // The tutorial uses half the box width as its offset, other runs a fifth: for a width of 1000,
    // 500 against 200.
    camera->set_offset(W * (isTutorial() ? 0.5f : 0.2f), 1.0f);

    if (isTutorial()) {
        auto game = Game::getInstance();
        // Game outlives the attempt, so values left by an earlier tutorial run must be reset
        // before this one starts.
        game->setTutorialActionPressed(false);
        game->setTutorialStep(1);
        if (Game::getSessionCount() == 1) analytics_events::send("TUTORIAL", "TUTORIAL_STATUS", "PRE_STARTED");
    }
    return true;
}

// Returns the scenery to show, which can differ from the one stored. Without a long jump best no
// random number is drawn and the fixed 100 is passed on.
int GameplayLayer::chooseTheme() {
    const bool hasLongJumpBest = Game::getLongJumpBestDistance() > 0;
    const int draw = hasLongJumpBest ? engine::Random::randomInt(1, 100) : 100;
    const int stored = attempt_setup::nextTheme(Progress::getInstance().lastTheme(), hasLongJumpBest, draw);
    // Stored before the special cases below, so a gold rush or tutorial run updates the stored
    // theme too, although it shows its own scenery.
    Progress::getInstance().setLastTheme(stored);
    if (isGoldRush()) return THEME_BONUS_LEVEL;
    if (isTutorial()) return THEME_RIO_DE_JANEIRO;
    return stored;
}

// Returns the discipline of the first track, and on the way fills discipline_order and switches
// the music. The tutorial returns early, leaving the order empty and the stored bests unread.
TRACK_BY_SPORT_DISCIPLINE GameplayLayer::chooseDisciplines() {
    auto sound = SoundDirector::getInstance();
    TRACK_BY_SPORT_DISCIPLINE first = DISCIPLINE_TUTORIAL;
    if (isTutorial()) {
        sound->playMenuMusic();
        return first;
    }
    // A zero stands for a best not yet set. One zero is enough to prevent the shuffle: with three
    // bests and a javelin distance of 0, the seed is the constant 1.
    attempt_setup::StoredBests bests;
    bests.runTime = Progress::getInstance().bestTime(DISCIPLINE_RUNNING);
    bests.hurdlesTime = Progress::getInstance().bestTime(DISCIPLINE_HURDLES);
    bests.javelinDistance = Progress::getInstance().bestDistance(DISCIPLINE_JAVELIN);
    bests.longJumpDistance = Game::getLongJumpBestDistance();
    const int lastPlayed = Progress::getInstance().lastPlayedDiscipline();
    // Only a player with every best gets a shuffle; the others never read the clock.
    const bool shuffles =
        bests.runTime != 0 && bests.hurdlesTime != 0 && bests.javelinDistance != 0 && bests.longJumpDistance != 0;
    attempt_setup::DisciplinePlan plan =
        attempt_setup::planDisciplines(lastPlayed, bests, shuffles ? attempt_setup::clockSeed() : 1);
    discipline_order = std::move(plan.order);
    first = plan.first;
    // Gold rush replaces only the first discipline; the planned order is kept as it is.
    if (isGoldRush()) {
        first = DISCIPLINE_GOLD_RUSH;
        sound->playGoldRushMusic();
    } else {
        sound->stopGoldRushMusic();
        sound->playMenuMusic();
    }
    return first;
}

// Needs the athlete made by init(). A repeated call returns before it can reset the speed or the
// animation of a run already going.
void GameplayLayer::start() {
    if (is_started) return;
    is_started = true;
    player->setIsStopped(false);
    if (!isTutorial()) {
        // A rate of 0.08 makes a soft start: from 0 towards 100, the first frame gives 8 and the
        // second 8 + 0.08 * 92 = 15.36.
        change_world_speed_to(get_speed_start(), 0.08f);
    } else {
        change_world_speed_to(1.5f * get_speed_start(), 0.08f);
        SoundDirector::getInstance()->playSound(SOUND_START_SHOT);
        SoundDirector::getInstance()->stopMenuMusic();
        if (Game::getSessionCount() == 1) analytics_events::send("TUTORIAL", "TUTORIAL_STATUS", "STARTED");
    }
    const PLAYER_ANIMATION_TYPE current = player->getAnimationType();
    // An athlete crouching in the low start must rise from it; from other poses he goes straight
    // into the starting run.
    const PLAYER_ANIMATION_TYPE first =
        (current == athlete_anim::kLowStartBegin || current == athlete_anim::kLowStartLoop) ? athlete_anim::kLowStartGo
                                                                                            : athlete_anim::kStartRun;
    player->setAnimationByType(first, false, [this, first](PLAYER_ANIMATION_TYPE ended) {
        // The type is compared so that the end of some other animation, such as a fall, doesn't
        // put him back into the running loop.
        if (ended == first) player->setAnimationByType(athlete_anim::kRun, true);
    });
}

namespace {
// Node and skeleton are handled separately, so that both the actions and the animation stop. A
// null entry is skipped.
void setFrozen(engine::Node* node, engine::Node* skeleton, bool frozen) {
    for (engine::Node* each : {node, skeleton}) {
        if (!each) continue;
        if (frozen) {
            each->pause();
        } else {
            each->resume();
        }
    }
}
}  // namespace

void GameplayLayer::pause_gameplay() {
    is_paused = true;
    setFrozen(player, player->getSkeleton(), true);
    if (javelin) setFrozen(javelin, javelin->getSkeleton(), true);
}

void GameplayLayer::resume_gameplay() {
    is_paused = false;
    setFrozen(player, player->getSkeleton(), false);
    if (javelin) setFrozen(javelin, javelin->getSkeleton(), false);
}

// Only stores the wish, without a queue: the latest call replaces the earlier target and rate, and
// world_speed itself is not touched here.
void GameplayLayer::change_world_speed_to(float target, float rate) {
    target_world_speed = target;
    world_speed_rate = rate;
}

void GameplayLayer::addTrack(TRACK_BY_SPORT_DISCIPLINE discipline, int n) {
    Track* track = TrackList::get_track(discipline, score, {geometry_.width, get_track_height()}, n);
    // Without a track nothing is laid and the list stays as it was.
    if (!track) return;
    track->regulate_visibility();
    float x = 0;
    if (!tracks.empty()) {
        const Track* last = tracks.back();
        const TrackPart* firstPart = track->get_trackpart(0);
        // Parts are placed by their centre, so half the first part's width is added to keep it
        // clear of the previous track. A last track at 1000, 500 wide, and a first part 80 wide
        // give 1000 + 500 + 40 = 1540.
        x = last->getPositionX() + last->getContentSize().width +
            (firstPart ? 0.5f * firstPart->getContentSize().width : 0.0f);
    }
    track->setPosition(x, get_track_pos_y());
    world->addChild(track, 10);
    tracks.push_back(track);
}

void GameplayLayer::update_score_label() {
    if (!hud_delegate) return;
    // Room for the longest 32-bit value, "-2147483648": 11 characters and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%i", score);
    hud_delegate->score_label_set_text(text);
}

bool GameplayLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    // After the end the touch is still claimed, but it no longer raises the flag.
    if (is_finished) return true;
    if (isTutorial() && !tutorial_waiting && is_started && player->getPreviousPartId() == PART_TUTORIAL_START &&
        tutorial_delegate) {
        tutorial_delegate->show_dont_tap_now();
    }
    is_touching = true;
    return true;
}

void GameplayLayer::onTouchEnded(engine::Touch*, engine::Event*) { is_touching = false; }

// --- Shared helpers --------------------------------------------------------------

Vec2 GameplayLayer::athleteScenePosition() const { return world->convertToWorldSpace(player->getPosition()); }

// Both are children of the world box, so their bounding boxes can be compared without conversion.
bool GameplayLayer::athleteTouchesTrack(const Track* track) const {
    return player->getBoundingBox().intersectsRect(track->getBoundingBox());
}

void GameplayLayer::drawTapEffect(Track* track) {
    if (athleteTouchesTrack(track)) track->add_action_begin_line(athleteScenePosition());
}

// The point is used as a position inside the world box; a caller holding a scene position must
// convert it first, as takeOff() does.
engine::Node* GameplayLayer::addWorldMarker(Vec2 worldPoint) {
    engine::Node* marker = engine::Node::create();
    marker->setPosition(worldPoint);
    world->addChild(marker);
    return marker;
}

// Takes the pointer by reference so that the caller's field becomes null too. takeOff() relies on
// that to know when a new origin is needed.
void GameplayLayer::removeWorldMarker(engine::Node*& marker) {
    if (!marker) return;
    marker->removeFromParent();
    marker = nullptr;
}

bool GameplayLayer::isGoldRush() const { return Game::getInstance()->getIsGoldRush(); }
bool GameplayLayer::isTutorial() const { return Game::getInstance()->getIsTutorial(); }

void GameplayLayer::runAfter(float seconds, std::function<void()> then) {
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then))));
}

void GameplayLayer::playFanSoundsUnlessFinished() {
    // Tested at the moment of the call, because an animation callback can arrive after the athlete
    // has fallen.
    if (!is_finished) SoundDirector::getInstance()->playFanSounds();
}
