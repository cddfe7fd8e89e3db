#pragma once
// Leaderboards kept on this machine: one row per submission (board, value, time)
// in the table "leaderboard" of the game's settings database. The local player is
// signed in as soon as sign-in is asked for, and stays signed in across launches.
#include <sqlite3.h>

#include <functional>
#include <optional>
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

    LocalLeaderboards(std::string databasePath, std::vector<std::string> boards, LowerIsBetter lowerIsBetter);
    ~LocalLeaderboards() override;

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

    std::string path_;
    std::vector<std::string> boards_;
    LowerIsBetter lowerIsBetter_;
    Presenter presenter_;
    sqlite3* db_ = nullptr;
    GameServicesListener* listener_ = nullptr;
};
