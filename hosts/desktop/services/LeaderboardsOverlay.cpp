/*
 * Turns the best value of each board into text rows and shows them on a panel above the running
 * scene. present() is the way in: it finds the scene, has rowsFor() match the bests to the fixed
 * table of boards, creates the layer from those rows and adds it. rowsFor() needs no scene. The
 * layer keeps its own copy of the rows, and leaves the scene on a tap or through the closer handed
 * to the screen stack.
 */
#include "hosts/desktop/services/LeaderboardsOverlay.h"

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "game/core/GameTypes.h"
#include "game/core/Leaderboards.h"
#include "game/core/ResultFormat.h"
#include "game/core/SpaceDirector.h"
#include "game/widgets/ScreenStack.h"

namespace {

constexpr const char* kFont = "fonts/arial_narrow_7.ttf";
constexpr int kOverlayZ = 1000;

struct BoardKind {
    TRACK_BY_SPORT_DISCIPLINE discipline;
    const char* title;
};
// The order here is the order of the rows on the panel. init() has room for these five: a sixth
// row would land at 0.05 of the panel's height, on top of the closing hint at 0.06.
constexpr BoardKind kBoards[] = {
    {DISCIPLINE_OVERALL, "HIGH SCORE"},    {DISCIPLINE_RUNNING, "RUNNING"},     {DISCIPLINE_HURDLES, "HURDLES"},
    {DISCIPLINE_JAVELIN, "JAVELIN THROW"}, {DISCIPLINE_LONG_JUMP, "LONG JUMP"},
};

std::string formatted(TRACK_BY_SPORT_DISCIPLINE discipline, long long value) {
    switch (discipline) {
        case DISCIPLINE_RUNNING:
        case DISCIPLINE_HURDLES: return formatBestTime(value);
        case DISCIPLINE_JAVELIN:
        // Distances are stored as whole hundredths, so 812 is passed on as 8.12.
        case DISCIPLINE_LONG_JUMP: return formatBestDistance(static_cast<float>(value) / 100.0f);
        default: return std::to_string(value);
    }
}

engine::Label* label(const std::string& text, float size, engine::Color4B colour) {
    engine::Label* made =
        engine::Label::createWithTTF(text, kFont, SpaceDirector::getInstance()->getScaledFontSize(size));
    made->setTextColor(colour);
    return made;
}

}  // namespace

std::vector<LeaderboardsOverlay::Row> LeaderboardsOverlay::rowsFor(const std::vector<LocalLeaderboards::Best>& bests) {
    std::vector<Row> rows;
    for (const BoardKind& board : kBoards) {
        // The dash stays unless a best with this board's name and a usable value turns up. If two
        // entries name the same board, the later one wins.
        Row row{board.title, "-"};
        for (const auto& best : bests) {
            // The game submits every stored best, so an event never played arrives as 0:
            // it reads "-" on every event board alike, as a time with no run does.
            const bool neverPlayed = board.discipline != DISCIPLINE_OVERALL && best.value == 0;
            // The value is tested before it is read, since a board without submissions carries
            // none. The overall board is exempt from the zero rule, so a stored 0 reads "0" there.
            if (best.board == leaderboardName(board.discipline) && best.value && !neverPlayed) {
                row.value = formatted(board.discipline, *best.value);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

LeaderboardsOverlay* LeaderboardsOverlay::create(const std::vector<Row>& rows) {
    return engine::createRef<LeaderboardsOverlay>(rows);
}

bool LeaderboardsOverlay::init(const std::vector<Row>& rows) {
    if (!engine::Layer::init()) return false;
    rows_ = rows;
    const engine::Size size = getContentSize();

    auto* dim = engine::LayerColor::create({0, 0, 0, 200});
    addChild(dim);
    const float panelWidth = size.width * 0.84f, panelHeight = size.height * 0.56f;
    auto* panel = engine::LayerColor::create({52, 195, 231, 255}, panelWidth, panelHeight);
    // Half of what the panel leaves free goes on each side: on a layer of 1000 by 1000 the panel
    // is 840 by 560 and is placed at (80, 220).
    panel->setPosition({(size.width - panelWidth) / 2, (size.height - panelHeight) / 2});
    addChild(panel);

    auto* title = label("LEADERBOARDS", 56, {255, 255, 255, 255});
    title->setPosition({panelWidth / 2, panelHeight * 0.88f});
    panel->addChild(title);
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Measured inside the panel: the first row sits at 0.70 of its height and the fifth at
        // 0.18.
        const float y = panelHeight * (0.70f - 0.13f * static_cast<float>(i));
        auto* name = label(rows_[i].title, 40, {20, 40, 60, 255});
        // Names start from a left edge at 8% of the width and values end at a right edge at 92%,
        // so both columns stay aligned whatever the length of the texts.
        name->setAnchorPoint({0, 0.5f});
        name->setPosition({panelWidth * 0.08f, y});
        panel->addChild(name);
        auto* value = label(rows_[i].value, 44, {255, 255, 255, 255});
        value->setAnchorPoint({1, 0.5f});
        value->setPosition({panelWidth * 0.92f, y});
        panel->addChild(value);
    }
    auto* hint = label("tap to close", 28, {230, 245, 255, 255});
    hint->setPosition({panelWidth / 2, panelHeight * 0.06f});
    panel->addChild(hint);

    // The overlay takes every touch while shown; a tap closes it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { removeFromParent(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void LeaderboardsOverlay::present(const std::vector<LocalLeaderboards::Best>& bests) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no running scene there is nothing to attach to, and the request is dropped.
    if (!scene) return;
    LeaderboardsOverlay* overlay = create(rowsFor(bests));
    scene->addChild(overlay, kOverlayZ);
    // Over the game's screens, the overlay is the one the back key closes.
    if (ScreenStack* screens = ScreenStack::ofRunningScene()) {
        screens->push(overlay, [overlay] { overlay->removeFromParent(); });
    }
}
