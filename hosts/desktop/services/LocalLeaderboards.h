#pragma once
// Leaderboards kept on this machine, in a database of their own ("leaderboards.db" in
// the data folder), so that their history never stands in the way of the player's
// progress: one row per kept submission (board, value, time), and whether the local
// player is signed in (as soon as sign-in is asked for, and across launches).
//
// Each board keeps its best kKeptPerBoard submissions (an index on board and value
// finds them); older builds kept every submission in the settings database, and the
// first launch carries the best of those over (whatever a damaged page still gives)
// and drops them from there. Each problem with the file is told once, in one line.
#include <sqlite3.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/GameServices.h"

class LocalLeaderboards : public GameServices {
public:
    struct Best {
        std::string board;
        std::optional<long long> value;  // nothing submitted yet: none
    };
    // Lower is better for timed boards, higher for the others.
    using LowerIsBetter = std::function<bool(const std::string& board)>;
    // Draws the list of boards in the game when asked to show them.
    using Presenter = std::function<void(const std::vector<Best>&)>;

    static constexpr int kKeptPerBoard = 100;

    // `olderStore`: the settings database an older build kept the boards in ("" for none).
    LocalLeaderboards(std::string databasePath, std::vector<std::string> boards, LowerIsBetter lowerIsBetter,
                      std::string olderStore = {});
    ~LocalLeaderboards() override;
    LocalLeaderboards(const LocalLeaderboards&) = delete;
    LocalLeaderboards& operator=(const LocalLeaderboards&) = delete;

    // Opens the file (carrying an older build's boards over once); initialise() does
    // it when nothing did before. The desktop does it at launch, before the settings
    // store opens, so that the old boards leave the settings database first.
    void open();
    void initialise() override;
    void submitScore(const std::string& leaderboard, long long value) override;
    bool isSignedIn() const override;
    void showAllLeaderboards() override;
    void signIn() override;
    void setListener(GameServicesListener* listener) override { listener_ = listener; }

    void setPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // The best submission of every board, in board order (plain zeros count: a
    // board with only zeros shows 0).
    std::vector<Best> bests();

private:
    bool exec(const char* sql);
    bool lowerIsBetter(const std::string& board) const { return lowerIsBetter_ && lowerIsBetter_(board); }
    // The ORDER BY that puts a board's best submission first.
    const char* bestFirst(const std::string& board) const;
    bool openFile();
    void carryOverOlderBoards();
    void tellOnce(const std::string& problem);

    std::string path_;
    std::vector<std::string> boards_;
    LowerIsBetter lowerIsBetter_;
    std::string olderStore_;
    Presenter presenter_;
    sqlite3* db_ = nullptr;
    bool opened_ = false;
    GameServicesListener* listener_ = nullptr;
    std::set<std::string> told_;
};
