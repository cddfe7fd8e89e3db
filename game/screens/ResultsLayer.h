#pragma once
// "MY BEST RESULTS": the player's best in each of the four disciplines beside the
// world record, in a scrolling list, with share and leaderboards buttons whose
// actions the game scene sets.
#include <string>

#include "game/screens/ResultsIcon.h"
#include "game/screens/WorldRecordIcon.h"
#include "game/shop/ShopTypes.h"
#include "game/widgets/UILayer.h"
#include "game/widgets/VXButton.h"
#include "game/widgets/VXScrollView.h"

class ResultsLayer : public UILayer {
public:
    static ResultsLayer* create();
    bool init() override;

    // The stored best of `type`: "12.34s" for the timed disciplines, "62.50m" for the
    // measured ones.
    static std::string getScoreString(ITEM_SKILL type);

    VXScrollView* getScrollView() const { return scrollView_; }
    VXButton* getShareButton() const { return shareButton_; }
    VXButton* getLeaderboardsButton() const { return leaderboardsButton_; }
    ResultsIcon* getResultsIcon(ITEM_SKILL type) const { return rows_[type]; }
    WorldRecordIcon* getWorldRecordIcon(ITEM_SKILL type) const { return records_[type]; }

    ResultsLayer() = default;

private:
    VXButton* addRoundButton(const char* picture, float xShare);

    VXScrollView* scrollView_ = nullptr;  // children of the layer or the scroll container
    VXButton* shareButton_ = nullptr;
    VXButton* leaderboardsButton_ = nullptr;
    ResultsIcon* rows_[4] = {};
    WorldRecordIcon* records_[4] = {};
};
