#pragma once
// The browser answers every host method the game calls:
//   checkForInternetConnection  the page's own online state (navigator.onLine)
//   isHeyzapAvailable           no: the browser build shows no ads, so no video is
//                               ever available, and the game offers none
//   fetchHeyzapVideoAd, showHeyzapVideoAdWithCallBack, showAd, hideAd,
//   preloadInterstitial, showInterstitial
//                               nothing (no ads)
//   showShareImageWithText      the picture downloads, the message goes to the
//                               clipboard; reported finished on the next frame
// Only a picture from the game's data folder is shared. A method it does not know
// does nothing and answers that the host has none.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "game/core/HostBridge.h"

namespace web {

class WebHost : public HostBridge {
public:
    explicit WebHost(std::string dataFolder);
    ~WebHost() override;

    std::optional<bool> callStatic(const std::string& name, HostSignature signature,
                                   const std::vector<std::string>& args) override;

private:
    using Method = std::function<bool(const std::vector<std::string>& args)>;
    void share(const std::string& text, const std::string& picturePath);

    std::string dataFolder_;
    std::map<std::pair<std::string, HostSignature>, Method> methods_;
    int sharesReported_ = 0;
};

}  // namespace web
