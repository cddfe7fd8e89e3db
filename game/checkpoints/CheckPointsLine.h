#pragma once
// The game-over screen's progress toward the next gold rush: the checkpoint reached
// and the next one as numbered circles, the bar between them filling with yellow, and
// the runner badge that pours the last attempt's points into the bar.
#include <functional>

#include "engine/render/Sprite.h"
#include "game/checkpoints/CheckPointIndexSprite.h"
#include "game/checkpoints/CheckPointScoreIndicator.h"
#include "game/checkpoints/CheckPoints.h"
#include "game/checkpoints/CheckPointsBgLine.h"

class CheckPointsLine : public engine::Sprite {
public:
    static CheckPointsLine* createWithSize(const engine::Size& size);

    // The distance of each circle from its end of the line.
    float getPointMargin() const;
    void configure();
    // Walks the badge to the record's fill in 2 s, counting the last attempt's points down,
    // then runs `done`. The flag is kept for callers and changes nothing.
    void setToData(const CheckPointsData& data, bool unused, std::function<void()> done);
    // true celebrates the completed checkpoint: the badge goes, the next circle lights up.
    void setCompleted(bool completed);

    const CheckPointsData& getCreationData() const { return creationData_; }
    CheckPointScoreIndicator* getScoreIndicator() const { return indicator_; }
    CheckPointIndexSprite* getLeftCircle() const { return leftCircle_; }
    CheckPointIndexSprite* getRightCircle() const { return rightCircle_; }
    CheckPointsBgLine* getLeftBar() const { return leftBar_; }
    CheckPointsBgLine* getMiddleBar() const { return middleBar_; }
    CheckPointsBgLine* getRightBar() const { return rightBar_; }

private:
    // The percentage of the target a record's score fills, 0 to 100.
    static int percentOf(const CheckPointsData& data);
    // The badge's x over the middle bar at `percent`.
    float badgeXAt(int percent) const;

    CheckPointScoreIndicator* indicator_ = nullptr;
    CheckPointsData creationData_;
    CheckPointsData shownData_;
    CheckPointIndexSprite* leftCircle_ = nullptr;
    CheckPointIndexSprite* rightCircle_ = nullptr;
    CheckPointsBgLine* leftBar_ = nullptr;
    CheckPointsBgLine* middleBar_ = nullptr;
    CheckPointsBgLine* rightBar_ = nullptr;
};
