/*
 * Moves a focus over the buttons of the screens that the scope offers and turns key presses into
 * button presses. The list of buttons is gathered anew each time it is needed, so nothing has to
 * report a button that comes, goes or moves. Key presses and focused() first drop a focus that no
 * longer holds; a release works only with what the press left behind. A null top screen means that
 * no screen takes the keys, and arrows, Enter and Space are then left to the caller.
 */
#include "game/widgets/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/LayerColor.h"
#include "game/widgets/NodeShown.h"
#include "game/widgets/VXButton.h"

namespace {

using engine::KeyCode;

// The ring's outlines, in points on screen.
constexpr float kRingGap = 3.0f;
// The two outlines touch without overlapping: the white one covers 0.5 to 3 points outside the
// button, the dark one 3 to 5.5.
constexpr float kOutline = 2.5f;
constexpr int kRingZ = 10000;

engine::Vec2 centreOf(const VXButton* button) {
    const engine::Size size = button->getContentSize();
    return button->convertToWorldSpace({0.5f * size.width, 0.5f * size.height});
}

// The centre decides: a button half scrolled out counts as long as its middle is in the visible
// area, edges included.
bool onScreen(const VXButton* button) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 at = centreOf(button);
    return at.x >= origin.x && at.x <= origin.x + visible.width && at.y >= origin.y &&
           at.y <= origin.y + visible.height;
}

void collect(engine::Node* node, std::vector<VXButton*>& into) {
    // A hidden node ends the walk for its whole subtree. An inactive button is only left out
    // itself; its children are still visited.
    if (!node->isVisible()) return;
    if (auto* button = dynamic_cast<VXButton*>(node)) {
        if (button->isActive() && isShownWithAncestors(button) && onScreen(button)) into.push_back(button);
    }
    for (engine::Node* child : node->getChildren()) collect(child, into);
}

// A rectangle outline of `thickness` around (0, 0)-(size) grown by `grow`, in a node's
// own points.
void addOutline(engine::Node* ring, engine::Size size, float grow, float thickness, engine::Color4B colour) {
    const float x0 = -grow, y0 = -grow, w = size.width + 2 * grow, h = size.height + 2 * grow;
    const struct {
        float x, y, w, h;
    } sides[] = {{x0, y0, w, thickness},
                 {x0, y0 + h - thickness, w, thickness},
                 {x0, y0, thickness, h},
                 {x0 + w - thickness, y0, thickness, h}};
    for (const auto& side : sides) {
        auto* bar = engine::LayerColor::create(colour, side.w, side.h);
        bar->setPosition({side.x, side.y});
        ring->addChild(bar);
    }
}

}  // namespace

KeyboardFocus::~KeyboardFocus() {
    // The ring is a child of the button, which may outlive this object, so it has to be taken off
    // here.
    if (ring_) ring_->removeFromParent();
}

std::vector<VXButton*> KeyboardFocus::buttons() const {
    std::vector<VXButton*> found;
    for (engine::Node* screen : scope_()) {
        if (screen) collect(screen, found);
    }
    // Rows of a twentieth of the screen's height, top row first, then left to right.
    const float row = engine::Director::getInstance()->getVisibleSize().height / 20;
    // With a height of 1000 a row is 50 high: centres at y 549 and 510 share row 10 and go by x,
    // while 495 falls in row 9 and comes later. Comparing whole row numbers, not the distance
    // between two buttons, keeps the order consistent, as the sort requires.
    std::stable_sort(found.begin(), found.end(), [row](const VXButton* a, const VXButton* b) {
        const engine::Vec2 pa = centreOf(a), pb = centreOf(b);
        const float ra = std::floor(pa.y / row), rb = std::floor(pb.y / row);
        if (ra != rb) return ra > rb;
        return pa.x < pb.x;
    });
    return found;
}

void KeyboardFocus::refresh() {
    const std::vector<engine::Node*> screens = scope_();
    engine::Node* top = screens.empty() ? nullptr : screens.front();
    const std::vector<VXButton*> offered = buttons();
    if (top != top_.get()) {
        top_ = top;
        // A key still held from the earlier screen then fires nothing when it comes up.
        pressed_ = nullptr;
        // The way on of a one-button screen is focused as it comes.
        focus(offered.size() == 1 ? offered.front() : nullptr);
        return;
    }
    if (focused_ && std::find(offered.begin(), offered.end(), focused_.get()) == offered.end()) focus(nullptr);
}

VXButton* KeyboardFocus::focused() {
    refresh();
    return focused_.get();
}

bool KeyboardFocus::claims(KeyCode key) { return key == KeyCode::Space && focused(); }

bool KeyboardFocus::isRingShown() const { return ring_ && ring_->getParent() && ring_->isVisible(); }

void KeyboardFocus::pointerUsed() {
    // The focus itself stays where it is; with the flag down, focus() moves it without drawing a
    // ring.
    keysUsed_ = false;
    if (ring_) ring_->setVisible(false);
}

bool KeyboardFocus::keyPressed(KeyCode key) {
    refresh();
    switch (key) {
        case KeyCode::Tab:
            // Set before the focus moves, because focus() draws the ring only once a key was used.
            keysUsed_ = true;
            next();
            return true;
        case KeyCode::Left:
        case KeyCode::Right:
        case KeyCode::Up:
        case KeyCode::Down:
            if (!top_) return false;
            keysUsed_ = true;
            toward(key);
            return true;
        case KeyCode::Enter:
        case KeyCode::Space:
            if (!focused_) {
                // Space without a focus is not claimed, so it can still act as a tap.
                if (key == KeyCode::Space || !top_) return false;
                keysUsed_ = true;
                next();  // Enter first shows where the focus is
                return true;
            }
            keysUsed_ = true;
            showRing();
            // The key is claimed even when the button refuses the press, but only an accepted
            // press is remembered for the release.
            if (focused_->keyPress(true)) pressed_ = focused_;
            return true;
        default: return false;
    }
}

bool KeyboardFocus::keyReleased(KeyCode key) {
    if (key != KeyCode::Enter && key != KeyCode::Space) return false;
    // Mirrors the press: an Enter that only showed the focus was claimed, so its release is too,
    // while an unclaimed Space stays unclaimed.
    if (!pressed_) return key == KeyCode::Enter && top_;
    const engine::RefPtr<VXButton> button = pressed_;
    // Cleared before the release fires, since the button's action may lead back here; the local
    // reference is what the call uses.
    pressed_ = nullptr;
    button->keyPress(false);
    return true;
}

void KeyboardFocus::next() {
    const std::vector<VXButton*> offered = buttons();
    if (offered.empty()) return focus(nullptr);
    const auto at = std::find(offered.begin(), offered.end(), focused_.get());
    // Without a focus the search finds nothing and the first button is taken, so three buttons
    // cycle as first, second, third, none, first.
    if (at == offered.end()) return focus(offered.front());
    // Past the last button: none, where Space taps anywhere.
    focus(at + 1 == offered.end() ? nullptr : *(at + 1));
}

void KeyboardFocus::toward(KeyCode arrow) {
    const std::vector<VXButton*> offered = buttons();
    if (offered.empty()) return;
    if (!focused_) return focus(offered.front());
    const engine::Vec2 from = centreOf(focused_.get());
    const engine::Vec2 way = arrow == KeyCode::Left    ? engine::Vec2{-1, 0}
                             : arrow == KeyCode::Right ? engine::Vec2{1, 0}
                             : arrow == KeyCode::Up    ? engine::Vec2{0, 1}
                                                       : engine::Vec2{0, -1};
    VXButton* best = nullptr;
    float bestScore = 0;
    for (VXButton* button : offered) {
        if (button == focused_.get()) continue;
        const engine::Vec2 to = centreOf(button);
        const float dx = to.x - from.x, dy = to.y - from.y;
        const float along = dx * way.x + dy * way.y;
        // The distance off the line of the arrow. Going right from (0, 0), a button at (100, 40)
        // scores 100 + 2 * 40 = 180 and loses to one at (150, 0), which scores 150.
        const float across = std::abs(dx * way.y - dy * way.x);
        if (along <= 1.0f) continue;  // not that way
        // The nearest that way, a button off to the side counting as farther.
        const float score = along + 2 * across;
        if (!best || score < bestScore) {
            best = button;
            bestScore = score;
        }
    }
    // With no button that way the focus stays, and the ring still shows where it is.
    if (best) focus(best);
    showRing();
}

void KeyboardFocus::focus(VXButton* button) {
    if (ring_) ring_->removeFromParent();
    ring_ = nullptr;
    focused_ = button;
    if (button && keysUsed_) showRing();
}

void KeyboardFocus::showRing() {
    if (!focused_) return;
    if (ring_ && ring_->getParent() == focused_.get()) {
        ring_->setVisible(true);
        return;
    }
    if (ring_) ring_->removeFromParent();
    // The ring joins the button, so it follows it as it moves and scales; its outlines
    // keep their width on screen whatever the button's scale.
    const engine::Vec2 origin = focused_->convertToWorldSpace({0, 0});
    // Screen points per point of the button, measured so that the scales of its ancestors count
    // too. At 0.5 the dark outline grows by 11 points of the button to show as 5.5; the lower
    // limit avoids dividing by zero.
    const float scale = std::max(0.01f, std::abs(focused_->convertToWorldSpace({1, 0}).x - origin.x));
    const engine::Size size = focused_->getContentSize();
    ring_ = engine::Node::create();
    addOutline(ring_.get(), size, (kRingGap + kOutline) / scale, kOutline / scale, {20, 24, 40, 255});
    addOutline(ring_.get(), size, kRingGap / scale, kOutline / scale, {255, 255, 255, 255});
    focused_->addChild(ring_.get(), kRingZ);
}
