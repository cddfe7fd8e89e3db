#pragma once
// The desktop's "all leaderboards" view: a dimmed panel over the running scene
// listing the five boards with the best value of each, closed by a tap.
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "hosts/desktop/services/LocalLeaderboards.h"

class LeaderboardsOverlay : public engine::Layer {
public:
    using engine::Layer::init;
    struct Row {
        std::string title;  // "RUNNING"
        std::string value;  // "12.34s", or "-" when nothing was submitted
    };

    static LeaderboardsOverlay* create(const std::vector<Row>& rows);
    bool init(const std::vector<Row>& rows);

    // The overlay's rows for the game's five boards, formatted as the results page does.
    static std::vector<Row> rowsFor(const std::vector<LocalLeaderboards::Best>& bests);
    // Adds an overlay with `bests` over the running scene.
    static void present(const std::vector<LocalLeaderboards::Best>& bests);

    const std::vector<Row>& rows() const { return rows_; }

private:
    std::vector<Row> rows_;
};
