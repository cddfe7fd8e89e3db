/*
 * Gives the javelin its skeleton child; init succeeds even when none can be loaded.
 */
#include "game/track/Javelin.h"

#include "game/track/PropSkeleton.h"

Javelin* Javelin::create() { return engine::createRef<Javelin>(); }

bool Javelin::init() {
    if (!engine::Sprite::init()) return false;
    skeleton_ = attachPropSkeleton(this, "spine/javelin/javelin");
    return true;
}
