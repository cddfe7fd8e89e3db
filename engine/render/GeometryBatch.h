#pragma once
// Collects triangles that share one texture and one blend mode and hands them to
// SDL_RenderGeometry in a single call. A change of texture or blend mode starts a new
// call; the caller flushes before anything else that changes SDL state (clip, target).
// The buffers keep their capacity between frames, so a steady scene allocates nothing.
// While a FrameRecord is given, calls go into it instead of to SDL.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class FrameRecord;

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Makes the pending call one of `texture` (null: plain colour) with `blend`, flushing
    // the triangles of another texture or mode first. Returns the number the next pushed
    // vertex gets, for the indices of the triangles about to be pushed.
    // `textureSerial` tells apart pictures that SDL keeps under one texture.
    int begin(SDL_Texture* texture, SDL_BlendMode blend, std::uint64_t textureSerial = 0);
    void pushVertex(const SDL_Vertex& vertex) { vertices_.push_back(vertex); }
    void pushIndex(int index) { indices_.push_back(index); }
    // The number the next pushed vertex gets, and a vertex pushed already.
    int nextVertex() const { return static_cast<int>(vertices_.size()); }
    const SDL_Vertex& vertex(int number) const { return vertices_[static_cast<std::size_t>(number)]; }
    SDL_Vertex& vertex(int number) { return vertices_[static_cast<std::size_t>(number)]; }

    // Sends the pending triangles (if any) to SDL, or to the record.
    void flush();
    // Calls go into `record` (null: to SDL again); the caller flushes first.
    void recordInto(FrameRecord* record) { record_ = record; }
    // The clip in force for what a record keeps (SDL's own clip when drawing directly).
    void setClip(const SDL_Rect* clip) { clip_ = clip ? std::optional<SDL_Rect>(*clip) : std::nullopt; }

    // SDL_RenderGeometry calls made since the last resetCallCount().
    int callCount() const { return calls_; }
    void resetCallCount() { calls_ = 0; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    std::uint64_t serial_ = 0;
    FrameRecord* record_ = nullptr;
    std::optional<SDL_Rect> clip_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0;
};

}  // namespace engine
