#pragma once
// The push button of every screen: an invisible sprite that owns a visible child,
// the content sprite. A press shrinks the content sprite, a release restores it and
// fires the touch-down callback when the finger is still over the button. The hit
// rectangle is the button's box scaled by the touch-area scales about its centre.
#include <functional>
#include <string>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

class VXButton : public engine::Sprite {
public:
    using ButtonCallback = std::function<void(VXButton*)>;
    using VoidCallback = std::function<void()>;
    using BoolCallback = std::function<bool()>;

    // An empty content sprite of `size`, centred; the button itself is transparent.
    static VXButton* createWithSize(const engine::Size& size);
    // As createWithSize with a transparent content sprite carrying a centred label.
    static VXButton* createWithTTF(const engine::Size& size, const std::string& text, const std::string& fontFile,
                                   float fontSize);
    // The picture is the content sprite; the button takes the picture's size.
    static VXButton* createWithImage(const std::string& fileName);

    bool init() override;

    // Created and centred on first use.
    engine::Sprite* getContentSprite();

    // The resting scale of the content sprite.
    void setContentScale(float scale);
    void setContentScaleX(float scaleX);
    void setContentScaleY(float scaleY);
    float getContentScale() const { return contentScale_; }
    float getContentScaleX() const { return contentScaleX_; }
    float getContentScaleY() const { return contentScaleY_; }

    // The hit rectangle relative to the button's box.
    void setTouchAreaScale(float scale);
    void setTouchAreaScaleX(float scaleX) { touchAreaScaleX_ = scaleX; }
    void setTouchAreaScaleY(float scaleY) { touchAreaScaleY_ = scaleY; }
    float getTouchAreaScaleX() const { return touchAreaScaleX_; }
    float getTouchAreaScaleY() const { return touchAreaScaleY_; }

    // Stores the size and reloads it: the content sprite follows and is centred.
    void setContentSize(const engine::Size& size) override;
    void reloadContentSize();

    // Created on first use: empty text in "fonts/arial.ttf" at the scaled size for 40.
    engine::Label* getLabel();
    // Replaces the label; one without a parent joins the content sprite at its centre.
    void setLabel(engine::Label* label);

    virtual bool getActive() const { return active_; }
    virtual void setActive(bool active) { active_ = active; }
    bool isActive() const { return getActive(); }
    bool getUnactiveAfterTouch() const { return unactiveAfterTouch_; }
    void setUnactiveAfterTouch(bool unactive) { unactiveAfterTouch_ = unactive; }

    void setPressScale(float scale) { pressScale_ = scale; }
    float getPressScale() const { return pressScale_; }
    // Where the last touch that ended over the button was, in world points.
    const engine::Vec2& getLastTouchLocation() const { return lastTouchLocation_; }

    void setTouchBeginCallback(ButtonCallback callback) { touchBegin_ = std::move(callback); }
    void setVoidTouchDownCallback(VoidCallback callback) { voidTouchDown_ = std::move(callback); }
    // Screens hand one button's action on to another (a tapped prize acts as play).
    const VoidCallback& getVoidTouchDownCallback() const { return voidTouchDown_; }
    void setBoolTouchDownCallback(BoolCallback callback) { boolTouchDown_ = std::move(callback); }
    void setTouchOutsideCallback(ButtonCallback callback) { touchOutside_ = std::move(callback); }
    void setTouchInsideCallback(ButtonCallback callback) { touchInside_ = std::move(callback); }

    // A press from the keyboard or a pad on the focused button, as a finger's tap on its
    // middle: down shows it pressed, up restores it and fires. False when the button
    // takes no press now (inactive or not shown).
    bool keyPress(bool down);

    // Whether a point in world points lies in the hit rectangle (edges included).
    bool isTouchingButton(const engine::Vec2& worldPoint) const;

    VXButton() = default;

protected:
    ~VXButton() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

private:
    void applyRestingScale();
    void applyPressedScale();
    void registerTouchListener();

    engine::Sprite* contentSprite_ = nullptr;
    engine::Size buttonSize_;
    float touchAreaScaleX_ = 1, touchAreaScaleY_ = 1;
    float contentScale_ = 1, contentScaleX_ = 1, contentScaleY_ = 1;
    ButtonCallback touchBegin_;
    VoidCallback voidTouchDown_;
    BoolCallback boolTouchDown_;
    ButtonCallback touchOutside_;
    ButtonCallback touchInside_;
    float pressScale_ = 0.9f;
    engine::Vec2 lastTouchLocation_;
    bool unactiveAfterTouch_ = false;
    bool active_ = true;
    engine::Label* label_ = nullptr;
};
