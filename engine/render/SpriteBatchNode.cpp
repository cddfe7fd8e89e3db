/*
 * Gets a texture from the cache or the caller and holds a reference to it for the node's lifetime;
 * a null texture is accepted, so init still succeeds.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, int capacity) {
    return createWithTexture(TextureCache::getInstance().addImage(fileName), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, int /*capacity*/) {
    return createRef<SpriteBatchNode>(texture);
}

bool SpriteBatchNode::init(Texture* texture) {
    if (!Node::init()) return false;
    texture_ = texture;
    return true;
}

}  // namespace engine
