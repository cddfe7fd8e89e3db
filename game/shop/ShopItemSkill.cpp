/*
 * Lists the disciplines whose value is above zero, reading them through the virtual getters so
 * that a subclass's override counts.
 */
#include "game/shop/ShopItemSkill.h"

std::vector<ITEM_SKILL> ShopItemSkill::get_skill_types() const {
    std::vector<ITEM_SKILL> types;
    if (getRunning() > 0) types.push_back(ITEM_SKILL_RUNNING);
    if (getHurdles() > 0) types.push_back(ITEM_SKILL_HURDLES);
    if (getJavelin_throw() > 0) types.push_back(ITEM_SKILL_JAVELIN_THROW);
    if (getLong_jump() > 0) types.push_back(ITEM_SKILL_LONG_JUMP);
    return types;
}
