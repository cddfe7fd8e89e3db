/*
 * Sizes the box from the layer's width, then from its height if that overflows: 1000 by 1500 gives
 * 843.75 by 1500.
 */
#include "game/gameplay/WorldGeometry.h"

WorldGeometry WorldGeometry::fittedTo(const engine::Size& layerSize) {
    WorldGeometry box{layerSize.width, layerSize.width * 1.77f};
    if (box.height > layerSize.height) {
        box.height = layerSize.height;
        box.width = box.height * 0.5625f;
    }
    return box;
}
