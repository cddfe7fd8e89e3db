#pragma once
// The canvas every node draws into, over SDL2's renderer.
//
// One code path for the window and for headless runs: a window gets SDL's renderer for
// it, a headless run a software renderer drawing into an off-screen surface of the frame
// size. Either way triangles arrive in world points, go through the Director's
// points-to-pixels transform, and leave as SDL_RenderGeometry calls: consecutive
// triangles of one texture and one blend mode share a call (see GeometryBatch).
//
// A renderer asked to skip unchanged frames (the main loop asks) records each frame
// before drawing it and compares it with the last one drawn (FrameRecord): a frame
// that shows nothing new is neither drawn nor presented, and on the software renderer,
// which keeps its pixels, a frame where only some triangles moved or changed colour
// is drawn again only where they were and are.
//
// A window may show a frame of its own size (showFrameOfSize): the frame is then fitted
// into the window's pixels (FrameFit), centred between bars of a neutral colour, and
// nothing is drawn on the bars.
#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Canvas.h"
#include "engine/core/Size.h"
#include "engine/render/FrameFit.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/GeometryBatch.h"
#include "engine/render/Image.h"
#include "engine/render/RendererChoice.h"

namespace engine {

class Texture;

class Renderer : public Canvas {
public:
    // A renderer for `window`, chosen as RendererChoice says; the choice is logged once.
    // Null, with one log line, when SDL cannot make one.
    static std::unique_ptr<Renderer> createForWindow(SDL_Window* window, bool vsync,
                                                     RendererChoice choice = RendererChoice::Automatic);
    // A software renderer drawing into an off-screen frame of the given pixel size.
    static std::unique_ptr<Renderer> createHeadless(int pixelsWide, int pixelsHigh);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer textures are uploaded to: the latest one made that is still alive.
    static Renderer* getCurrent();

    SDL_Renderer* getSDLRenderer() const { return renderer_; }
    bool isHeadless() const { return frame_ != nullptr; }
    // The frame's size in pixels: the one set by showFrameOfSize, else the output's.
    int getFramePixelsWide() const;
    int getFramePixelsHigh() const;
    // The pixels drawn into: a window's drawable size (which may exceed its size), or
    // the headless frame.
    Size getOutputSize() const;

    // The window shows a frame of `width` x `height` pixels, fitted into whatever size
    // the window has (each frame fits it anew).
    void showFrameOfSize(int width, int height);
    // A point of the window (window coordinates, as mouse events give them) in frame
    // pixels; points on the bars land outside the frame.
    Vec2 frameFromWindow(const Vec2& windowPoint) const;
    // The colour of the bars beside a fitted frame.
    static constexpr Color4B kBarColour{40, 40, 44, 255};

    void beginFrame(Color4B clear) override;
    // Sends what is pending and shows the frame in the window (headless: keeps it).
    void endFrame() override;
    void drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                       const uint16_t* indices, int indexCount) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;

    // Redirects drawing into `target` (made by Texture::createRenderTarget) with its own
    // points-to-pixels transform and no clip, until the matching endTarget(). Nests.
    void beginTarget(Texture* target, const AffineTransform& pointsToPixels);
    void endTarget();
    // Fills the current target (the frame, or the texture between begin/endTarget).
    void clearTarget(Color4B colour);

    // The pixels drawn so far into the current target, as an RGBA image (the frame:
    // the whole output, bars included).
    Image readPixels();
    // The pixels of a render target texture.
    Image readPixels(Texture* target);

    // Frames that show what the last drawn one showed are not drawn again (see above).
    void setSkipsUnchangedFrames(bool skips);
    // The next frame is drawn whole and presented (the window was uncovered, resized).
    void invalidate() { previousValid_ = false; }
    // Whether the last finished frame drew anything, and the pixels it drew again:
    // the rectangles, and the one around them (the whole output when drawn whole).
    bool lastFrameDrawn() const { return lastFrameDrawn_; }
    const std::vector<SDL_Rect>& lastFrameAreas() const { return lastFrameAreas_; }
    SDL_Rect lastFrameArea() const;
    // What the last finished frame drew, as recorded.
    const FrameRecord& lastFrameRecord() const { return records_[1 - current_]; }

    // SDL_RenderGeometry calls since the last beginFrame (tests and benchmarks).
    int getDrawCallCount() const { return batch_.callCount(); }

private:
    friend class Texture;
    explicit Renderer(SDL_Renderer* renderer, SDL_Surface* frame);
    void registerTexture(Texture* texture) { textures_.insert(texture); }
    void unregisterTexture(Texture* texture) { textures_.erase(texture); }
    SDL_BlendMode toSDL(BlendMode blend) const;
    // Draws the frame recorded so far, whole or where it changed, or not at all; what the
    // frame draws after this goes straight to SDL.
    void finishRecordedFrame();
    void applyClip();
    // The clip everything drawn must stay inside: the top of the stack, else (drawing
    // into the frame) the fitted frame's pixels; null when there is none.
    const SDL_Rect* currentClip() const;
    FrameFit currentFit() const;

    struct SavedTarget {
        SDL_Texture* texture;
        AffineTransform pointsToPixels;
        std::vector<SDL_Rect> clips;
    };

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr;  // headless only
    GeometryBatch batch_;
    std::vector<SDL_Rect> clips_;  // pixel rectangles, each inside the one before
    Size shownFrame_;              // 0 x 0: the output is the frame
    bool frameClipped_ = false;    // this frame is fitted between bars
    SDL_Rect frameClip_{};         // the output pixels the fitted frame covers
    std::vector<SavedTarget> targets_;
    std::unordered_set<Texture*> textures_;
    SDL_BlendMode screenBlend_ = SDL_BLENDMODE_ADD;
    bool softwareRaster_ = false;  // SDL's software renderer: large textured triangles go in pieces
    bool skipsUnchanged_ = false;
    bool recording_ = false;      // this frame goes into records_[current_]
    bool previousValid_ = false;  // records_[1 - current_] is what the output shows
    bool drawnDirectly_ = false;  // part of this frame went straight to SDL
    bool lastFrameDrawn_ = true;
    bool lastFrameWhole_ = true;
    std::vector<SDL_Rect> lastFrameAreas_;
    FrameRecord records_[2];
    int current_ = 0;
};

}  // namespace engine
