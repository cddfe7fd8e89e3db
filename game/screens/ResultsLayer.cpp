/*
 * Lays out a scrolling page of four rows, each pairing the player's best with a world record icon,
 * under a fixed title strip. init() does all the work once: it builds the scroll view, then the
 * strip, then fills the container with rows and two round buttons. Results are read from Game at
 * that moment and turned into text by getScoreString().
 */
#include "game/screens/ResultsLayer.h"

#include <cstdio>

#include "engine/core/Actions.h"
#include "game/core/Game.h"
#include "game/widgets/NodeFit.h"

ResultsLayer* ResultsLayer::create() { return engine::createRef<ResultsLayer>(); }

std::string ResultsLayer::getScoreString(ITEM_SKILL type) {
    char text[32];
    if (type == ITEM_SKILL_RUNNING || type == ITEM_SKILL_HURDLES) {
        const long hundredths = type == ITEM_SKILL_RUNNING ? Game::getRunBestTime() : Game::getHurdlesBestTime();
        // Times are whole hundredths of a second: 1234 gives "12.34s" and 905 gives "09.05s".
        // Minutes are not split off, so 7500 gives "75.00s".
        std::snprintf(text, sizeof text, "%02li.%02lis", hundredths / 100, hundredths % 100);
    } else {
        const float metres =
            type == ITEM_SKILL_JAVELIN_THROW ? Game::getJavelinThrowBestDistance() : Game::getLongJumpBestDistance();
        std::snprintf(text, sizeof text, "%.2fm", static_cast<double>(metres));
    }
    return text;
}

bool ResultsLayer::init() {
    if (!UILayer::init()) return false;
    const engine::Size layer = getContentSize();
    const engine::Size frame = getFrame()->getContentSize();
    // Rows sit in a container as wide as the layer, so frame fractions are shifted by this margin.
    // A layer 1000 wide with a frame of 800 gives 100.
    const float margin = 0.5f * (layer.width - frame.width);  // the frame's side margin

    getBg()->setOpacity(235);

    scrollView_ = VXScrollView::createWithSize(layer);
    scrollView_->setContainerSize({layer.width, layer.height - 0.085f * layer.height});
    scrollView_->setAnchorPoint({0.5f, 0.5f});
    scrollView_->setPosition(0.5f * layer.width, 0.5f * layer.height);
    addChild(scrollView_, 1);
    scrollView_->scrollToTop();
    engine::Sprite* container = scrollView_->getContainer();

    auto* strip = engine::Sprite::create();
    strip->setTextureRect({0, 0, layer.width, 0.1f * layer.height});
    strip->setColor({223, 75, 82});
    strip->setAnchorPoint({0.5f, 1});
    strip->setPosition(0.5f * layer.width, layer.height);
    addChild(strip, 1);
    // Title and back button sit on the strip.
    getTitleLabel()->setString("MY BEST RESULTS");
    getBackButton();

    const engine::Size rowSize{0.65f * frame.width, 0.65f * frame.width * 0.3446f};
    const float stripBottom = 0.9f * layer.height;
    // The index doubles as the ITEM_SKILL value, and the getters index rows_ and records_ by type,
    // so the four values have to run from 0 to 3.
    for (int i = 0; i < 4; ++i) {
        const auto type = static_cast<ITEM_SKILL>(i);
        // The centre of row i. With layer and frame both 900 x 1600, a row is about 201.6 high:
        // row 0 lies at 1440 - 104 - 100.8 = 1235.2, and each further row is 241.6 lower.
        const float y = stripBottom - 0.065f * layer.height - 0.5f * rowSize.height -
                        static_cast<float>(i) * (rowSize.height + 0.025f * frame.height);
        rows_[i] = ResultsIcon::createWithSize(rowSize);
        rows_[i]->setPosition(0.38f * frame.width + margin, y);
        container->addChild(rows_[i]);
        rows_[i]->setType(type);
        rows_[i]->getscoreLabel()->setString(getScoreString(type));
        // Has to follow setType(), which stores the scale the icon springs to. Delays run 0, 0.05,
        // 0.1 and 0.15 s, and the record icon gets the same one as its row.
        rows_[i]->animate(0, 0.05f * static_cast<float>(i));

        records_[i] = WorldRecordIcon::createWithSize({0.17f * frame.width, 0.17f * frame.width});
        records_[i]->setPosition(0.84f * frame.width + margin, y);
        container->addChild(records_[i]);
        records_[i]->setType(type);
        records_[i]->animate(0, 0.05f * static_cast<float>(i));
    }

    // The two shares lie 12% of the frame's width either side of its middle.
    shareButton_ = addRoundButton("main_menu/share.png", 0.62f);
    leaderboardsButton_ = addRoundButton("main_menu/leaderboards.png", 0.38f);
    return true;
}

VXButton* ResultsLayer::addRoundButton(const char* picture, float xShare) {
    const engine::Size layer = getContentSize();
    const engine::Size frame = getFrame()->getContentSize();
    VXButton* button = VXButton::createWithImage(picture);
    // Worked out before the scale is set to 0, and kept as the target of the pop-in, which starts
    // after 0.33 s and ends at 0.83 s.
    const float scale = node_fit::scaleToWidth(button, 0.175f * frame.width);
    button->setPosition(xShare * frame.width + 0.5f * (layer.width - frame.width), 0.175f * frame.height);
    button->setScale(0);
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.33f), engine::EaseElasticOut::create(engine::ScaleTo::create(0.5f, scale), 1.25f)));
    // As a child of the container, the button scrolls with the rows.
    scrollView_->getContainer()->addChild(button, 1);
    return button;
}
