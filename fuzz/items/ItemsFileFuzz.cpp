// Fuzz target: the enciphered file of owned items, m52a52a113, with any contents.
// Loading never crashes; afterwards both lists are there once each as lists, buying
// and marking work, and what was saved reads back as it was left.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "fuzz/FuzzTarget.h"
#include "game/core/ItemsFile.h"

namespace {

bool holdsOneList(const VXFileModel::Document& document, const char* member) {
    int lists = 0;
    for (auto it = document.MemberBegin(); it != document.MemberEnd(); ++it) {
        if (std::strcmp(it->name.GetString(), member) != 0) continue;
        if (!it->value.IsArray()) return false;
        ++lists;
    }
    return lists == 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    fuzz::setUpOnce();
    fuzz::writePlayerFile(ItemsFile::kFileName, bytes, size);
    {
        engine::RefPtr<ItemsFile> model = ItemsFile::create();
        fuzz::require(model->getDocument().IsObject(), "the document is an object");
        fuzz::require(holdsOneList(model->getDocument(), "puritems"), "one list of owned items");
        fuzz::require(holdsOneList(model->getDocument(), "purisnotnew"), "one list of seen items");
        model->purchase(2007);
        model->set_as_not_new(2007);
        fuzz::require(model->isPurchased(2007) && model->is_not_new(2007), "buying and marking work");

        engine::RefPtr<ItemsFile> again = ItemsFile::create();
        fuzz::require(again->getLoadOutcome() == VXFileModel::LoadOutcome::Read, "the saved file reads back");
        fuzz::require(again->get_items() == model->get_items(), "the saved items are the items");
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
