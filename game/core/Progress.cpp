/*
 * Turns what happens in a run, such as a fall, a gift opening or a purchase, into reads and writes
 * of keyed values in the settings store. Enums and disciplines are first mapped to key names by
 * the helpers at the top, and a null key means the discipline or category keeps no such value.
 * Rules that touch several keys gather them in a VXUserDefault::Change and commit once, while
 * single values go straight to the store. Owned items live in a separate file that is loaded on
 * first use through items(). Loading it also hands out the starting outfit and settles a pending
 * bag, so asking for the items can write to both the file and the store.
 */
#include "game/core/Progress.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "game/core/Economy.h"
#include "game/core/GameKeys.h"
#include "game/core/ItemsFile.h"
#include "game/toolkit/VXTimers.h"
#include "game/toolkit/VXUserDefault.h"

namespace {

// Asks for the instance at each use, so no pointer to the store is held between calls.
VXUserDefault& store() { return *VXUserDefault::getInstance(); }

// World records: times in hundredths of a second, distances in metres.
constexpr float kRunRecord = 958;
// In the unit of the stored times, so 1220 is 12.20 s and compares directly with a best time.
constexpr float kHurdlesRecord = 1220;
constexpr float kJavelinRecord = 104.8f;
constexpr float kLongJumpRecord = 8.95f;

// The sum is made in 64 bits and then clamped, because a signed int overflow is undefined:
// 2147483647 + 1 gives 2147483648, which comes back as 2147483647.
int saturatingAdd(int value, long long delta) {
    const long long sum = static_cast<long long>(value) + delta;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// Clamped at both ends: 30 coins with a delta of -50 leave 0, not -20. A spender must therefore
// check the price first, as buyBag does, since a shortfall is not reported here.
int coinsAfter(int coins, long long delta) { return std::max(saturatingAdd(coins, delta), 0); }

// There is no default case, so a compiler can warn when a new Flag has no key here. The return
// after the switch is reached only by a value that is not one of the enumerators.
const char* keyOf(Progress::Flag flag) {
    using enum Progress::Flag;
    switch (flag) {
        case TUTORIAL_COMPLETED: return game_keys::kTutorialCompleted;
        case TUTORIAL_POPUP_SHOWN: return game_keys::kTutorialPopupShown;
        case FIRST_GAME_OVER: return game_keys::kFirstGameOver;
        case RESULTS_PRESSED: return game_keys::kResultsPressed;
        case RESULTS_PRESSED_ALL_DISCIPLINES: return game_keys::kResultsPressedAllDisciplines;
        case BUILD_UP_POPUP_SHOWN: return game_keys::kBuildUpPopupShown;
        case LONG_JUMP_POPUP_SHOWN: return game_keys::kLongJumpPopupShown;
        case FACEBOOK_BALL_CLICKED: return game_keys::kFacebookBallClicked;
        case TWITTER_BALL_CLICKED: return game_keys::kTwitterBallClicked;
    }
    return game_keys::kTutorialCompleted;
}

// countLaunch, countFall, completeCheckpoint and openGift write some of these keys by name inside
// their changes but read them through count(). A key changed here must be changed there too, or
// the counter would be read from one place and written to another.
const char* keyOf(Progress::Count count) {
    using enum Progress::Count;
    switch (count) {
        case LAUNCHES: return game_keys::kSessionCount;
        case GAME_OVERS: return game_keys::kGameOverCounter;
        case BUILD_UP_FAILED: return game_keys::kBuildUpFailedCounter;
        case LONG_JUMP_FAILED: return game_keys::kLongJumpFailedCounter;
        case CHECKPOINT_INDEX: return game_keys::kCheckpointIndex;
        case GIFTS_OPENED: return game_keys::kGiftsCount;
    }
    return game_keys::kSessionCount;
}

bool isJavelin(TRACK_BY_SPORT_DISCIPLINE d) { return d == DISCIPLINE_JAVELIN || d == DISCIPLINE_JAVELIN_FIELD; }

// The key of the discipline's best time or distance; null for one that keeps none.
const char* timeKey(TRACK_BY_SPORT_DISCIPLINE d) {
    if (d == DISCIPLINE_RUNNING) return game_keys::kRunBestTime;
    if (d == DISCIPLINE_HURDLES) return game_keys::kHurdlesBestTime;
    return nullptr;
}

// Both javelin disciplines map to one key, so a throw on the extra field competes with the same
// stored best as the normal throw.
const char* distanceKey(TRACK_BY_SPORT_DISCIPLINE d) {
    if (isJavelin(d)) return game_keys::kJavelinThrowBestDistance;
    if (d == DISCIPLINE_LONG_JUMP) return game_keys::kLongJumpBestDistance;
    return nullptr;
}

// The category numbers must match what categoryOf returns. Its -1 lands in the default case and
// gives null.
const char* wornKey(int category) {
    switch (category) {
        case 0: return game_keys::kSelectedHead;
        case 1: return game_keys::kSelectedShirt;
        case 2: return game_keys::kSelectedPants;
        default: return nullptr;
    }
}

// The category of an item value: 1000s head, 2000s torso, 3000 and up legs.
int categoryOf(int item) { return item >= 3000 ? 2 : item >= 2000 ? 1 : item >= 1000 ? 0 : -1; }

}  // namespace

// The initialiser runs once, on the first call, so the reset hook is registered a single time
// however often the instance is asked for.
Progress& Progress::getInstance() {
    static Progress instance = [] {
        engine::singletons::registerReset(&Progress::resetForTests);
        return Progress();
    }();
    return instance;
}

// Dropping the pointer is enough: items() tests it before it looks at itemsPath_, so the old path
// left behind does no harm.
void Progress::resetForTests() { getInstance().items_ = nullptr; }

// The call is made for its side effect: the first load grants the pending item. With the items
// already loaded from the same path it does nothing.
void Progress::completePendingChanges() { items(); }

// --- Coins ---------------------------------------------------------------------

int Progress::coins() { return store().getIntegerForKey(game_keys::kCoins, 0); }

void Progress::addCoins(int delta) { store().setIntegerForKey(game_keys::kCoins, coinsAfter(coins(), delta)); }

void Progress::creditTrackCoin() { addCoins(economy::kTrackCoin); }
void Progress::payVideoReward() { addCoins(economy::videoCoins()); }

void Progress::setCoins(int amount) { store().setIntegerForKey(game_keys::kCoins, amount); }

// --- Results -------------------------------------------------------------------

int Progress::highScore() { return store().getIntegerForKey(game_keys::kHighScore, 0); }

bool Progress::offerHighScore(int score) {
    // An equal score is refused, so a repeat of the high score is not announced as a new one.
    if (highScore() >= score) return false;
    setHighScore(score);
    return true;
}

void Progress::setHighScore(int score) { store().setIntegerForKey(game_keys::kHighScore, score); }

// A discipline without a time gives 0, the same answer as one with no result yet.
int Progress::bestTime(TRACK_BY_SPORT_DISCIPLINE discipline) {
    const char* key = timeKey(discipline);
    return key ? store().getIntegerForKey(key, 0) : 0;
}

float Progress::bestDistance(TRACK_BY_SPORT_DISCIPLINE discipline) {
    const char* key = distanceKey(discipline);
    return key ? store().getFloatForKey(key, 0) : 0.0f;
}

bool Progress::offerTime(TRACK_BY_SPORT_DISCIPLINE discipline, int hundredths) {
    // Without this test a discipline that keeps no time would read a best of 0, and a positive
    // time would be reported as a new best though nothing could store it.
    if (!timeKey(discipline)) return false;
    const int best = bestTime(discipline);
    // A stored 0 means no time yet, so it must not be compared as a time: nothing positive is
    // below it. With a best of 1000, 995 is a new best and 1000 is not.
    const bool isNewBest = best == 0 ? hundredths > 0 : hundredths < best;
    if (isNewBest) setBestTime(discipline, hundredths);
    return isNewBest;
}

// Only asks and stores nothing, so a caller can test a distance before offerDistance makes it the
// best.
bool Progress::isNewBestDistance(TRACK_BY_SPORT_DISCIPLINE discipline, float metres) {
    if (!distanceKey(discipline)) return false;
    const float best = bestDistance(discipline);
    return best == 0 ? metres > 0 : metres > best;
}

bool Progress::offerDistance(TRACK_BY_SPORT_DISCIPLINE discipline, float metres) {
    const bool isNewBest = isNewBestDistance(discipline, metres);
    if (isNewBest) setBestDistance(discipline, metres);
    return isNewBest;
}

// Zero marks a missing result in all four values. A throw on the extra javelin field fills the
// javelin one, as they share a key.
bool Progress::hasAllFourResults() {
    return bestTime(DISCIPLINE_RUNNING) != 0 && bestTime(DISCIPLINE_HURDLES) != 0 &&
           bestDistance(DISCIPLINE_JAVELIN) != 0 && bestDistance(DISCIPLINE_LONG_JUMP) != 0;
}

void Progress::setBestTime(TRACK_BY_SPORT_DISCIPLINE discipline, int hundredths) {
    if (const char* key = timeKey(discipline)) store().setIntegerForKey(key, hundredths);
}

void Progress::setBestDistance(TRACK_BY_SPORT_DISCIPLINE discipline, float metres) {
    if (const char* key = distanceKey(discipline)) store().setFloatForKey(key, metres);
}

bool Progress::beatWorldRecord(TRACK_BY_SPORT_DISCIPLINE discipline) {
    // The test for 0 keeps a missing time from counting as faster than the record. The comparison
    // is strict: 957 beats 958, an equal 958 does not. Distances need no such test, as 0 is never
    // above a record.
    const auto timeBeats = [](int best, float record) { return best != 0 && static_cast<float>(best) < record; };
    switch (discipline) {
        case DISCIPLINE_RUNNING: return timeBeats(bestTime(discipline), kRunRecord);
        case DISCIPLINE_HURDLES: return timeBeats(bestTime(discipline), kHurdlesRecord);
        case DISCIPLINE_JAVELIN: return bestDistance(discipline) > kJavelinRecord;
        case DISCIPLINE_LONG_JUMP: return bestDistance(discipline) > kLongJumpRecord;
        default: return false;
    }
}

bool Progress::sawWorldRecordBeat(TRACK_BY_SPORT_DISCIPLINE discipline) {
    // The key is a temporary string; it lives until the end of the full expression, so the pointer
    // is valid for the call.
    return store().getBoolForKey(game_keys::seenWorldRecordBeat(discipline).c_str(), false);
}

void Progress::setSawWorldRecordBeat(TRACK_BY_SPORT_DISCIPLINE discipline) {
    store().setBoolForKey(game_keys::seenWorldRecordBeat(discipline).c_str(), true);
}

// --- Flags and counters ------------------------------------------------------------

bool Progress::flag(Flag which) { return store().getBoolForKey(keyOf(which), false); }
void Progress::setFlag(Flag which, bool value) { store().setBoolForKey(keyOf(which), value); }

int Progress::count(Count which) { return store().getIntegerForKey(keyOf(which), 0); }

void Progress::setCount(Count which, int value) { store().setIntegerForKey(keyOf(which), value); }

void Progress::countOne(Count which) { setCount(which, saturatingAdd(count(which), 1)); }

int Progress::countLaunch() {
    // The new count is worked out before the change is built, because it also decides whether the
    // gift timer goes into the same commit.
    const int launches = saturatingAdd(count(Count::LAUNCHES), 1);
    VXUserDefault::Change change;
    change.setInteger(game_keys::kSessionCount, launches);
    // The first launch starts the countdown to the first gift.
    if (launches == 1) change.setInteger64(game_keys::kGiftKey, VXTimers::getTime());
    store().commit(change);
    return launches;
}

void Progress::countFall(TRACK_BY_SPORT_DISCIPLINE discipline) {
    // Kept in a local so that its characters outlive the setInteger call and stay valid up to the
    // commit.
    const std::string perDiscipline = game_keys::gameOverCount(discipline);
    VXUserDefault::Change change;
    change.setInteger(game_keys::kGameOverCounter, saturatingAdd(count(Count::GAME_OVERS), 1));
    change.setInteger(perDiscipline.c_str(), saturatingAdd(gameOvers(discipline), 1));
    store().commit(change);
}

int Progress::gameOvers(TRACK_BY_SPORT_DISCIPLINE discipline) {
    return store().getIntegerForKey(game_keys::gameOverCount(discipline).c_str(), 0);
}

void Progress::setGameOvers(TRACK_BY_SPORT_DISCIPLINE discipline, int value) {
    store().setIntegerForKey(game_keys::gameOverCount(discipline).c_str(), value);
}

int Progress::lastPlayedDiscipline() { return store().getIntegerForKey(game_keys::kLastPlayedDiscipline, 0); }
void Progress::setLastPlayedDiscipline(int discipline) {
    store().setIntegerForKey(game_keys::kLastPlayedDiscipline, discipline);
}
int Progress::lastTheme() { return store().getIntegerForKey(game_keys::kLastTheme, 0); }
void Progress::setLastTheme(int theme) { store().setIntegerForKey(game_keys::kLastTheme, theme); }

// --- Checkpoints ----------------------------------------------------------------

int Progress::checkpointScore() { return store().getIntegerForKey(game_keys::kCheckpointScore, 0); }
void Progress::setCheckpointScore(int score) { store().setIntegerForKey(game_keys::kCheckpointScore, score); }

int Progress::gatherCheckpointScore(int score) {
    // A negative score can lower the sum but not below 0: 40 gathered and a score of -50 give 0.
    const int gathered = std::max(saturatingAdd(checkpointScore(), score), 0);
    setCheckpointScore(gathered);
    return gathered;
}

void Progress::completeCheckpoint() {
    VXUserDefault::Change change;
    // The index moves on and the score is cleared in one commit; apart, a kill between them could
    // carry the full score into the next checkpoint. A negative stored index is brought up to 0.
    change.setInteger(game_keys::kCheckpointIndex, std::max(saturatingAdd(count(Count::CHECKPOINT_INDEX), 1), 0));
    change.setInteger(game_keys::kCheckpointScore, 0);
    store().commit(change);
}

// --- Gifts -------------------------------------------------------------------------

int64_t Progress::giftTimerStart() { return VXTimers::getTimeStart(game_keys::kGiftKey); }

void Progress::setGiftTimerStart(int64_t seconds) { store().setInteger64ForKey(game_keys::kGiftKey, seconds); }

int64_t Progress::giftSecondsLeft() {
    // The interval depends on the number of gifts opened, so the wait after openGift is that of
    // the raised count.
    return VXTimers::getTimeLeft(game_keys::kGiftKey, economy::giftInterval(count(Count::GIFTS_OPENED)));
}

// Does not test whether the gift is ready; the caller must have asked giftSecondsLeft. The reward
// is drawn with the count before this gift is added, so the first gift is drawn with 0.
int Progress::openGift() {
    const int opened = count(Count::GIFTS_OPENED);
    const int reward = economy::drawGiftReward(opened);
    VXUserDefault::Change change;
    change.setInteger64(game_keys::kGiftKey, VXTimers::getTime());
    change.setInteger(game_keys::kGiftsCount, saturatingAdd(opened, 1));
    change.setInteger(game_keys::kCoins, coinsAfter(coins(), reward));
    store().commit(change);
    return reward;
}

int Progress::paySecondGift() {
    // Uses the count as it stands and leaves it and the timer alone. After an openGift that took
    // the count from 3 to 4, this draws with 4.
    const int reward = economy::drawGiftReward(count(Count::GIFTS_OPENED));
    addCoins(reward);
    return reward;
}

// --- Items ---------------------------------------------------------------------------

ItemsFile& Progress::items() {
    // A data folder changed since (tests, a tool) is another player's: read it.
    if (!items_ || items_->getFilePath() != itemsPath_) loadItems();
    return *items_;
}

// Works on items_ directly, since items() is what calls this. The path is noted at once, so that
// items() can tell later whether the file's location has changed.
void Progress::loadItems() {
    items_ = ItemsFile::create();
    itemsPath_ = items_->getFilePath();
    // The last starter stands for the whole outfit because the loop buys in order: a kill part way
    // leaves it missing, and the next load goes through all of them again. Those already owned are
    // not added twice.
    if (!items_->isPurchased(economy::kStartingOutfit.back())) {
        for (int starter : economy::kStartingOutfit) items_->purchase(starter);
        // The starting outfit goes on only where nothing is worn yet: an items file that
        // was damaged or could not be read must not undress a player whose outfit is stored.
        for (int starter : economy::kStartingOutfit) {
            // The key is used without a null test, so each item of the starting outfit must have a
            // category, that is a value of 1000 or more.
            const char* key = wornKey(categoryOf(starter));
            if (store().getIntegerForKey(key, 0) == 0) store().setIntegerForKey(key, starter);
        }
        for (int starter : economy::kStartingOutfit) items_->set_as_not_new(starter);
    }
    // Runs at each load, not just the first, so a file that lacks a social item gets it. For items
    // already there both calls change nothing.
    for (int social : economy::kSocialItems) {
        items_->purchase(social);
        items_->set_as_not_new(social);
    }
    // A bag paid for by a run killed before its item reached the file: the item now.
    const int pending = store().getIntegerForKey(game_keys::kPendingItem, 0);
    // The promise is removed only once purchase reports the item held by the file; after a failed
    // write it stays for another load. If the kill came after the item was written but before the
    // removal, purchase finds it owned, returns true and adds no second copy.
    if (pending != 0) {
        engine::log("Progress: the item of a bag bought in the last run is granted now");
        if (items_->purchase(pending)) store().removeValue(game_keys::kPendingItem);
    }
}

std::vector<int> Progress::ownedItems() { return items().get_items(); }
bool Progress::owns(int item) { return items().isPurchased(item); }
bool Progress::isItemSeen(int item) { return items().is_not_new(item); }

void Progress::markItemSeen(int item) { items().set_as_not_new(item); }

void Progress::grantItem(int item) { items().purchase(item); }

// Goes through items(), so it loads the file if needed and judges by how that load went. Outcomes
// other than Unreadable count as able to keep items.
bool Progress::canKeepItems() { return items().getLoadOutcome() != VXFileModel::LoadOutcome::Unreadable; }

bool Progress::buyBag(int item) {
    const int before = coins();
    // When the coins suffice, canKeepItems also makes sure the items are loaded before the payment
    // is committed. A load after it would find the new promise and grant the item there.
    if (before < economy::bagPrice() || !canKeepItems()) return false;
    // The payment and the promise of the item are one change; the item then reaches
    // its file and the promise goes. A kill in between keeps the promise for the next
    // launch, which keeps it.
    VXUserDefault::Change payment;
    payment.setInteger(game_keys::kCoins, coinsAfter(before, -economy::bagPrice()));
    payment.setInteger(game_keys::kPendingItem, item);
    store().commit(payment);
    if (items().purchase(item)) store().removeValue(game_keys::kPendingItem);
    // True even when the item could not be written: the coins are spent, the item is owned in
    // memory, and the promise still in the store brings it back at the next load.
    return true;
}

int Progress::wornItem(int category) {
    const char* key = wornKey(category);
    return key ? store().getIntegerForKey(key, 0) : 0;
}

// The item's own value picks the slot: 2005 falls in the 2000s, category 1, and replaces the
// shirt. A value below 1000 has no slot and is ignored. Ownership is not tested here, so that is
// up to the caller.
void Progress::wear(int item) {
    const char* key = wornKey(categoryOf(item));
    if (!key) return;
    store().setIntegerForKey(key, item);
}
