/*
 * Builds the share sheet as a dimmed layer with a panel on it and runs it from opening to closing.
 * init() lays out the picture, the texts and the two buttons, wrapping long texts by measured
 * width. present() then attaches the sheet to the running scene, claims the touches and joins the
 * screen stack. The close button and the stack's handler both end in close(), which undoes the
 * touch listener, removes the sheet and runs the callback given to present().
 */
#include "hosts/desktop/bridge/ShareSheet.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/Platform.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/Image.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/ScreenStack.h"
#include "game/widgets/VXButton.h"

namespace desktop {
namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr engine::Color4B kPanel{24, 58, 94, 250};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kHint{170, 205, 235, 255};
constexpr engine::Color4B kButton{40, 150, 200, 255};
// Ahead of the game's listeners, behind none but the game's own look at every touch.
constexpr int kSheetTouchPriority = -10001;

// Measures by building a label. If none can be made the width is 0, so wrapping treats the text as
// fitting.
float widthOf(const std::string& line, float fontSize) {
    engine::Label* probe = engine::Label::createWithTTF(line, kFont, fontSize);
    return probe ? probe->getContentSize().width : 0;
}

// `words` broken into lines no wider than `width`; a word wider than a line (an
// address, a path) is cut where it must.
std::string wrapped(const std::string& words, float fontSize, float width) {
    std::string out, line, word;
    // Adds a piece to the current line, or moves that line to the output and starts a new one. An
    // empty line takes any piece, so no blank line is put before a wide one.
    const auto place = [&](const std::string& piece) {
        const std::string candidate = line.empty() ? piece : line + " " + piece;
        if (line.empty() || widthOf(candidate, fontSize) <= width) {
            line = candidate;
            return;
        }
        out += line + "\n";
        line = piece;
    };
    const auto flushWord = [&] {
        if (word.empty()) return;
        // Takes at least one character per pass, so the loop ends even where none fits. If four
        // characters fit, a word of ten gives two full lines, and the last two characters stay in
        // word, where the next word can join their line.
        while (widthOf(word, fontSize) > width && word.size() > 1) {
            size_t fits = 1;
            while (fits < word.size() && widthOf(word.substr(0, fits + 1), fontSize) <= width) ++fits;
            place(word.substr(0, fits));
            out += line + "\n";
            line.clear();
            word = word.substr(fits);
        }
        place(word);
        word.clear();
    };
    for (const char c : words) {
        // A line break in the message counts as a space, and a run of either leaves no empty
        // words.
        if (c == ' ' || c == '\n') {
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    return out + line;
}

// A width of 0 leaves the words unwrapped, as for the title.
engine::Label* text(const std::string& words, float size, engine::Color4B colour, float width) {
    const float fontSize = SpaceDirector::getInstance()->getScaledFontSize(size);
    engine::Label* label = engine::Label::createWithTTF(width > 0 ? wrapped(words, fontSize, width) : words, kFont,
                                                        fontSize, engine::Size::ZERO, engine::TextHAlignment::CENTER);
    label->setTextColor(colour);
    return label;
}

VXButton* button(const std::string& title, engine::Size size) {
    VXButton* made = VXButton::createWithTTF(size, title, kFont, SpaceDirector::getInstance()->getScaledFontSize(34));
    // The coloured plate is a child with z -1, to lie behind the title.
    made->addChild(engine::LayerColor::create(kButton, size.width, size.height), -1);
    return made;
}

}  // namespace

ShareSheet* ShareSheet::create(const std::string& picturePath, const std::string& message) {
    return engine::createRef<ShareSheet>(picturePath, message);
}

// Covers a sheet destroyed without close(), for instance along with its scene: the listener's
// callback holds this pointer and must not outlive it. After close() touches_ is null and nothing
// is left to remove.
ShareSheet::~ShareSheet() {
    if (touches_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touches_.get());
}

bool ShareSheet::init(const std::string& picturePath, const std::string& message) {
    if (!engine::Layer::init()) return false;
    folder_ = std::filesystem::path(picturePath).parent_path().string();
    auto* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    auto* dim = engine::LayerColor::create({0, 0, 0, 200}, visible.width, visible.height);
    dim->setPosition(origin);
    addChild(dim);

    // On a visible area of 1000 by 2000 the panel is 880 by 1720, with margins of 60 at the sides
    // and 140 above and below.
    const engine::Size panelSize{visible.width * 0.88f, visible.height * 0.86f};
    auto* panel = engine::LayerColor::create(kPanel, panelSize.width, panelSize.height);
    panel->setPosition(
        {origin.x + (visible.width - panelSize.width) / 2, origin.y + (visible.height - panelSize.height) / 2});
    addChild(panel);
    const float w = panelSize.width, h = panelSize.height;

    auto* title = text("SHARED!", 60, kWhite, 0);
    title->setPosition({w / 2, h * 0.94f});
    panel->addChild(title);

    // The picture as it was saved, as large as the panel leaves room for.
    const engine::Image image = engine::Image::loadFromFile(picturePath);
    // A picture that cannot be loaded is left out; the texts and buttons still appear.
    if (!image.isEmpty()) {
        engine::Sprite* picture = engine::Sprite::createWithImage(image);
        const engine::Size size = picture->getContentSize();
        // The smaller ratio keeps the picture within both limits. In a panel of 880 by 1720, a
        // picture of 1000 by 2000 gets min(704/1000, 860/2000) = 0.43.
        const float scale = std::min(0.8f * w / size.width, 0.5f * h / size.height);
        picture->setScale(scale);
        picture->setPosition({w / 2, h * 0.63f});
        panel->addChild(picture);
        // A white border of 3 units on each side. The layer is placed by its corner and the
        // picture by its centre, hence the halves subtracted below; z -1 puts it behind the
        // picture.
        auto* frame = engine::LayerColor::create(kWhite, size.width * scale + 6, size.height * scale + 6);
        frame->setPosition({w / 2 - (size.width * scale + 6) / 2, h * 0.63f - (size.height * scale + 6) / 2});
        panel->addChild(frame, -1);
    }

    auto* said = text(message, 26, kWhite, 0.86f * w);
    said->setPosition({w / 2, h * 0.31f});
    panel->addChild(said);
    auto* where = text("Saved as " + picturePath + " (and the message beside it)", 22, kHint, 0.86f * w);
    where->setPosition({w / 2, h * 0.21f});
    panel->addChild(where);

    const engine::Size buttonSize{0.4f * w, 0.075f * h};
    openFolder_ = button("OPEN FOLDER", buttonSize);
    openFolder_->setPosition({0.27f * w, 0.08f * h});
    openFolder_->setVoidTouchDownCallback([this] { engine::Platform::openFolder(folder_); });
    panel->addChild(openFolder_);
    close_ = button("CLOSE", buttonSize);
    close_->setPosition({0.73f * w, 0.08f * h});
    close_->setVoidTouchDownCallback([this] { close(); });
    panel->addChild(close_);
    return true;
}

void ShareSheet::present(Closed closed) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no scene to show it on, the share counts as closed at once, so the caller still gets
    // its report.
    if (!scene) {
        if (closed) closed();
        return;
    }
    closed_ = std::move(closed);
    scene->addChild(this, kSheetZ);
    // The sheet takes the input the game gave up for the share: every touch goes to it
    // (its buttons hear theirs first), nothing reaches the game beneath.
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->setEnabled(true);
    touches_ = engine::EventListenerTouchOneByOne::create();
    touches_->setSwallowTouches(true);
    touches_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // A touch on a button of the sheet goes on to it.
        for (VXButton* control : {openFolder_, close_}) {
            // Returning false leaves the touch unclaimed, so it passes on to the button's own
            // listener.
            if (control->isTouchingButton(touch->getLocation())) return false;
        }
        // Claiming the touch makes the listener swallow it, which keeps it from listeners further
        // back.
        return true;
    };
    dispatcher->addEventListenerWithFixedPriority(touches_.get(), kSheetTouchPriority);
    if (ScreenStack* screens = ScreenStack::ofRunningScene()) screens->push(this, [this] { close(); });
}

void ShareSheet::close() {
    // Without a parent the sheet was not presented or is already closed, so a second call does not
    // report again.
    if (!getParent()) return;
    // The scene may hold the last reference; without this one, removeFromParent() could destroy
    // the sheet before closed_ is read.
    const engine::RefPtr<ShareSheet> keep(this);
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touches_.get());
    touches_ = nullptr;
    removeFromParent();
    // Runs last, when the listener and the sheet are already gone from the scene.
    if (Closed closed = std::move(closed_)) closed();
}

}  // namespace desktop
