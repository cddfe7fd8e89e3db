#pragma once
// The dressing room on the game's own stage: built after a first run's starting items,
// tapped through the real input path, with the sounds it plays counted.
#include <string>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/core/Vec2.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"
#include "game/sound/SoundIds.h"
#include "game/wardrobe/ShopLayer.h"
#include "tests/fixtures/GameFixture.h"

namespace wardrobe_test {

class DressingRoomFixture : public testing_support::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "assets not built";
        ShopManager::getInstance();  // the first run's items
    }

    // A new dressing room on stage, its entry settled.
    ShopLayer* openRoom() {
        ShopLayer* room = ShopLayer::create();
        scene->addChild(room);
        stepFrames(2);
        return room;
    }

    static engine::Vec2 centreOf(const engine::Node* node) { return node->convertToWorldSpaceAR(engine::Vec2::ZERO); }
    void tapNode(const engine::Node* node) {
        const engine::Vec2 at = centreOf(node);
        tap(at.x, at.y);
    }

    static ShopLayerCell* cell(ShopLayer* room, SHOP_ITEMS_CATEGORY category, int item) {
        return dynamic_cast<ShopLayerCell*>(room->getCollectionView(category)->getCellAt(0, item));
    }
    static SHOP_ITEM itemOf(const ShopLayerCell* cell) {
        return cell && cell->getItem() ? cell->getItem()->getId() : 0;
    }

    // How many times `sound` was played since the test began (or the last clear).
    int plays(gSound sound) const {
        const std::string path = SoundDirector::fullSoundPath(gSoundName(sound));
        int count = 0;
        for (const engine::AudioCall& call : audio->calls()) {
            if (call.what == "playEffect" && call.name == path) ++count;
        }
        return count;
    }
};

}  // namespace wardrobe_test
