/*
 * Looks up a handler by host method name and signature and runs it against the ads, the online
 * flag or the share. The constructor fills the table, and callStatic checks the argument count
 * before a handler sees its arguments. A share is saved first and then ends in one report to the
 * game, sent by the closing sheet or by a scheduled callback that the destructor cancels.
 */
#include "hosts/desktop/bridge/DesktopHost.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "game/core/NativeHelper.h"
#include "game/core/PlatformManager.h"
#include "hosts/desktop/bridge/ShareSheet.h"

namespace desktop {

using namespace host_methods;

DesktopHost::DesktopHost(const DesktopHostSettings& settings)
    : online_(settings.online),
      shareSheet_(settings.shareSheet),
      ads_(settings.online, settings.adTimings, settings.adStandIns),
      share_(settings.dataFolder, settings.picturesFolder) {
    const auto answer = [](auto&& act) { return [act](const std::vector<std::string>&) { return act(); }; };
    // The table stores functions that return bool, so a void action is wrapped to answer false,
    // which carries no result.
    const auto action = [](auto&& act) {
        return [act](const std::vector<std::string>&) {
            act();
            return false;
        };
    };
    add(kCheckForInternetConnection, HostSignature::ReturnsBoolean, answer([this] { return online_; }));
    add(kIsHeyzapAvailable, HostSignature::ReturnsBoolean, answer([this] { return ads_.isVideoAvailable(); }));
    add(kFetchHeyzapVideoAd, HostSignature::NoArguments, action([this] { ads_.fetchVideo(); }));
    add(kShowHeyzapVideoAdWithCallBack, HostSignature::NoArguments, action([this] { ads_.showVideo(); }));
    add(kShowAd, HostSignature::NoArguments, action([this] { ads_.showBanner(); }));
    add(kHideAd, HostSignature::NoArguments, action([this] { ads_.hideBanner(); }));
    add(kPreloadInterstitial, HostSignature::NoArguments, action([this] { ads_.preloadInterstitial(); }));
    add(kShowInterstitial, HostSignature::NoArguments, action([this] { ads_.showInterstitial(); }));
    // Indexing args unchecked relies on callStatic having compared their count with the
    // signature's.
    add(kShowShareImageWithText, HostSignature::TwoStrings, [this](const std::vector<std::string>& args) {
        share(args[0], args[1]);
        return false;
    });
}

// Reports are scheduled with this object as target, so one still waiting is dropped here.
DesktopHost::~DesktopHost() { engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

void DesktopHost::add(const char* name, HostSignature signature, Method method) {
    methods_.emplace(std::make_pair(std::string(name), signature), std::move(method));
}

std::optional<bool> DesktopHost::callStatic(const std::string& name, HostSignature signature,
                                            const std::vector<std::string>& args) {
    // Name and signature form the key together, so a known name under another signature misses.
    const auto found = methods_.find({name, signature});
    if (found == methods_.end() || static_cast<int>(args.size()) != hostArgumentCount(signature)) {
        engine::log("Desktop host: no method %s of that signature", name.c_str());
        return std::nullopt;
    }
    return found->second(args);
}

void DesktopHost::share(const std::string& text, const std::string& picturePath) {
    const std::string savedAs = share_.save(text, picturePath);
    const bool saved = !savedAs.empty();
    if (saved && shareSheet_) {
        // A null sheet falls through to the scheduled report, with saved still true.
        if (ShareSheet* sheet = ShareSheet::create(savedAs, text)) {
            sheet->present([] { NativeHelper::onShareDidFinish(true); });
            return;
        }
    }
    // The sheet "closes" on the next frame: the game hears it the way a phone's host
    // reports it, after the call that opened it has returned.
    const std::string key = "desktop_share_finished_" + std::to_string(++sharesReported_);
    // The counter gives a second share its own key (desktop_share_finished_2 after _1), even while
    // the first report still waits.
    engine::Director::getInstance()->getScheduler()->schedule([saved](float) { NativeHelper::onShareDidFinish(saved); },
                                                              this, key, 0, 0, 0, false);
}

}  // namespace desktop
