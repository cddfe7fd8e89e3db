#pragma once
// Rio de Janeiro at sunset: the sun sits low in the middle of the sky.
#include "engine/core/Size.h"
#include "game/themes/RioScenery.h"

class RioDeJaneiroEvening : public RioScenery {
public:
    static RioDeJaneiroEvening* createWithSize(const engine::Size& size, float trackY, float trackHeight);
    RioDeJaneiroEvening();
};
