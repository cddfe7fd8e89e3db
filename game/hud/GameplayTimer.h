#pragma once
// The panel under the score: a stopwatch in hundredths of a second for running and
// hurdles, the distance in metres for javelin throw and long jump. Under it hangs a
// badge with the best result, green with "NEW BEST!" when the attempt beats it. The
// timer itself stores new best times and distances.
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/core/GameTypes.h"

namespace engine {
class Action;
}

class GameplayTimer : public engine::Sprite {
public:
    static constexpr int kBadgeDropActionTag = 111;
    static constexpr engine::Color3B kNormalColor{21, 125, 251};
    static constexpr engine::Color3B kNewBestColor{0, 181, 0};

    // "01.05.00" from a minute on, else "12.34".
    static std::string bestTimeText(long ticks);

    static GameplayTimer* create();
    bool init() override;

    // Starts counting from zero in stopwatch mode.
    void timer_start();
    void timer_pause();
    void timer_stop();
    // One hundredth of a second.
    void update_timer(float dt);

    void setDistanceMode(bool on);
    // Shows the distance and compares it with the discipline's stored best.
    void setDistance(float metres);
    // The throw or jump came down: a better distance than the stored best is stored now.
    void distanceLanded();
    void setBestTimeNow();
    // At the finish of a timed race: stores and shows a new best.
    void showBestTime();

    void change_timer_color(const engine::Color3B& color);
    // A copy of `action` on the panel, each label, the badge and its label.
    void runActionForAllObjects(engine::Action* action);
    void stopActionForAllObjects(int tag);
    void setOpacity(uint8_t opacity) override;

    bool getIsNewBest() const { return isNewBest_; }
    void setDiscipline(TRACK_BY_SPORT_DISCIPLINE discipline) { discipline_ = discipline; }
    TRACK_BY_SPORT_DISCIPLINE getDiscipline() const { return discipline_; }
    int getTicks() const { return ticks_; }

    engine::Label* getMinutesLabel() const { return minutes_; }
    engine::Label* getFirstDotLabel() const { return firstDot_; }
    engine::Label* getSecondsLabel() const { return seconds_; }
    engine::Label* getSecondDotLabel() const { return secondDot_; }
    engine::Label* getHundredthsLabel() const { return hundredths_; }
    engine::Label* getUnitLabel() const { return unit_; }
    engine::Label* getDistanceLabel() const { return distance_; }
    engine::Sprite* getBadge() const { return badge_; }
    engine::Label* getBestLabel() const { return bestLabel_; }

    GameplayTimer() = default;

private:
    engine::Label* addTimerLabel(const char* text, float x);
    // The stopwatch's six labels (numbers, dots, unit).
    template <class F>
    void forEachStopwatchLabel(F&& apply);
    bool isBadgeDropping() const;
    void hideBadgeBehindTimer();
    void showNewBest(bool hadBest);
    void showPreviousBest(const std::string& bestText);
    int storedBestTime() const;
    float storedBestDistance() const;

    bool isNewBest_ = false;
    TRACK_BY_SPORT_DISCIPLINE discipline_ = DISCIPLINE_OVERALL;
    int ticks_ = 0;
    bool isBadgeDropped_ = false;
    // The best distance of the flight in progress, stored when it lands.
    std::optional<float> unsavedBestDistance_;

    engine::Label* minutes_ = nullptr;
    engine::Label* firstDot_ = nullptr;
    engine::Label* seconds_ = nullptr;
    engine::Label* secondDot_ = nullptr;
    engine::Label* hundredths_ = nullptr;
    engine::Label* unit_ = nullptr;
    engine::Label* distance_ = nullptr;
    engine::Sprite* badge_ = nullptr;
    engine::Label* bestLabel_ = nullptr;
    // Kept so that each hundredth swaps the badge picture without a lookup by name.
    engine::RefPtr<engine::Texture> greyBadge_;
    engine::RefPtr<engine::Texture> greenBadge_;
};
