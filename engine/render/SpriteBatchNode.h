#pragma once
// A plain parent for many sprites of one picture. The renderer already sends
// consecutive triangles of one texture as one call, so this node only keeps the
// texture at hand for the sprites made under it; it draws nothing itself.
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    using Node::init;
    // `capacity` is accepted for callers used to reserving room; it changes nothing.
    static SpriteBatchNode* create(const std::string& fileName, int capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture* texture, int capacity = 29);
    bool init(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }

    SpriteBatchNode() = default;

private:
    RefPtr<Texture> texture_;
};

}  // namespace engine
