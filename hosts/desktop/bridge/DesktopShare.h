#pragma once
// The desktop's share sheet: the picture and its message are saved side by side where
// the player finds them, under a name no earlier share took
// ("halvern-sports-20250131-184501.png" and ".txt", then "-2", "-3", ...).
//
// Only a picture from the game's own writable folder is shared: any other path (one
// leading out of it, through ".." or a link, or no file at all) is refused, so a path
// handed to the host cannot copy the player's other files around.
#include <string>

namespace desktop {

class DesktopShare {
public:
    DesktopShare(std::string dataFolder, std::string picturesFolder);

    // The saved picture's path, or empty when the share was refused or could not be
    // saved (said in one log line). When the pictures folder cannot be written, the
    // share goes to the data folder.
    std::string save(const std::string& text, const std::string& picturePath) const;

private:
    std::string saveInto(const std::string& folder, const std::string& text, const std::string& picturePath) const;

    std::string dataFolder_;
    std::string picturesFolder_;
};

}  // namespace desktop
