#pragma once
// Scripted attempts: a gameplay layer under the headless game fixture with the real
// track, athlete and skeletons, a HUD and a scene that record what they are told,
// and helpers to lay a chosen track, put the athlete somewhere and touch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/gameplay/GameplayDelegate.h"
#include "game/gameplay/GameplayHUD_Delegate.h"
#include "game/gameplay/GameplayLayer.h"
#include "game/track/TrackPart.h"
#include "tests/fixtures/GameFixture.h"

namespace gameplay_testing {

// Every HUD call as one line, e.g. "timer_show 1", "status PERFECT!".
class RecordingHud : public GameplayHUD_Delegate {
public:
    void timer_start() override { calls.push_back("timer_start"); }
    void timer_pause() override { calls.push_back("timer_pause"); }
    void timer_hide(bool animated) override { calls.push_back("timer_hide " + std::to_string(animated)); }
    void timer_show(bool animated) override { calls.push_back("timer_show " + std::to_string(animated)); }
    void timer_show_best_time() override { calls.push_back("timer_show_best_time"); }
    void set_current_discipline_for_timer(TRACK_BY_SPORT_DISCIPLINE d) override { discipline = d; }
    void timer_set_distance_mode(bool on) override { calls.push_back("distance_mode " + std::to_string(on)); }
    void timer_set_distance(float metres) override {
        distance = metres;
        ++distanceCalls;
    }
    void score_label_hide(bool animated) override { calls.push_back("score_hide " + std::to_string(animated)); }
    void score_label_show(bool animated) override { calls.push_back("score_show " + std::to_string(animated)); }
    void score_label_set_text(const std::string& text) override { scoreText = text; }
    void status_field_status_set_text(const std::string& text) override { calls.push_back("status " + text); }
    void status_field_animate_text() override {}
    void status_field_set_type(STATUS_FIELD_TYPE type) override { statusType = type; }
    void collect_coin(engine::Vec2 at) override {
        coinsFlown.push_back(at);
        calls.push_back("collect_coin");
    }
    void confeti_bum_animation() override { calls.push_back("confetti"); }
    bool is_now_best_score_or_time() override { return answerBest; }

    // The status texts shown, in order.
    std::vector<std::string> statuses() const;
    bool called(const std::string& line) const;

    std::vector<std::string> calls;
    std::vector<engine::Vec2> coinsFlown;
    std::string scoreText;
    float distance = -1;
    int distanceCalls = 0;
    STATUS_FIELD_TYPE statusType = STATUS_FIELD_PLAIN;
    TRACK_BY_SPORT_DISCIPLINE discipline = DISCIPLINE_OVERALL;
    bool answerBest = false;
};

class RecordingScene : public GameplayDelegate {
public:
    void gameplay_gameover(int score) override { gameOvers.push_back(score); }
    void gameplay_gameover_start() override { ++fallsStarted; }
    void gameplay_gameover_goldenrush(bool perfect) override { goldRushEnds.push_back(perfect); }
    void gameplay_did_collect_coin() override { ++coins; }
    void gameplay_tutorial_completed() override { ++tutorialsCompleted; }

    std::vector<int> gameOvers;
    std::vector<bool> goldRushEnds;
    int fallsStarted = 0;
    int coins = 0;
    int tutorialsCompleted = 0;
};

class GameplayLayerFixture : public testing_support::GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Frames are not drawn unless a test asks for it (screenshots).
    void drawFrames();
    // Builds the layer (after the test stored what it wants), with both recorders.
    GameplayLayer* build();
    // Replaces the laid tracks by one track of `discipline` planned at `score`.
    void layOnly(TRACK_BY_SPORT_DISCIPLINE discipline, int score, int n = -1);
    // Starts the attempt and lets the athlete settle into its running loop at `speed`
    // start speeds (0: leave the speed as start() set it).
    void startRunning(float startSpeeds = 0);

    // Positions in the world box: of a node's anchor, and of its tilted box's origin.
    float worldX(const engine::Node* node) const;
    float originWorldX(const engine::Node* node) const;
    float athleteX() const;
    // Puts the athlete at x in the world box (the camera catches up next frame).
    void putAthleteAt(float x);

    // Every element of that kind on the laid tracks, left to right.
    std::vector<TrackPartElement*> elementsOf(trackpart_element kind) const;
    // The first laid part with that id.
    TrackPart* partOf(int id) const;
    // The world x range [left, right] of an element as the track measures it.
    float leftEdge(const TrackPartElement* element) const;
    float rightEdge(const TrackPartElement* element) const;

    void press();
    void lift();
    // Steps frames until `done` or `limit` frames; returns the frames stepped or -1.
    int stepUntil(const std::function<bool()>& done, int limit = 600);
    std::vector<std::string> soundsPlayed() const;

    GameplayLayer* layer = nullptr;
    RecordingHud hud;
    RecordingScene sceneDelegate;
};

}  // namespace gameplay_testing
