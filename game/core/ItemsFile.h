#pragma once
// The player's items, kept enciphered in the file "m52a52a113" (its reader and
// writer; Progress owns it and keeps the rules):
//   "puritems"    the items owned, in the order they were obtained
//   "purisnotnew" the owned items the player has already seen (others are "new")
#include <string>
#include <vector>

#include "game/toolkit/VXFileModel.h"

class ItemsFile : public VXFileModel {
public:
    static constexpr const char* kFileName = "m52a52a113";

    static ItemsFile* create(const std::string& fileName = kFileName);

    bool isPurchased(int item) const;
    bool is_not_new(int item) const;
    std::vector<int> get_items() const;
    // Owning twice changes nothing; each change is written to the file at once. True
    // when the item was there already or the file now holds it; false when the file
    // could not be written (the item is kept in memory).
    bool purchase(int item);
    bool set_as_not_new(int item);

    // Loads the file and makes sure both lists exist, once each, as lists.
    void preload() override;

private:
    ItemsFile() = default;
    template <class T, class... Args>
    friend T* engine::createRef(Args&&... args);

    bool contains(const char* member, int item) const;
    bool append(const char* member, int item);
};
