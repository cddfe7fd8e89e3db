#pragma once
// What the scene does when the player taps a ready bag: with enough coins it takes
// the price, grants a random item still locked and opens the bag on it; with too few
// nothing is taken and the scene sends the player to the coins shop instead. While the
// owned items cannot be saved (their file could not be read) no bag is sold: the
// coins would be spent on an item gone at the next launch.
#include "game/gifts/NewItemsLayer.h"

namespace bag_purchase {

enum class Outcome { NOT_ENOUGH_COINS, OPENED, ITEMS_NOT_KEPT };

Outcome buy(NewItemsLayer* bag);

}  // namespace bag_purchase
