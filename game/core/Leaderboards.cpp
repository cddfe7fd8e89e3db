/*
 * Turns the stored bests into leaderboard submissions. submitStoredBests reads each best from Game
 * and passes it to leaderboards_submit, which finds the board by discipline and hands the value to
 * the installed services. Distances become whole centimetres on the way, since a submission takes
 * an int.
 */
#include "game/core/Leaderboards.h"

#include <cmath>

#include "game/core/Game.h"
#include "game/core/GameServices.h"

const std::string& leaderboardName(TRACK_BY_SPORT_DISCIPLINE discipline) {
    // Static because the function returns references, which must outlive the call.
    static const std::string kOverall = "zdrm_sport_score", kRun = "zdrm_sport_run", kHurdles = "zdrm_sport_hurdle",
                             kJavelin = "zdrm_sport_javelin", kLongJump = "zdrm_sport_longjump", kNone;
    switch (discipline) {
        case DISCIPLINE_OVERALL: return kOverall;
        case DISCIPLINE_RUNNING: return kRun;
        case DISCIPLINE_HURDLES: return kHurdles;
        case DISCIPLINE_JAVELIN: return kJavelin;
        case DISCIPLINE_LONG_JUMP: return kLongJump;
        default: return kNone;
    }
}

// Rounding matters, since a float often lies just under its decimal: 8.95 is held as about
// 8.9499998, giving 894.99998, which rounds to 895 where a plain cast would give 894.
long long leaderboardCentimetres(float metres) { return std::llround(static_cast<double>(metres) * 100.0); }

void Game::leaderboards_submit(int score, TRACK_BY_SPORT_DISCIPLINE discipline) {
    const std::string& board = leaderboardName(discipline);
    // Disciplines without a board end here, before the services are asked for.
    if (board.empty()) return;
    if (GameServices* services = GameServices::get()) services->submitScore(board, score);
}

void submitStoredBests() {
    Game::leaderboards_submit(Game::getHighScore(), DISCIPLINE_OVERALL);
    Game::leaderboards_submit(Game::getRunBestTime(), DISCIPLINE_RUNNING);
    Game::leaderboards_submit(static_cast<int>(leaderboardCentimetres(Game::getJavelinThrowBestDistance())),
                              DISCIPLINE_JAVELIN);
    Game::leaderboards_submit(Game::getHurdlesBestTime(), DISCIPLINE_HURDLES);
    Game::leaderboards_submit(static_cast<int>(leaderboardCentimetres(Game::getLongJumpBestDistance())),
                              DISCIPLINE_LONG_JUMP);
}
