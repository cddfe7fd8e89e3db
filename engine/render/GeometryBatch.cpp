/*
 * Triangles gather in two shared buffers until begin() meets another texture, blend mode or
 * serial, or the caller flushes; flush() then hands them on as one call, to the record if one is
 * set and otherwise to SDL, and empties both buffers.
 */
#include "engine/render/GeometryBatch.h"

#include "engine/core/Log.h"
#include "engine/render/FrameRecord.h"

namespace engine {

int GeometryBatch::begin(SDL_Texture* texture, SDL_BlendMode blend, std::uint64_t textureSerial) {
    // The flush has to come before the three fields change, because it draws the waiting triangles
    // with their old values.
    if (!vertices_.empty() && (texture != texture_ || blend != blend_ || textureSerial != serial_)) flush();
    texture_ = texture;
    blend_ = blend;
    serial_ = textureSerial;
    return static_cast<int>(vertices_.size());
}

void GeometryBatch::flush() {
    // Vertices without indices form no triangle, so they are dropped without counting a call.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    if (record_) {
        record_->add(texture_, serial_, blend_, clip_ ? &*clip_ : nullptr, vertices_, indices_);
        ++calls_;
        vertices_.clear();
        indices_.clear();
        return;
    }
    // The blend mode of textured geometry is the texture's; of plain geometry the renderer's.
    if (texture_) {
        SDL_SetTextureBlendMode(texture_, blend_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend_);
    }
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0) {
        static bool reported = false;  // once: a broken renderer would otherwise log every frame
        if (!reported) log("Renderer: drawing failed: %s", SDL_GetError());
        reported = true;
    }
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
