#pragma once
// The desktop answers every host method the game calls, with desktop behaviour:
//   checkForInternetConnection  online, unless the run is --offline
//   isHeyzapAvailable, fetchHeyzapVideoAd, showHeyzapVideoAdWithCallBack
//                               the rewarded videos of DesktopAds
//   showAd, hideAd              nothing but a log line; with --ad-stand-ins the
//                               banner placeholder
//   preloadInterstitial, showInterstitial
//                               likewise: the interstitial placeholder with --ad-stand-ins
//   showShareImageWithText      the share saved by DesktopShare and shown in the
//                               share sheet, reported finished when the player closes
//                               it; without a sheet (unattended runs) or when nothing
//                               was saved, reported on the next frame (done = saved)
// A method it does not know, or known under another signature, does nothing and
// answers that the host has none. Every report reaches the game on the main thread.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "game/core/HostBridge.h"
#include "hosts/desktop/bridge/DesktopAds.h"
#include "hosts/desktop/bridge/DesktopShare.h"

namespace desktop {

struct DesktopHostSettings {
    bool online = true;
    bool adStandIns = false;     // the banner and the interstitial drawn as labelled stand-ins
    bool shareSheet = false;     // what was shared is shown until the player closes it
    std::string dataFolder;      // the game's writable folder: shared pictures come from here
    std::string picturesFolder;  // where shares are saved
    AdTimings adTimings;
};

class DesktopHost : public HostBridge {
public:
    explicit DesktopHost(const DesktopHostSettings& settings);
    ~DesktopHost() override;

    std::optional<bool> callStatic(const std::string& name, HostSignature signature,
                                   const std::vector<std::string>& args) override;

    DesktopAds& ads() { return ads_; }

private:
    using Method = std::function<bool(const std::vector<std::string>& args)>;
    void add(const char* name, HostSignature signature, Method method);
    void share(const std::string& text, const std::string& picturePath);

    bool online_;
    bool shareSheet_;
    DesktopAds ads_;
    DesktopShare share_;
    std::map<std::pair<std::string, HostSignature>, Method> methods_;
    int sharesReported_ = 0;
};

}  // namespace desktop
