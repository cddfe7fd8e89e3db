/*
 * Creates the leaderboards and the analytics over files in the writable folder and hands both to
 * the game's global holders. The leaderboards are opened and given their presenter first, because
 * the local pointer is empty after the hand-over.
 */
#include "hosts/desktop/services/DesktopServices.h"

#include <memory>

#include "engine/files/FileUtils.h"
#include "game/core/GameServices.h"
#include "game/core/GameTypes.h"
#include "game/core/Leaderboards.h"
#include "hosts/desktop/services/JsonLinesAnalytics.h"
#include "hosts/desktop/services/LeaderboardsOverlay.h"
#include "hosts/desktop/services/LocalLeaderboards.h"

void installDesktopServices() {
    // File names are appended directly, so this path has to end in a slash.
    const std::string folder = engine::FileUtils::getInstance().getWritablePath();
    std::vector<std::string> boards;
    for (auto discipline :
         {DISCIPLINE_OVERALL, DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN, DISCIPLINE_LONG_JUMP}) {
        boards.push_back(leaderboardName(discipline));
    }
    const std::string run = leaderboardName(DISCIPLINE_RUNNING), hurdles = leaderboardName(DISCIPLINE_HURDLES);
    // The predicate holds copies of both names, as it may be called after this function has
    // returned.
    auto leaderboards = std::make_unique<LocalLeaderboards>(
        folder + "leaderboards.db", boards,
        [run, hurdles](const std::string& board) { return board == run || board == hurdles; }, folder + "settings.db");
    // Before the settings store opens: an older build's boards leave its file first.
    leaderboards->open();
    leaderboards->setPresenter(LeaderboardsOverlay::present);
    GameServices::install(std::move(leaderboards));
    Analytics::install(std::make_unique<JsonLinesAnalytics>(folder + "analytics.jsonl"));
}
