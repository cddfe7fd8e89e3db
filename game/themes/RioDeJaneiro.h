#pragma once
// Rio de Janeiro by day; also the scenery of the tutorial, where its stands stay empty (hidden).
#include "engine/core/Size.h"
#include "game/themes/RioScenery.h"

class RioDeJaneiro : public RioScenery {
public:
    static RioDeJaneiro* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    // What it is drawn from, pictures included (read before it is built, to decode them early).
    static const scenery::SceneryLook& sceneryLook();
    RioDeJaneiro();
};
