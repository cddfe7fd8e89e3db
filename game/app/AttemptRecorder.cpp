#include "game/app/AttemptRecorder.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "game/app/GameScene.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/Progress.h"
#include "game/track/Track.h"

namespace {
const char* const kScheduleKey = "attempt_recorder";

int storedCoins() { return Progress::getInstance().coins(); }
}  // namespace

AttemptRecorder::AttemptRecorder(Listener listener, double limitSeconds)
    : listener_(std::move(listener)), limitSeconds_(limitSeconds) {
    // A timer runs after the frame's updates: what it sees is the frame as played.
    engine::Director::getInstance()->getScheduler()->schedule([this](float dt) { afterFrame(dt); }, this, kScheduleKey,
                                                              0, engine::Scheduler::REPEAT_FOREVER, 0, false);
}

AttemptRecorder::~AttemptRecorder() { engine::Director::getInstance()->getScheduler()->unschedule(kScheduleKey, this); }

void AttemptRecorder::afterFrame(float dt) {
    GameScene* scene = GameScene::running();
    GameplayLayer* layer = scene ? scene->getGameplayLayer() : nullptr;
    // layer_ holds a reference, so a new layer cannot reuse the old one's address and pass for it.
    // During a fade the layer is null: an attempt still open is dropped without a record.
    if (layer != layer_.get()) {
        layer_ = layer;
        following_ = false;
        done_ = false;
    }
    if (!layer || done_ || !layer->is_started) return;
    if (!following_) {
        // The tutorial run and gold rush runs are not attempts.
        if (scene->isGoldRushScene() || Game::getInstance()->getIsTutorial()) {
            done_ = true;
            return;
        }
        following_ = true;
        record_ = AttemptRecord{};
        coinsAtStart_ = storedCoins();
    }
    follow(layer, dt);
    // The fall is tested first, so a fall in the frame that reaches the limit counts as a fall.
    if (layer->is_finished) {
        finish(true);
    } else if (record_.seconds >= limitSeconds_) {
        finish(false);
        scene->didSelect_pause_main_menu();
    }
}

void AttemptRecorder::follow(GameplayLayer* layer, float dt) {
    record_.seconds += dt;
    record_.score = layer->score;
    const TRACK_BY_SPORT_DISCIPLINE d = disciplineUnderAthlete();
    if (d == DISCIPLINE_OVERALL || d == DISCIPLINE_JAVELIN_FIELD) return;
    // Only a change adds an entry: hurdles, no track, hurdles gives one, while running, hurdles,
    // running gives three.
    if (record_.disciplines.empty() || record_.disciplines.back() != d) record_.disciplines.push_back(d);
}

void AttemptRecorder::finish(bool fell) {
    done_ = true;
    following_ = false;
    record_.fell = fell;
    record_.cause = fell ? layer_->fall_cause : FALL_NONE;
    record_.endedIn = record_.disciplines.empty() ? DISCIPLINE_OVERALL : record_.disciplines.back();
    // The difference in the stored balance: 40 at the start and 52 now gives 12.
    record_.coins = storedCoins() - coinsAtStart_;
    ++attempts_;
    if (listener_) listener_(record_);
}

TRACK_BY_SPORT_DISCIPLINE AttemptRecorder::disciplineUnderAthlete() const {
    for (const Track* track : layer_->tracks) {
        if (track->interact_trackpart_with_player(layer_->player)) return track->getDiscipline();
    }
    return DISCIPLINE_OVERALL;
}
