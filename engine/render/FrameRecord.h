#pragma once
// What one frame drew, as the SDL calls it would make: the background, then each
// batch of triangles (texture, blend mode, clip, vertices in pixels, indices).
//
// The renderer records a frame before it draws it and keeps the last frame it drew.
// A frame identical to that one is neither drawn nor presented (the picture on screen
// is already right); where the renderer keeps its pixels between frames (SDL's
// software renderer), a frame that differs only in where some triangles lie is drawn
// again only inside the rectangle those triangles covered before and cover now.
// A texture takes part by its serial (Texture::getSerial), so new pixels in the same
// texture count as a change.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class FrameRecord {
public:
    // Starts a frame: its background is `clear`, and, where the frame is fitted between
    // bars, `barColour` outside `frameArea`.
    void begin(Color4B clear, const std::optional<SDL_Rect>& frameArea, Color4B barColour, int outputWide,
               int outputHigh);
    // One batch, in the clip in force (null: none).
    void add(SDL_Texture* texture, std::uint64_t textureSerial, SDL_BlendMode blend, const SDL_Rect* clip,
             const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);

    // The pixels that differ from `previous` when both are drawn, as a few rectangles
    // in `areas` (none: nothing changed); false when more than the triangles' corners
    // changed (what is drawn, not only where), so the whole frame differs.
    bool changedSince(const FrameRecord& previous, std::vector<SDL_Rect>& areas) const;
    bool operator==(const FrameRecord& other) const;

    // Draws the frame; with `areas`, only the pixels inside them.
    void draw(SDL_Renderer* renderer, const std::vector<SDL_Rect>* areas) const;

    int batchCount() const { return static_cast<int>(batches_.size()); }

    // One batch as it goes to SDL (benchmarks draw the same frame their own way).
    struct BatchView {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        const SDL_Rect* clip;  // null: none
        const SDL_Vertex* vertices;
        int vertexCount;
        const int* indices;
        int indexCount;
    };
    BatchView batch(int number) const;

private:
    struct Batch {
        SDL_Texture* texture;
        std::uint64_t textureSerial;
        SDL_BlendMode blend;
        bool clipped;
        SDL_Rect clip;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    bool sameLayout(const FrameRecord& other) const;
    void drawWithin(SDL_Renderer* renderer, const SDL_Rect* within) const;

    Color4B clear_{};
    Color4B bars_{};
    bool fitted_ = false;
    SDL_Rect frameArea_{};
    int outputWide_ = 0, outputHigh_ = 0;
    std::vector<Batch> batches_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;          // relative to their batch's first vertex
    mutable std::vector<int> visible_;  // drawing part of the frame: the triangles that reach it
};

}  // namespace engine
