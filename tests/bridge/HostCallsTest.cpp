// What the game sends the host for each feature, and what happens to the host's reports.
#include <gtest/gtest.h>

#include "game/core/NativeHelper.h"
#include "game/core/PlatformManager.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/fixtures/ScriptedHost.h"

namespace {

using testing_support::HostCall;
using Signature = HostSignature;

// Installs no host of its own, so a test can start without one and add a scripted host when it
// needs it.
class HostCallsTest : public testing_support::GameFixture {};

TEST_F(HostCallsTest, EachFeatureCallsItsHostMethodByNameAndSignature) {
    // A plain function pointer is enough because the lambdas capture nothing. The expected
    // HostCall holds name, signature and arguments, so a call with the right name but another
    // signature or argument order fails.
    struct Case {
        void (*call)();
        HostCall expected;
    };
    const Case cases[] = {
        {[] { PlatformManager::isInternetConnection(); },
         {"checkForInternetConnection", Signature::ReturnsBoolean, {}}},
        {[] { PlatformManager::isHeyzapAvalaible(); }, {"isHeyzapAvailable", Signature::ReturnsBoolean, {}}},
        {[] { PlatformManager::fetchVideoAds(); }, {"fetchHeyzapVideoAd", Signature::NoArguments, {}}},
        {[] { PlatformManager::showVideoAds(nullptr); }, {"showHeyzapVideoAdWithCallBack", Signature::NoArguments, {}}},
        {[] { PlatformManager::showAd(); }, {"showAd", Signature::NoArguments, {}}},
        {[] { PlatformManager::hideAd(); }, {"hideAd", Signature::NoArguments, {}}},
        {[] { PlatformManager::showInterstisial(); }, {"showInterstitial", Signature::NoArguments, {}}},
        {[] { PlatformManager::preloadInterstisial(); }, {"preloadInterstitial", Signature::NoArguments, {}}},
        // The message first, the picture second.
        {[] { PlatformManager::share("/data/snapshot.png", "Join me!"); },
         {"showShareImageWithText", Signature::TwoStrings, {"Join me!", "/data/snapshot.png"}}},
        {[] { NativeHelper::callFuncStr("three", "a", "b", "c"); },
         {"three", Signature::ThreeStrings, {"a", "b", "c"}}},
        {[] { NativeHelper::callFuncStr("one", "é"); }, {"one", Signature::OneString, {"é"}}},
    };
    for (const Case& c : cases) {
        // A host installed anew for each case starts with an empty list, so the comparison also
        // proves that the feature made exactly one call.
        auto& host = testing_support::installScriptedHost();
        c.call();
        EXPECT_EQ(host.calls, std::vector<HostCall>{c.expected}) << c.expected.name;
    }
}

TEST_F(HostCallsTest, AMissingHostMethodDoesNothingAndAnswersNo) {
    // No host at all, then a host that knows none of the methods, then one that knows
    // the name under another signature only.
    EXPECT_FALSE(NativeHelper::callFunc("showAd"));
    // A question that cannot be put to the host counts as answered no, so callers need no separate
    // check for a missing method.
    EXPECT_FALSE(NativeHelper::getBoolFromFunc("isHeyzapAvailable"));
    EXPECT_FALSE(PlatformManager::isInternetConnection());

    // This host has no methods scripted yet, and the results must be the same as with no host.
    auto& host = testing_support::installScriptedHost();
    EXPECT_FALSE(NativeHelper::callFunc("showAd"));
    EXPECT_FALSE(NativeHelper::callFuncStr("showShareImageWithText", "text", "path"));
    EXPECT_FALSE(PlatformManager::isInternetConnection());

    // Lookup goes by name and signature together: scripted without a return value, the method
    // still cannot answer a yes-or-no question. Adding the boolean form under the same name makes
    // the next check true.
    host.answer("checkForInternetConnection", Signature::NoArguments);
    EXPECT_FALSE(PlatformManager::isInternetConnection());
    host.answer("checkForInternetConnection", Signature::ReturnsBoolean, true);
    EXPECT_TRUE(PlatformManager::isInternetConnection());
    host.answer("showAd", Signature::NoArguments);
    EXPECT_TRUE(NativeHelper::callFunc("showAd"));
}

TEST_F(HostCallsTest, ReportsReachTheLatestCallbackOfTheirSlotAndNoOther) {
    std::vector<std::string> heard;
    NativeHelper::onShareDidFinish(true);  // nothing set: dropped
    NativeHelper::heyzapVideoCompleted("v", 0);

    NativeHelper::setShareCallback([&](bool done) { heard.push_back(done ? "share old" : "share old: not done"); });
    // Each slot holds one callback, so this replaces the one above and "share old" must not turn
    // up in the list.
    NativeHelper::setShareCallback([&](bool done) { heard.push_back(done ? "share" : "share: not done"); });
    NativeHelper::setHeyzapCallback(
        [&](const std::string& name, int state) { heard.push_back("video " + name + " " + std::to_string(state)); });
    NativeHelper::onShareDidFinish(false);
    // The accented name checks that text beyond ASCII reaches the callback unchanged.
    NativeHelper::heyzapVideoCompleted("vidéo", 5);
    // These two reports belong to neither slot, so the list below stays at two entries.
    NativeHelper::nativeReturnName("ignored");
    NativeHelper::nativeReturnName2("ignored", "too");
    EXPECT_EQ(heard, (std::vector<std::string>{"share: not done", "video vidéo 5"}));

    // Calling the video slot with a show stores the callback first.
    auto& host = testing_support::installScriptedHost();
    // The callback given to the show lands in the same slot as setHeyzapCallback, so the next
    // report reads "shown 0" and not "video v 0". It stays on the game's side: the host gets a
    // call without arguments.
    PlatformManager::showVideoAds(
        [&](const std::string&, int state) { heard.push_back("shown " + std::to_string(state)); });
    NativeHelper::heyzapVideoCompleted("v", 0);
    EXPECT_EQ(heard.back(), "shown 0");
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(HostCallsTest, ACallbackMaySetTheNextOneWhileItRuns) {
    int shares = 0;
    // The callback replaces the contents of its own slot while it is still running, so whoever
    // calls it must keep the running function alive until it returns.
    std::function<void(bool)> again = [&](bool) {
        ++shares;
        NativeHelper::setShareCallback([&](bool) { shares += 10; });
    };
    NativeHelper::setShareCallback(again);
    NativeHelper::onShareDidFinish(true);
    NativeHelper::onShareDidFinish(true);
    // The first report runs the original and adds 1, the second runs its replacement and adds 10.
    // A slot that kept the original would give 2.
    EXPECT_EQ(shares, 11);
}

}  // namespace
