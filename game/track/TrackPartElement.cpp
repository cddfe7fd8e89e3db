/*
 * Creates a track part element through the engine's createRef helper.
 */
#include "game/track/TrackPartElement.h"

TrackPartElement* TrackPartElement::create() { return engine::createRef<TrackPartElement>(); }
