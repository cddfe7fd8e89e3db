/*
 * Answers the shop's questions by combining the fixed catalogue in Shop with the player's state in
 * Progress; the manager itself holds only a delegate and a seed source. Owned lists start from
 * Progress, locked lists from the catalogue with the owned items left out. get_item_new_random()
 * uses both: the owned count sets the grades, the locked lists supply the candidates. It only
 * picks, so granting the item is a separate call to set_item_purchase().
 */
#include "game/shop/ShopManager.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singletons.h"
#include "game/core/Progress.h"
#include "game/shop/Shop.h"

namespace {

Progress& progress() { return Progress::getInstance(); }

std::shared_ptr<ShopManager>& sharedManager() {
    static std::shared_ptr<ShopManager> instance;
    return instance;
}

// The seed of the minimal-standard generator: wall-clock nanoseconds, low 32 bits,
// modulo its modulus, never 0.
uint32_t clockSeed() {
    const auto nanoseconds = std::chrono::system_clock::now().time_since_epoch().count();
    // The remainder can be 0: low bits of 4294967294 are exactly twice the modulus, and the seed
    // then becomes 1.
    const uint32_t seed = static_cast<uint32_t>(static_cast<uint64_t>(nanoseconds) & 0xFFFFFFFFu) % 2147483647u;
    return seed == 0 ? 1 : seed;
}

// Grades a bag may give once `extra` items beyond the first five are owned.
std::set<int> allowedGrades(int extra) {
    // With 12 items owned, extra is 7, which allows grades 1 to 3. Grade 0 is in no set, so such
    // an item can come only from the fallback pick.
    if (extra <= 5) return {1, 2};
    if (extra <= 10) return {1, 2, 3};
    if (extra <= 20) return {1, 2, 3, 4};
    return {1, 2, 3, 4, 5};
}

SHOP_ITEM pickUniformly(const std::vector<SHOP_ITEM>& items) {
    // Both bounds are inclusive, hence the size minus 1; the list must not be empty.
    return items[static_cast<size_t>(engine::Random::randomInt(0, static_cast<int>(items.size()) - 1))];
}

}  // namespace

std::shared_ptr<ShopManager> ShopManager::getInstance() {
    auto& instance = sharedManager();
    if (!instance) {
        instance.reset(new ShopManager());
        engine::singletons::registerReset(&ShopManager::resetForTests);
        instance->preload();
    }
    return instance;
}

void ShopManager::resetForTests() { sharedManager().reset(); }

bool ShopManager::can_keep_items() const { return progress().canKeepItems(); }

// The items file is read (and the starting items given) by the player's progress.
void ShopManager::preload() { progress().ownedItems(); }

std::vector<SHOP_ITEM> ShopManager::get_items(SHOP_ITEMS_CATEGORY category, int grade) const {
    return Shop::getItems(category, grade);
}

std::vector<SHOP_ITEM> ShopManager::get_items_purchased(SHOP_ITEMS_CATEGORY category, int) const {
    std::vector<SHOP_ITEM> owned;
    for (SHOP_ITEM item : progress().ownedItems()) {
        if (category == SHOP_ITEMS_CATEGORY_ALL || shopItemCategory(item) == category) owned.push_back(item);
    }
    return owned;
}

std::vector<SHOP_ITEM> ShopManager::get_items_locked(SHOP_ITEMS_CATEGORY category, int grade) const {
    std::vector<SHOP_ITEM> locked;
    for (SHOP_ITEM item : Shop::getItems(category, grade)) {
        if (!progress().owns(item)) locked.push_back(item);
    }
    return locked;
}

ShopItem* ShopManager::get_item(SHOP_ITEM item) const {
    auto* record = new ShopItem();
    record->setId(item);
    record->setImgPath(Shop::getItemImgPath(item));
    // The autorelease pool takes over the reference from new, so a caller that keeps the record
    // must retain it.
    record->autorelease();
    return record;
}

SHOP_ITEM ShopManager::get_item_selected(SHOP_ITEMS_CATEGORY category) const {
    return category == SHOP_ITEMS_CATEGORY_ALL ? 0 : progress().wornItem(category);
}

void ShopManager::set_item_selected(SHOP_ITEM item) {
    progress().wear(item);
    // Told after progress has been updated, so the delegate can read the new state from there.
    if (delegate_) delegate_->shop_item_selected_didchange(item);
}

void ShopManager::set_item_purchase(SHOP_ITEM item) { progress().grantItem(item); }
void ShopManager::set_item_not_new(SHOP_ITEM item) { progress().markItemSeen(item); }
bool ShopManager::is_item_not_new(SHOP_ITEM item) const { return progress().isItemSeen(item); }

SHOP_ITEM ShopManager::get_item_new_random() {
    const int owned = static_cast<int>(get_items_purchased(SHOP_ITEMS_CATEGORY_ALL, -1).size());
    const int extra = owned < 5 ? 0 : owned - 5;
    const std::set<int> grades = allowedGrades(extra);

    std::vector<SHOP_ITEM> head = get_items_locked(SHOP_ITEMS_CATEGORY_HEAD, -1);
    std::vector<SHOP_ITEM> torso = get_items_locked(SHOP_ITEMS_CATEGORY_TORSO, -1);
    std::vector<SHOP_ITEM> legs = get_items_locked(SHOP_ITEMS_CATEGORY_LEGS, -1);
    const uint32_t seed = seedSource_ ? seedSource_() : clockSeed();
    // Each list gets a fresh generator with the same seed, so a fixed seed source makes all three
    // orders repeatable; the draws from engine::Random are separate.
    for (auto* list : {&head, &torso, &legs}) std::shuffle(list->begin(), list->end(), std::minstd_rand0(seed));

    const std::vector<SHOP_ITEM>* chosen = nullptr;
    if (!head.empty() || !torso.empty() || !legs.empty()) {
        const int r = engine::Random::randomInt(0, 100);
        // While extra is 0, a locked head item is preferred outright. Beyond that, r from 0 to 40
        // keeps to heads, 41 of the 101 values.
        if (!head.empty() && !(extra > 0 && r > 40)) {
            chosen = &head;
        } else if (head.empty() && extra == 0) {
            chosen = &head;  // nothing to find there: falls through to any locked item
        } else if (torso.empty() && legs.empty()) {
            chosen = head.empty() ? nullptr : &head;
        } else if (torso.size() != legs.size()) {
            // The longer list wins: 7 torso items against 4 for legs gives torso. Only a tie is
            // tossed.
            chosen = torso.size() > legs.size() ? &torso : &legs;
        } else {
            chosen = engine::Random::randomInt(0, 1) == 1 ? &torso : &legs;
        }
    }
    if (chosen) {
        for (SHOP_ITEM item : *chosen) {
            // The list is already shuffled, so the first match is a random one. Without a match
            // the other two lists are not searched by grade.
            if (grades.count(Shop::getItemGrade(item))) return item;
        }
    }

    engine::log("get new item error, else case, get random now");
    const std::vector<SHOP_ITEM> locked = get_items_locked(SHOP_ITEMS_CATEGORY_ALL, -1);
    // Grades no longer count here. Once everything offered is owned, the result is an item the
    // player already has.
    return pickUniformly(locked.empty() ? Shop::getItems(SHOP_ITEMS_CATEGORY_ALL, -1) : locked);
}
