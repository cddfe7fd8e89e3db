#include "engine/render/GeometryBatch.h"

#include "engine/core/Log.h"

namespace engine {

int GeometryBatch::begin(SDL_Texture* texture, SDL_BlendMode blend) {
    if (!_vertices.empty() && (texture != _texture || blend != _blend)) flush();
    _texture = texture;
    _blend = blend;
    return static_cast<int>(_vertices.size());
}

void GeometryBatch::flush() {
    if (_indices.empty()) {
        _vertices.clear();
        return;
    }
    // The blend mode of textured geometry is the texture's; of plain geometry the renderer's.
    if (_texture) {
        SDL_SetTextureBlendMode(_texture, _blend);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, _blend);
    }
    if (SDL_RenderGeometry(_renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()), _indices.data(),
                           static_cast<int>(_indices.size())) != 0) {
        static bool reported = false;  // once: a broken renderer would otherwise log every frame
        if (!reported) log("Renderer: drawing failed: %s", SDL_GetError());
        reported = true;
    }
    ++_calls;
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
