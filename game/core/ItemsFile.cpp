/*
 * Keeps two lists of item numbers in one JSON document: the items owned and the items no longer
 * new. preload() has to come first, since it makes sure both lists exist; after that the queries
 * search them through contains() and the changes go through append(), which saves the file with
 * each number added.
 */
#include "game/core/ItemsFile.h"

#include "engine/core/Log.h"

namespace {
constexpr const char* kOwned = "puritems";
constexpr const char* kSeen = "purisnotnew";
}  // namespace

ItemsFile* ItemsFile::create(const std::string& fileName) { return engine::createRef<ItemsFile>(fileName, true); }

void ItemsFile::preload() {
    VXFileModel::preload();
    Document& document = getDocument();
    // Repaired here and saved at once, so that buying and marking work from now on.
    bool repaired = dropRepeatedMembers();
    for (const char* member : {kOwned, kSeen}) {
        const auto found = document.FindMember(member);
        if (found == document.MemberEnd()) {
            // StringRef keeps a pointer to the name and copies nothing, which works because the
            // names are string literals that outlive the document.
            document.AddMember(rapidjson::StringRef(member), rapidjson::Value(rapidjson::kArrayType), getAllocator());
            repaired = true;
        } else if (!found->value.IsArray()) {
            engine::log("%s: \"%s\" is not a list; it starts empty again", getFileName().c_str(), member);
            // Whatever the member held is dropped, and the other list is left as it was.
            found->value.SetArray();
            repaired = true;
        }
    }
    // A file that needed no repair isn't written again.
    if (repaired) save();
    printData();
}

bool ItemsFile::contains(const char* member, int item) const {
    const Document& document = getDocument();
    const auto found = document.FindMember(member);
    if (found == document.MemberEnd() || !found->value.IsArray()) return false;
    for (const auto& element : found->value.GetArray()) {
        // Elements that aren't integers are passed over but stay in the file.
        if (element.IsInt() && element.GetInt() == item) return true;
    }
    return false;
}

bool ItemsFile::append(const char* member, int item) {
    // An item already listed counts as success and writes nothing, so repeated calls add no
    // duplicates.
    if (contains(member, item)) return true;
    Document& document = getDocument();
    const auto found = document.FindMember(member);
    // Lists are created only by preload(); without one the item is refused.
    if (found == document.MemberEnd() || !found->value.IsArray()) return false;
    found->value.PushBack(item, getAllocator());
    return save();
}

bool ItemsFile::isPurchased(int item) const { return contains(kOwned, item); }
bool ItemsFile::is_not_new(int item) const { return contains(kSeen, item); }
bool ItemsFile::purchase(int item) { return append(kOwned, item); }
bool ItemsFile::set_as_not_new(int item) { return append(kSeen, item); }

// Returns the numbers in file order, and an empty vector when the list is missing.
std::vector<int> ItemsFile::get_items() const {
    std::vector<int> items;
    const Document& document = getDocument();
    const auto found = document.FindMember(kOwned);
    if (found == document.MemberEnd() || !found->value.IsArray()) return items;
    for (const auto& element : found->value.GetArray()) {
        if (element.IsInt()) items.push_back(element.GetInt());
    }
    return items;
}
