/*
 * Keeps two item lists as arrays in a JSON document, searched from the front and saved after each
 * change. preload must run first, because it puts both arrays in place: while a list is absent,
 * lookups find nothing and append changes nothing. contains and append serve both lists, told
 * apart by the member name.
 */
#include "game/shop/ShopDataModel.h"

#include "engine/core/Log.h"

namespace {
constexpr const char* kOwned = "puritems";
constexpr const char* kSeen = "purisnotnew";
}  // namespace

ShopDataModel* ShopDataModel::create(const std::string& fileName) {
    return engine::createRef<ShopDataModel>(fileName, true);
}

void ShopDataModel::preload() {
    VXFileModel::preload();
    Document& document = getDocument();
    // Repaired here and saved at once, so that buying and marking work from now on.
    bool repaired = dropRepeatedMembers();
    for (const char* member : {kOwned, kSeen}) {
        // Looked up afresh on each turn, since adding a member can move the others.
        const auto found = document.FindMember(member);
        if (found == document.MemberEnd()) {
            // StringRef keeps a pointer to the name instead of a copy, which works because both
            // names are literals that outlive the document.
            document.AddMember(rapidjson::StringRef(member), rapidjson::Value(rapidjson::kArrayType), getAllocator());
            repaired = true;
        } else if (!found->value.IsArray()) {
            engine::log("%s: \"%s\" is not a list; it starts empty again", getFileName().c_str(), member);
            found->value.SetArray();
            repaired = true;
        }
    }
    if (repaired) save();
    printData();
}

bool ShopDataModel::contains(const char* member, SHOP_ITEM item) const {
    const Document& document = getDocument();
    const auto found = document.FindMember(member);
    if (found == document.MemberEnd() || !found->value.IsArray()) return false;
    for (const auto& element : found->value.GetArray()) {
        // Elements that are not integers are passed over, so one odd element does not hide the
        // rest.
        if (element.IsInt() && element.GetInt() == item) return true;
    }
    return false;
}

void ShopDataModel::append(const char* member, SHOP_ITEM item) {
    // A repeat returns before the save, so the file is not rewritten for it.
    if (contains(member, item)) return;
    Document& document = getDocument();
    const auto found = document.FindMember(member);
    if (found == document.MemberEnd() || !found->value.IsArray()) return;
    found->value.PushBack(item, getAllocator());
    save();
}

bool ShopDataModel::isPurchased(SHOP_ITEM item) const { return contains(kOwned, item); }
bool ShopDataModel::is_not_new(SHOP_ITEM item) const { return contains(kSeen, item); }
void ShopDataModel::purchase(SHOP_ITEM item) { append(kOwned, item); }
void ShopDataModel::set_as_not_new(SHOP_ITEM item) { append(kSeen, item); }

std::vector<SHOP_ITEM> ShopDataModel::get_items() const {
    std::vector<SHOP_ITEM> items;
    const Document& document = getDocument();
    const auto found = document.FindMember(kOwned);
    if (found == document.MemberEnd() || !found->value.IsArray()) return items;
    for (const auto& element : found->value.GetArray()) {
        if (element.IsInt()) items.push_back(element.GetInt());
    }
    return items;
}
