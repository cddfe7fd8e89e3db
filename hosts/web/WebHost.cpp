/*
 * Answers the game's host calls from a table keyed by method name and signature, filled once in
 * the constructor. callStatic() looks up the entry, checks the number of arguments and runs it.
 * Most entries just answer false; the online check and the share go to the page's script. A
 * share's result comes back later through the engine's scheduler, not as the call's answer.
 */
#include "hosts/web/WebHost.h"

#include <emscripten.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "game/core/NativeHelper.h"
#include "game/core/PlatformManager.h"

// The page's side of the host (hosts/web/page.js).
EM_JS(int, web_is_online, (), { return navigator.onLine ? 1 : 0; });
// The pointers refer to the program's memory, so the page needs them turned into JavaScript
// strings first.
EM_JS(int, web_share, (const char* text, const char* picture),
      { return Module.halvernPage.share(UTF8ToString(text), UTF8ToString(picture)) ? 1 : 0; });

namespace web {

using namespace host_methods;

WebHost::WebHost(std::string dataFolder) : dataFolder_(std::move(dataFolder)) {
    const auto nothing = [](const std::vector<std::string>&) { return false; };
    methods_[{kCheckForInternetConnection, HostSignature::ReturnsBoolean}] = [](const std::vector<std::string>&) {
        return web_is_online() != 0;
    };
    methods_[{kIsHeyzapAvailable, HostSignature::ReturnsBoolean}] = nothing;
    for (const char* method : {kFetchHeyzapVideoAd, kShowHeyzapVideoAdWithCallBack, kShowAd, kHideAd,
                               kPreloadInterstitial, kShowInterstitial}) {
        methods_[{method, HostSignature::NoArguments}] = nothing;
    }
    methods_[{kShowShareImageWithText, HostSignature::TwoStrings}] = [this](const std::vector<std::string>& args) {
        // Indexing relies on callStatic() having compared the argument count with the signature.
        share(args[0], args[1]);
        return false;
    };
}

// Pending share reports are scheduled with this object as their target, so they are cancelled with
// it.
WebHost::~WebHost() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

std::optional<bool> WebHost::callStatic(const std::string& name, HostSignature signature,
                                        const std::vector<std::string>& args) {
    const auto found = methods_.find({name, signature});
    if (found == methods_.end() || static_cast<int>(args.size()) != hostArgumentCount(signature)) {
        engine::log("Web host: no method %s of that signature", name.c_str());
        // An empty answer means the host has no such method, which differs from a known method
        // answering false.
        return std::nullopt;
    }
    return found->second(args);
}

void WebHost::share(const std::string& text, const std::string& picturePath) {
    // The folder must be a prefix of the path. With /data/ as the folder, /data/../res/a.png
    // passes that test but is refused for its "..".
    const bool ours = picturePath.rfind(dataFolder_, 0) == 0 && picturePath.find("..") == std::string::npos;
    if (!ours) engine::log("Web host: the picture %s is not the game's own; it is not shared", picturePath.c_str());
    const bool done = ours && web_share(text.c_str(), picturePath.c_str()) != 0;
    // The game hears of the share after the call that started it has returned, as a
    // phone's host reports it.
    const std::string key = "web_share_finished_" + std::to_string(++sharesReported_);
    engine::Director::getInstance()->getScheduler()->schedule([done](float) { NativeHelper::onShareDidFinish(done); },
                                                              this, key, 0, 0, 0, false);
}

}  // namespace web
