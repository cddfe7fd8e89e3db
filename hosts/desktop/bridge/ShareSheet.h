#pragma once
// The desktop's share sheet: what was shared, shown over the game until the player
// closes it — the picture, its message, where both were saved, a button that opens
// that folder and one that closes the sheet. While it shows it takes every touch and,
// on top of the game's screen stack, the back key (which closes it) and the keyboard's
// focus; closing it reports the share finished, as a phone's sheet does.
#include <functional>
#include <string>

#include "engine/core/EventListener.h"
#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"

class VXButton;

namespace desktop {

class ShareSheet : public engine::Layer {
public:
    // Above the game's screens and the host's other pictures.
    static constexpr int kSheetZ = 10001;
    using Closed = std::function<void()>;

    // `picturePath` is the saved picture, `message` what goes with it.
    static ShareSheet* create(const std::string& picturePath, const std::string& message);
    using engine::Layer::init;
    bool init(const std::string& picturePath, const std::string& message);

    // Over the running scene (and on its screen stack); `closed` runs once it is closed.
    void present(Closed closed);
    void close();

    VXButton* getOpenFolderButton() const { return openFolder_; }
    VXButton* getCloseButton() const { return close_; }
    const std::string& getFolder() const { return folder_; }

    ShareSheet() = default;

protected:
    ~ShareSheet() override;

private:
    std::string folder_;
    Closed closed_;
    engine::RefPtr<engine::EventListenerTouchOneByOne> touches_;
    VXButton* openFolder_ = nullptr;  // children
    VXButton* close_ = nullptr;
};

}  // namespace desktop
