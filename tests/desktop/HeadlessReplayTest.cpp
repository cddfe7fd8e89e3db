// A seeded headless run of the whole game, the bot at the controls, played twice:
// once drawing every frame and once drawing none. Drawing must change nothing the
// game keeps or reports: the stored progress, the leaderboards and the analytics
// come out the same, bit for bit.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Singletons.h"
#include "engine/render/Image.h"
#include "hosts/desktop/DesktopGame.h"
#include "hosts/desktop/DesktopRunner.h"
#include "tests/fixtures/TempDir.h"

namespace {

struct Played {
    int exitCode = -1;
    int framesDrawn = 0;
    std::vector<std::string> stored;  // every row of the settings and leaderboard tables
    std::string analytics;
};

std::vector<std::string> rowsOf(const std::string& database) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    for (const char* query : {"SELECT key, value FROM kv ORDER BY key", "SELECT * FROM leaderboard ORDER BY rowid"}) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK) continue;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const auto* text = sqlite3_column_text(statement, column);
                row += std::string(text ? reinterpret_cast<const char*>(text) : "null") + "|";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh install, the tutorial and a few attempts of a clumsy player: a minute of
// game at a small frame, so that drawing every frame stays quick.
Played play(const std::string& folder, bool drawEveryFrame) {
    engine::singletons::resetAll();
    Played played;
    {
        desktop::DesktopGame game;
        played.exitCode = desktop::runDesktop("halvern-sports",
                                              {"--headless", "--seed", "7", "--autoplay", "250", "--frames", "3600",
                                               "--size", "135x240", "--data-dir", folder},
                                              game, [&](engine::MainLoopConfig& config) {
                                                  if (!drawEveryFrame) return;
                                                  config.captureFrame = [](std::uint64_t) { return true; };
                                                  config.onCapture = [&](std::uint64_t, const engine::Image& image) {
                                                      if (!image.isEmpty()) ++played.framesDrawn;
                                                  };
                                              });
    }
    engine::singletons::resetAll();
    played.stored = rowsOf(folder + "/settings.db");
    played.analytics = readAll(folder + "/analytics.jsonl");
    return played;
}

TEST(HeadlessReplay, DrawingEveryFrameOrNoneStoresAndReportsTheSame) {
    testing_support::TempDir folder;
    const Played drawn = play(folder.file("drawn"), true);
    const Played undrawn = play(folder.file("undrawn"), false);
    ASSERT_EQ(drawn.exitCode, 0);
    ASSERT_EQ(undrawn.exitCode, 0);
    EXPECT_EQ(drawn.framesDrawn, 3600);

    // The run went through the tutorial into several attempts.
    std::size_t gameOvers = 0;
    for (std::size_t at = 0; (at = undrawn.analytics.find("GAME_OVER_SCORE", at)) != std::string::npos; ++at) {
        ++gameOvers;
    }
    EXPECT_GE(gameOvers, 3u) << undrawn.analytics;
    EXPECT_NE(undrawn.analytics.find("\"FINISHED\""), std::string::npos);
    EXPECT_GT(undrawn.stored.size(), 10u);

    EXPECT_EQ(drawn.analytics, undrawn.analytics);
    EXPECT_EQ(drawn.stored, undrawn.stored);
}

}  // namespace
