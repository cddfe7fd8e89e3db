#pragma once
// The gift fixture (its clock set by the test) with a scripted host, the shop's bag
// shuffle fixed and the two prize skeletons in the skeleton cache; plus helpers to tap a button where it
// shows and to run the screens' animations on.
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "game/core/SpaceDirector.h"
#include "game/shop/ShopManager.h"
#include "tests/fixtures/ScriptedHost.h"
#include "tests/gifts/GiftFixture.h"

namespace giftstest {

class PrizeScreenFixture : public GiftFixture {
protected:
    void SetUp() override {
        GiftFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "the built assets are missing";
        host = &testing_support::installScriptedHost();
        ShopManager::getInstance()->setShuffleSeedSource([] { return 7u; });
        for (const char* name : {"spine/gift/gift", "spine/bag/bag"}) {
            SpaceDirector::getInstance()->preload_spine_json_data(name);
        }
    }

    // Whether the host's video network has a rewarded video ready.
    void videoReady(bool ready) { host->answer("isHeyzapAvailable", HostSignature::ReturnsBoolean, ready); }

    void stepSeconds(float seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5f)); }
    // Steps frames until `done` holds, at most `seconds`; tells whether it did.
    bool stepUntil(const std::function<bool()>& done, float seconds = 5) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            stepFrames(1);
        }
        return done();
    }

    // Where a node's anchor shows on the screen.
    static engine::Vec2 onScreen(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    void tapOn(const engine::Node* node) {
        const engine::Vec2 at = onScreen(node);
        tap(at.x, at.y);
    }

    // How many times the effect of a sound file name ("bag_in") was played.
    int timesPlayed(const std::string& soundName) const {
        int times = 0;
        for (const engine::AudioCall& call : audio->calls()) {
            times += call.what == "playEffect" && call.name.find("/" + soundName + ".ogg") != std::string::npos;
        }
        return times;
    }

    testing_support::ScriptedHost* host = nullptr;
};

}  // namespace giftstest
