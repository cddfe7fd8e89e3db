#pragma once
// What the gameplay layer tells the HUD during an attempt: the timer or distance
// display, the score, the status message, picked-up coins and the record confetti.
// Every operation does nothing by default; the one query answers false.
#include <string>

#include "engine/core/Vec2.h"
#include "game/core/GameTypes.h"
#include "game/gameplay/StatusFieldType.h"

class GameplayHUD_Delegate {
public:
    virtual ~GameplayHUD_Delegate() = default;

    virtual void timer_start() {}
    virtual void timer_pause() {}
    virtual void timer_hide(bool /*animated*/) {}
    virtual void timer_show(bool /*animated*/) {}
    virtual void timer_show_best_time() {}
    virtual void set_current_discipline_for_timer(TRACK_BY_SPORT_DISCIPLINE /*discipline*/) {}
    // True for the distance events, false for the timed runs.
    virtual void timer_set_distance_mode(bool /*on*/) {}
    virtual void timer_set_distance(float /*metres*/) {}
    // The throw or jump whose distance was being shown has come down.
    virtual void timer_distance_landed() {}
    virtual void score_label_hide(bool /*animated*/) {}
    virtual void score_label_show(bool /*animated*/) {}
    virtual void score_label_set_text(const std::string& /*text*/) {}
    virtual void status_field_status_set_text(const std::string& /*text*/) {}
    virtual void status_field_animate_text() {}
    virtual void status_field_stop_animate_instant() {}
    virtual void status_field_set_type(STATUS_FIELD_TYPE /*type*/) {}
    // A coin picked up at this point of the scene.
    virtual void collect_coin(engine::Vec2 /*worldPoint*/) {}
    virtual void confeti_bum_animation() {}
    virtual bool is_now_best_score_or_time() { return false; }
};
