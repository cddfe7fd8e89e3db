#pragma once
// Rio de Janeiro by day; also the scenery of the tutorial, where its stands stay empty (hidden).
#include "engine/core/Size.h"
#include "game/themes/RioScenery.h"

class RioDeJaneiro : public RioScenery {
public:
    static RioDeJaneiro* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    RioDeJaneiro();
};
