#pragma once
// The hurdle and the javelin carry a skeleton of the shared cache, centred in a
// node the size of the skeleton's setup-pose box.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/SkeletonNode.h"

// Adds the skeleton `name` ("spine/hardle/hardle") to `holder` at time scale 1, at the
// holder's centre, and gives the holder the skeleton's box size. Data missing from the
// cache is loaded into it first; a skeleton that cannot be loaded logs one line and
// leaves the holder empty and sizeless (null is returned).
engine::SkeletonNode* attachPropSkeleton(engine::Node* holder, const std::string& name);
