/*
 * Declares the actions that spread a change over a duration. Goals are given at creation and are
 * what clone passes on; the start fields mean nothing until startWithTarget fills them, and update
 * combines both with a progress value. An action that is started again reads a new start, so the
 * By actions build on the state the node has reached.
 */
#pragma once
// Actions that change a node's geometry or look over time. The …By moves add up
// with whatever else moves the node at the same time; …To actions end exactly at
// their target.
#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

// Moves by an offset added to the position the node has when the action starts.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 delta_;
    // Shifted during the run by movement that others make, so it need not stay the place where the
    // action began.
    Vec2 startPosition_;
    // The position this action set last; its gap to the present one is movement by others.
    Vec2 previousPosition_;
};

// Moves in a straight line to a fixed position; each step is worked out from the start, so
// movement by others is overwritten.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 endPosition_;
    Vec2 startPosition_;
};

// Parabolic hops: `jumps` arcs of `height` while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 delta_;
    float height_ = 0;
    // At least 1 after init, whatever was asked for.
    int jumps_ = 1;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// The same hops as JumpBy, but ending at a fixed position; the delta is derived in update from the
// start.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 endPosition_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 startPosition_;
};

// A cubic Bézier from the start position through two control points to an end.
struct BezierConfig {
    // The two control points pull the curve towards them; in general it does not pass through
    // them.
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Control and end points relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    BezierConfig config_;
    Vec2 startPosition_;
    Vec2 previousPosition_;
};

// Control and end points in the parent's space.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    BezierConfig config_;
    Vec2 startPosition_;
};

// Scales each axis on its own to an absolute value, from whatever scale the node has at the start.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

private:
    // Kept apart from endX_ and endY_, which hold the product of start scale and factor once the
    // action has started.
    float factorX_ = 1, factorY_ = 1;
};

// Turns the shorter way to an absolute angle (clockwise degrees).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float endAngle_ = 0;
    float startAngle_ = 0;
    // Signed turn from startAngle_, shifted by one full turn when it exceeds 180 either way.
    float diff_ = 0;
};

// Turns by a signed amount that may exceed a full turn.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float delta_ = 0;
    float startAngle_ = 0;
};

// Fades from the opacity the node has at the start to a given one, in whole steps from 0 to 255.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    uint8_t toOpacity_ = 255;
    uint8_t fromOpacity_ = 255;
};

// To full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

// To full transparency.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

// Blends each colour channel from the node's colour at the start to a fixed colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) {
        return create(duration, Color3B{r, g, b});
    }
    bool init(float duration, const Color3B& color);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Color3B to_;
    Color3B from_;
};

// Adds signed amounts to each channel, clamped to 0-255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int deltaR, int deltaG, int deltaB);
    bool init(float duration, int deltaR, int deltaG, int deltaB);
    TintBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    // Signed and wider than a channel, so a tint can darken, and sums may pass 0 or 255 before the
    // clamp.
    int deltaR_ = 0, deltaG_ = 0, deltaB_ = 0;
    Color3B from_;
};

// Changes nothing on the node and only takes up its duration, for instance as a pause within a
// sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    void update(float) override {}
};

}  // namespace engine
