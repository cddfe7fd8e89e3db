#pragma once
// Where the desktop game finds its resources (the SD/, HD/, HDR/, fonts/ and sounds
// folders the asset pipeline makes), in this order:
//   1. the folder named by --res-dir, else by the environment's HALVERN_RES_DIR: when
//      the player names one, it is the only place looked at;
//   2. the installed place, PREFIX/share/halvern-sports, PREFIX being the folder above
//      the program's bin/;
//   3. res/ beside bin/, where the build puts it.
// A folder counts only when it is complete, so a half-copied one is never played with
// missing pictures.
#include <string>
#include <vector>

namespace desktop {

struct ResourceSearch {
    std::string folder;  // the complete folder found; empty when none
    // Each place looked at, with why it did not do: "/opt/x/share/halvern-sports (missing)".
    std::vector<std::string> rejected;
    bool found() const { return !folder.empty(); }
    // One line saying where the game looked, for when nothing was found.
    std::string failureLine() const;
};

// `named`: --res-dir's folder, else $HALVERN_RES_DIR ("" for neither); `programFolder`:
// the folder holding the running program.
ResourceSearch findResourceFolder(const std::string& named, const std::string& programFolder);

// What keeps `folder` from being a complete resource folder ("" when nothing).
std::string whatIsMissing(const std::string& folder);

}  // namespace desktop
