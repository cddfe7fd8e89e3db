#pragma once
// The one owner of the player's progress: every stored value (coins, bests, counters,
// flags, the checkpoint, the gift timer, the owned, new and worn items) and the rules
// that change them (credit and spend coins, new bests, the bag purchase, the gift
// opening, video rewards, item grants). Nothing else reads or writes the settings
// store or the items file; the economy's numbers are in Economy.h.
//
// Every change of progress is whole: the values one rule changes are committed to the
// store as one transaction, and a purchase that also changes the items file leaves a
// pending grant in that transaction, completed at the next launch when a kill came
// before the file was written. So a kill at any moment leaves the player either
// before the change or after it, never half way.
//
// Values are not cached here: the store serves its reads from memory. Counters
// saturate at the largest int instead of wrapping; times are 64-bit.
//
// A coin picked up is credited whether or not anything shows it; the screens read
// what they show from here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "game/core/GameTypes.h"

class ItemsFile;

class Progress {
public:
    enum class Flag {
        TUTORIAL_COMPLETED,
        TUTORIAL_POPUP_SHOWN,
        FIRST_GAME_OVER,
        RESULTS_PRESSED,
        RESULTS_PRESSED_ALL_DISCIPLINES,
        BUILD_UP_POPUP_SHOWN,
        LONG_JUMP_POPUP_SHOWN,
        FACEBOOK_BALL_CLICKED,
        TWITTER_BALL_CLICKED,
    };
    enum class Count {
        LAUNCHES,
        GAME_OVERS,
        BUILD_UP_FAILED,
        LONG_JUMP_FAILED,
        CHECKPOINT_INDEX,
        GIFTS_OPENED,
    };

    static Progress& getInstance();
    // Forgets the items file: the next use reads it again, as the next launch would (tests).
    static void resetForTests();

    // At launch: a change a killed run left half done is finished (the item of a bag
    // already paid for reaches the items file).
    void completePendingChanges();

    // --- Coins ------------------------------------------------------------------
    int coins();
    // Adds `delta` (negative takes): the amount stays within 0 and the largest int.
    void addCoins(int delta);
    // A coin picked up on the track.
    void creditTrackCoin();
    // A rewarded video of the coins shop or the game-over screen: pays economy::videoCoins().
    void payVideoReward();
    // The amount as it is given (a test's arranged state).
    void setCoins(int coins);

    // --- Results ----------------------------------------------------------------
    int highScore();
    // Stores `score` only when it beats the high score; tells whether it did.
    bool offerHighScore(int score);
    // Best times (hundredths of a second) of running and hurdles, best distances
    // (metres) of javelin throw (its extra field too) and long jump; 0 = none yet.
    int bestTime(TRACK_BY_SPORT_DISCIPLINE discipline);
    float bestDistance(TRACK_BY_SPORT_DISCIPLINE discipline);
    // A time is a new best when there was none and it is above 0, or when it is lower;
    // a distance when it is greater. Each stores it when it is, and tells.
    bool offerTime(TRACK_BY_SPORT_DISCIPLINE discipline, int hundredths);
    bool offerDistance(TRACK_BY_SPORT_DISCIPLINE discipline, float metres);
    bool isNewBestDistance(TRACK_BY_SPORT_DISCIPLINE discipline, float metres);
    // Every discipline has a result.
    bool hasAllFourResults();
    // The results as they are given (a test's arranged state).
    void setBestTime(TRACK_BY_SPORT_DISCIPLINE discipline, int hundredths);
    void setBestDistance(TRACK_BY_SPORT_DISCIPLINE discipline, float metres);
    void setHighScore(int score);
    // The world record of the discipline (4-7) is beaten by the stored best.
    bool beatWorldRecord(TRACK_BY_SPORT_DISCIPLINE discipline);
    bool sawWorldRecordBeat(TRACK_BY_SPORT_DISCIPLINE discipline);
    void setSawWorldRecordBeat(TRACK_BY_SPORT_DISCIPLINE discipline);

    // --- Flags and counters -----------------------------------------------------
    bool flag(Flag flag);
    void setFlag(Flag flag, bool value = true);
    int count(Count count);
    void setCount(Count count, int value);
    // +1, saturating.
    void countOne(Count count);
    // A launch counted: the first one also starts the gift timer. Returns the count.
    int countLaunch();
    // A fall: game overs in all and in the discipline (the extra javelin field counts
    // as javelin throw), +1 each, one change.
    void countFall(TRACK_BY_SPORT_DISCIPLINE discipline);
    int gameOvers(TRACK_BY_SPORT_DISCIPLINE discipline);
    void setGameOvers(TRACK_BY_SPORT_DISCIPLINE discipline, int value);
    int lastPlayedDiscipline();
    void setLastPlayedDiscipline(int discipline);
    int lastTheme();
    void setLastTheme(int theme);

    // --- Checkpoints ------------------------------------------------------------
    int checkpointScore();
    void setCheckpointScore(int score);
    // Adds an attempt's score (never below 0); returns the score gathered.
    int gatherCheckpointScore(int score);
    // A full line: the next checkpoint starts with nothing gathered, one change.
    void completeCheckpoint();

    // --- Gifts ------------------------------------------------------------------
    // Seconds since 1970 the gift timer started; 0 = not running.
    int64_t giftTimerStart();
    void setGiftTimerStart(int64_t seconds);
    // Seconds until the next gift (0 or less: ready; never more than its interval).
    int64_t giftSecondsLeft();
    // The ready gift opened: the reward is drawn, paid, counted and the timer starts
    // again, one change. Returns the reward.
    int openGift();
    // The video for a second gift was watched: a reward drawn and paid. Returns it.
    int paySecondGift();

    // --- Items ------------------------------------------------------------------
    std::vector<int> ownedItems();
    bool owns(int item);
    bool isItemSeen(int item);
    void markItemSeen(int item);
    // Grants `item` (owned, new until seen).
    void grantItem(int item);
    // False while the items file could not be read: an item won now would be gone at
    // the next launch.
    bool canKeepItems();
    // The bag bought with economy::bagPrice() coins for `item`: false (nothing taken)
    // when the coins are too few or items cannot be kept.
    bool buyBag(int item);
    // The item worn in a category (head 0, torso 1, legs 2, as SHOP_ITEMS_CATEGORY); 0 = none.
    int wornItem(int category);
    void wear(int item);

private:
    Progress() = default;
    ItemsFile& items();
    void loadItems();

    engine::RefPtr<ItemsFile> items_;
    std::string itemsPath_;
};
