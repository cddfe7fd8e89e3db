#pragma once
// Actions that change a node's geometry or look over time. The …By moves add up
// with whatever else moves the node at the same time; …To actions end exactly at
// their target.
#include "engine/core/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 _delta;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 _endPosition;
    Vec2 _startPosition;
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
    Vec2 _delta;
    float _height = 0;
    int _jumps = 1;
    Vec2 _startPosition;
    Vec2 _previousPosition;
};

class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    Vec2 _endPosition;
    float _height = 0;
    int _jumps = 1;
    Vec2 _startPosition;
};

// A cubic Bézier from the start position through two control points to an end.
struct BezierConfig {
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
    BezierConfig _config;
    Vec2 _startPosition;
    Vec2 _previousPosition;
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
    BezierConfig _config;
    Vec2 _startPosition;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

// Multiplies the scale the node has when it starts.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    void startWithTarget(Node* target) override;

private:
    float _factorX = 1, _factorY = 1;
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
    float _endAngle = 0;
    float _startAngle = 0;
    float _diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    float _delta = 0;
    float _startAngle = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float progress) override;

protected:
    uint8_t _toOpacity = 255;
    uint8_t _fromOpacity = 255;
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
    Color3B _to;
    Color3B _from;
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
    int _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _from;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
    DelayTime* clone() const override;
    void update(float) override {}
};

}  // namespace engine
