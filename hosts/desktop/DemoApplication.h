#pragma once
// What halvern-sports shows until the game is built: a small engine scene (sky,
// stands, field and a track with moving marks and a bobbing runner block, the logo and
// a line of text). A touch leaves a fading dot; the back key quits.
#include "engine/platform/Application.h"

namespace desktop {

class DemoApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace desktop
