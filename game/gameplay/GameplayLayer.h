#pragma once
// One attempt: the invisible world box holding the track, the athlete and every
// effect; the choice of scenery and of the order in which disciplines are laid; the
// single finger; and the reports to the scene, the HUD and the tutorial overlay.
//
// A touch only raises `is_touching`; what it means (a tap on a mark, a held charge,
// nothing) is decided by the next frame's update, which clears the flag when it uses
// a tap. The whole screen is one button: the touch position is never read.
//
// The fields keep the names the rest of the game knows them by and stay public: the
// scene reads `result_recorded` and the athlete, the tests and the bot read the rest.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Vec2.h"
#include "engine/render/Sprite.h"
#include "game/core/GameTypes.h"
#include "game/gameplay/AttemptRules.h"
#include "game/gameplay/FallCause.h"
#include "game/gameplay/StatusFieldType.h"
#include "game/gameplay/WorldGeometry.h"
#include "game/track/TrackTypes.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class CustomFollow;
class GameplayDelegate;
class GameplayHUD_Delegate;
class Gameplay_tutorial_delegate;
class Javelin;
class Player;
class Theme;
class Track;
class TrackPart;
class TrackPartElement;

class GameplayLayer : public engine::Layer {
public:
    // Autoreleased, set up for one attempt; null when the layer cannot be built.
    static GameplayLayer* create();
    bool init() override;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // The player leaves the start menu: the athlete gets going. Runs once.
    void start();
    // Freezes the athlete and a flying javelin (animations and actions).
    void pause_gameplay();
    void resume_gameplay();
    // The speed eases to `target` by `rate` of the gap each frame (0 and 1: at once).
    void change_world_speed_to(float target, float rate);
    // Lays the next track after the last one: n is -1 for the first track, 0 for a
    // discipline appended from the order, the stretch number for extra javelin field.
    void addTrack(TRACK_BY_SPORT_DISCIPLINE discipline, int n);
    void update_score_label();

    float get_speed_start() const { return geometry_.speedStart(); }
    float get_speed_max() const { return geometry_.speedMax(); }
    float get_track_pos_y() const { return geometry_.trackPosY(); }
    float get_track_height() const { return geometry_.trackHeight(); }
    engine::Vec2 get_player_pos_default() const { return geometry_.playerPosDefault(); }
    float convert_pixels_to_meters(float points) const { return geometry_.pixelsToMeters(points); }
    float convert_meters_to_pixels(float metres) const { return geometry_.metersToPixels(metres); }
    const WorldGeometry& getGeometry() const { return geometry_; }

    // The one way an attempt fails; `cause` is kept in fall_cause for the figures.
    void player_fall(FALL_CAUSE cause = FALL_NONE);
    // Throws the javelin `metres` far; ignored while one is in the air.
    void player_throw_javelin(float metres);

    // --- The attempt's state -------------------------------------------------------
    float world_speed = 0;
    float target_world_speed = 0;
    float world_speed_rate = 0;
    float speed_bonus = 0;
    int score = 0;
    bool is_touching = false;
    bool is_finished = false;
    bool is_part_armed = false;
    int connector_counter = 1;
    bool tutorial_waiting = false;
    bool tutorial_release_shown = false;
    bool tutorial_charge_armed = true;
    bool tutorial_build_up_done = false;
    bool result_recorded = false;
    GameplayDelegate* gameplay_delegate = nullptr;
    GameplayHUD_Delegate* hud_delegate = nullptr;
    Gameplay_tutorial_delegate* tutorial_delegate = nullptr;
    Player* player = nullptr;    // child of world
    std::vector<Track*> tracks;  // oldest first; children of world
    bool is_paused = false;
    bool is_started = false;
    engine::Sprite* world = nullptr;  // child of the layer
    Javelin* javelin = nullptr;       // child of world while it exists
    Theme* theme = nullptr;           // child of the layer
    CustomFollow* camera = nullptr;   // owned
    engine::Node* javelin_origin = nullptr;
    engine::Node* jump_origin = nullptr;
    std::vector<TRACK_BY_SPORT_DISCIPLINE> discipline_order;
    int discipline_index = 0;
    bool start_shot_played = false;
    int perfect_streak = 0;
    FALL_CAUSE fall_cause = FALL_NONE;  // what ended the attempt, once it fell

    GameplayLayer() = default;

protected:
    ~GameplayLayer() override;

private:
    // Set-up.
    int chooseTheme();
    TRACK_BY_SPORT_DISCIPLINE chooseDisciplines();

    // One frame's track loop; false when a track was removed and the loop must stop.
    bool updateTrack(Track* track, TrackPart*& part, bool& nearEnd);
    void appendTracks(TrackPart* part);
    void enterPart(Track* track, TrackPart* part);
    void collectCoin(TrackPartElement* coin);
    void reachEndMark(TrackPartElement* mark);
    void playStartShot();
    // The tutorial run's own loop over the laid track (GameplayTutorial.cpp).
    void tutorialUpdate();

    // Taps, marks, hurdles (GameplayTaps.cpp).
    void checkMissedMarks(const Track* track, TrackPart* part);
    // Why a tap on bare track made the athlete fall: "TOO EARLY!" when the nearest mark
    // to tap still lies ahead, "TOO LATE!" when it is behind him.
    const char* bareTrackReason() const;
    void judgeTap(Track* track, TrackPart* part, TrackPartElement* element);
    void touchHurdle(TrackPartElement* hurdle);
    void jumpHurdle();
    void deactivatePartner(TrackPart* part, TrackPartElement* element, trackpart_element partnerKind);
    void raiseSpeed(float startSpeeds, float rate);
    void showStatus(STATUS_FIELD_TYPE type, const std::string& text);
    void fallAnimation();

    // The run-up charge, the long jump and the javelin (GameplayFieldEvents.cpp).
    void chargeStep(Track* track, TrackPart* part);
    void leaveBuildUp(Track* track);
    void checkTakeoffFoul();
    void takeOff(TrackPart* part);
    void longJumpFlight();
    void longJumpLanding();
    void showJumpDistance();
    void automaticActions(TrackPart* part, TrackPartElement* element);
    void pickUpJavelin(TrackPartElement* element);
    void throwJavelin(TrackPart* part);
    void releaseJavelin(TrackPart* throwPart);
    void updateFlyingJavelin();
    void javelinLanding(float metres);

    // Shared helpers.
    engine::Vec2 athleteScenePosition() const;
    bool athleteTouchesTrack(const Track* track) const;
    void drawTapEffect(Track* track);
    // A new empty node at `scenePoint`, added to `world`.
    engine::Node* addWorldMarker(engine::Vec2 worldPoint);
    void removeWorldMarker(engine::Node*& marker);
    bool isGoldRush() const;
    bool isTutorial() const;
    void runAfter(float seconds, std::function<void()> then);
    void playFanSoundsUnlessFinished();

    WorldGeometry geometry_;
};
