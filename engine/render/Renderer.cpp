/*
 * Turns triangles in world points into batched SDL geometry calls, for a window or an off-screen
 * surface. Between beginFrame and endFrame, drawTriangles puts transformed vertices into the
 * batch, which is flushed before the clip or target changes because pending triangles belong to
 * the old state. When unchanged frames are skipped, the batch feeds a frame record instead of SDL,
 * and finishRecordedFrame compares it with the previous record to draw all, part or none of it. A
 * target switch, clear or read-back in mid-frame ends the recording first, and the rest of that
 * frame goes straight to SDL.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/SoftwareRaster.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// Renderers in the order they were made. The constructor appends and the destructor erases, so
// when the newest one dies the one before it becomes current again.
std::vector<Renderer*>& liveRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

// "Screen" (src + dst·(1 − src)) needs a custom blend mode; the software renderer has
// none, so there it falls back to additive blending, the nearest brightening mode.
SDL_BlendMode screenBlendFor(SDL_Renderer* renderer) {
    // Colour is src + dst·(1 − src): a source of 0.5 over 0.5 gives 0.5 + 0.25 = 0.75, so the
    // result never passes 1 as additive blending can.
    const SDL_BlendMode screen =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Composing a mode does not tell whether this renderer can use it; setting it on a throwaway 1
    // x 1 texture does. A probe that cannot be made counts as unsupported.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const bool supported = probe && SDL_SetTextureBlendMode(probe, screen) == 0;
    if (probe) SDL_DestroyTexture(probe);
    return supported ? screen : SDL_BLENDMODE_ADD;
}

// The OpenGL driver behind an OpenGL renderer ("" for other renderers): its context is
// current right after the renderer is made.
std::string openGLDriverName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // Comparing only the first six characters accepts the OpenGL ES renderers as well, such as
    // "opengles2".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

// Mesa's llvmpipe, softpipe and swrast, and the like: OpenGL drawn by the processor.
bool drawsInSoftware(const std::string& driver) {
    std::string lower = driver;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* mark : {"llvmpipe", "softpipe", "swrast", "software"}) {
        if (lower.find(mark) != std::string::npos) return true;
    }
    return false;
}

// SDL's software renderer drawing into the window's own pixels, presented straight to
// the window rather than through an OpenGL texture.
SDL_Renderer* createSoftwareForWindow(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// The overlap of two rectangles: {0, 0, 100, 50} and {80, 40, 50, 50} give {80, 40, 20, 10}.
// Rectangles that do not meet give a width or height of 0, never a negative one, which
// drawTriangles takes as "draw nothing".
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

// Takes ownership of both pointers; `frame` is null for a window, and that null is how the other
// methods tell a window from a headless run.
Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* frame)
    : renderer_(renderer), frame_(frame), batch_(renderer), screenBlend_(screenBlendFor(renderer)) {
    liveRenderers().push_back(this);
    SDL_RendererInfo info{};
    softwareRaster_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Leaves the live list first, so getCurrent cannot return a renderer being torn down. The surface
// goes last because the software renderer draws into it.
Renderer::~Renderer() {
    std::erase(liveRenderers(), this);
    // SDL frees every texture with its renderer; textures still referenced become empty.
    for (Texture* texture : textures_) texture->forgetRenderer();
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    if (frame_) SDL_FreeSurface(frame_);
}

Renderer* Renderer::getCurrent() { return liveRenderers().empty() ? nullptr : liveRenderers().back(); }

// Tries up to three renderers in turn. Automatic gives up an accelerated one whose OpenGL driver
// draws in software, while Accelerated keeps it. When no accelerated renderer can be made, both
// fall back to SDL's software renderer, and `why` keeps the reason for the log line.
std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, bool vsync, RendererChoice choice) {
    // SDL batches its own commands only when asked to whenever a backend may be named.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* renderer = nullptr;
    std::string why;
    if (choice != RendererChoice::Software) {
        const Uint32 flags =
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        const std::string driver = renderer ? openGLDriverName(renderer) : std::string();
        if (renderer && choice == RendererChoice::Automatic && drawsInSoftware(driver)) {
            why = "the OpenGL driver, " + driver + ", draws in software";
            // The window can have only one renderer at a time, so this one must go before the
            // software renderer is created.
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        } else if (renderer) {
            why = driver.empty() ? std::string("accelerated") : driver;
        } else {
            why = std::string("no accelerated renderer: ") + SDL_GetError();
        }
    } else {
        why = "asked for";
    }
    if (!renderer) renderer = createSoftwareForWindow(window);
    // The software renderer failing where an accelerated one may still work.
    if (!renderer && choice != RendererChoice::Accelerated)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) {
        logError("Renderer: cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    logInfo("Renderer: %s (%s)", info.name ? info.name : "unnamed", why.c_str());
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
}

std::unique_ptr<Renderer> Renderer::createHeadless(int pixelsWide, int pixelsHigh) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Renderer: a headless frame of %d x %d pixels is impossible", pixelsWide, pixelsHigh);
        return nullptr;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, pixelsWide, pixelsHigh, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) {
        logError("Renderer: cannot create a headless renderer: %s", SDL_GetError());
        // No Renderer owns the surface yet, so it has to be freed here when only the renderer
        // failed.
        if (frame) SDL_FreeSurface(frame);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, frame));
}

Size Renderer::getOutputSize() const {
    if (frame_) return Size(static_cast<float>(frame_->w), static_cast<float>(frame_->h));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

int Renderer::getFramePixelsWide() const {
    return static_cast<int>(shownFrame_.width > 0 ? shownFrame_.width : getOutputSize().width);
}

int Renderer::getFramePixelsHigh() const {
    return static_cast<int>(shownFrame_.height > 0 ? shownFrame_.height : getOutputSize().height);
}

// A zero or negative width or height drops the fixed size, and the output itself is the frame
// again.
void Renderer::showFrameOfSize(int width, int height) {
    shownFrame_ = width > 0 && height > 0 ? Size(static_cast<float>(width), static_cast<float>(height)) : Size();
}

// Without a size set by showFrameOfSize the output is fitted to itself.
FrameFit Renderer::currentFit() const {
    if (!(shownFrame_.width > 0)) return FrameFit::of(getOutputSize(), getOutputSize());
    return FrameFit::of(shownFrame_, getOutputSize());
}

Vec2 Renderer::frameFromWindow(const Vec2& windowPoint) const {
    // Window coordinates to output pixels (they differ on high-density displays).
    Vec2 output = windowPoint;
    if (SDL_Window* window = frame_ ? nullptr : SDL_RenderGetWindow(renderer_)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        const Size pixels = getOutputSize();
        // In a window 800 wide with 1600 output pixels, x = 100 becomes 100 · 1600 / 800 = 200. A
        // window of no size leaves the point as it came, which avoids dividing by zero; so does a
        // headless run, which has no window to ask.
        if (w > 0 && h > 0) output = {windowPoint.x * pixels.width / w, windowPoint.y * pixels.height / h};
    }
    return currentFit().toFrame(output);
}

void Renderer::setSkipsUnchangedFrames(bool skips) {
    skipsUnchanged_ = skips;
    // The kept record may no longer match the output once the mode changes, so the next recorded
    // frame is drawn whole.
    previousValid_ = false;
}

// Closes whatever the last frame left open, works out where the frame lies in the output, then
// either starts a record or clears the output at once.
void Renderer::beginFrame(Color4B clear) {
    if (recording_) finishRecordedFrame();  // a frame left unfinished
    batch_.resetCallCount();
    while (!targets_.empty()) endTarget();  // a target left open by a failed draw
    clips_.clear();
    const Size output = getOutputSize();
    const FrameFit fit = currentFit();
    frameClipped_ = !fit.fills(output);
    if (frameClipped_) {
        // The edges are rounded, not the width: an area from 10.4 to 50.6 covers pixels 10 to 51,
        // 41 wide, whereas rounding its width of 40.2 would lose the last column.
        const float x0 = std::round(fit.area.getMinX()), y0 = std::round(fit.area.getMinY());
        frameClip_ = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::round(fit.area.getMaxX()) - x0),
                      static_cast<int>(std::round(fit.area.getMaxY()) - y0)};
    }
    // The transform held at this moment is taken as points to frame pixels and the fit is put on
    // top of it. It therefore has to be set afresh before each beginFrame, or the fit would be
    // applied twice.
    if (shownFrame_.width > 0) setPointsToPixels(fit.frameToOutput() * getPointsToPixels());
    drawnDirectly_ = false;
    if (skipsUnchanged_) {
        recording_ = true;
        // Clear colour, bars and output size go into the record rather than to SDL, so a frame
        // that turns out unchanged has not touched the output.
        records_[current_].begin(clear, frameClipped_ ? std::optional<SDL_Rect>(frameClip_) : std::nullopt, kBarColour,
                                 static_cast<int>(output.width), static_cast<int>(output.height));
        // Anything still pending was meant for SDL, so it is sent before the batch is pointed at
        // the record.
        batch_.flush();
        batch_.recordInto(&records_[current_]);
        applyClip();
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (!frameClipped_) {
        clearTarget(clear);
    } else {
        // The bars first, then the frame's own background, and everything after
        // stays inside the frame.
        clearTarget(kBarColour);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
        SDL_RenderFillRect(renderer_, &frameClip_);
        applyClip();
    }
}

// Compares the record with the last one and draws what is needed. It does nothing when no
// recording is open, so callers may reach it more than once in a frame; after the first time the
// frame draws directly.
void Renderer::finishRecordedFrame() {
    if (!recording_) return;
    // The flush comes before the batch is detached, so that the last pending triangles still land
    // in the record.
    batch_.flush();
    batch_.recordInto(nullptr);
    recording_ = false;
    const FrameRecord& now = records_[current_];
    const FrameRecord& before = records_[1 - current_];
    bool part = false;
    if (previousValid_ && softwareRaster_) {
        // The software renderer's pixels still show the last frame: only what changed.
        part = now.changedSince(before, lastFrameAreas_);
        // A partial redraw with no changed areas means that the two frames look the same, and
        // nothing is drawn.
        lastFrameDrawn_ = !part || !lastFrameAreas_.empty();
    } else {
        // Other renderers do not promise to keep their pixels after presenting, so here a frame is
        // drawn whole or not at all.
        lastFrameDrawn_ = !previousValid_ || !(now == before);
    }
    if (!part) {
        const Size output = getOutputSize();
        lastFrameAreas_.assign(1, SDL_Rect{0, 0, static_cast<int>(output.width), static_cast<int>(output.height)});
    }
    if (lastFrameDrawn_) now.draw(renderer_, part ? &lastFrameAreas_ : nullptr);
    lastFrameWhole_ = !part;
    previousValid_ = true;
    // Swaps the two records: the one just finished becomes the "before" of the next frame and the
    // one lastFrameRecord returns, and the older one is overwritten next.
    current_ = 1 - current_;
    applyClip();  // SDL's own clip again, for whatever this frame still draws directly
}

void Renderer::endFrame() {
    finishRecordedFrame();
    batch_.flush();
    // Set when triangles were drawn into the frame after its recording had ended, for example
    // after a render target was used in mid-frame. Such a frame is presented whole, and the next
    // one is drawn whole too.
    if (drawnDirectly_) {
        // What the output shows is no longer what was recorded.
        previousValid_ = false;
        lastFrameDrawn_ = true;
        lastFrameWhole_ = true;
    }
    drawnDirectly_ = false;
    if (frame_) return;
    if (skipsUnchanged_ && !lastFrameDrawn_) return;  // the window already shows this frame
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    // Needs a partial redraw: after a whole one the full present below is used, as it also is when
    // updating the rectangles fails.
    if (skipsUnchanged_ && softwareRaster_ && window && !lastFrameWhole_) {
        // The software renderer draws into the window's pixels: only the changed ones go out.
        SDL_RenderFlush(renderer_);
        if (SDL_UpdateWindowSurfaceRects(window, lastFrameAreas_.data(), static_cast<int>(lastFrameAreas_.size())) == 0)
            return;
    }
    SDL_RenderPresent(renderer_);
}

// The smallest rectangle around all redrawn areas: {10, 10, 20, 20} and {50, 0, 10, 10} give {10,
// 0, 50, 30}. The right and bottom edges start at the first area's corner and grow in the loop,
// which visits that area too.
SDL_Rect Renderer::lastFrameArea() const {
    if (lastFrameAreas_.empty() || !lastFrameDrawn_) return {0, 0, 0, 0};
    int x0 = lastFrameAreas_[0].x, y0 = lastFrameAreas_[0].y, x1 = x0, y1 = y0;
    for (const SDL_Rect& area : lastFrameAreas_) {
        x0 = std::min(x0, area.x), y0 = std::min(y0, area.y);
        x1 = std::max(x1, area.x + area.w), y1 = std::max(y1, area.y + area.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void Renderer::clearTarget(Color4B colour) {
    // The clear goes straight to SDL, so what was drawn earlier has to go out before it or it
    // would end up on top.
    if (recording_) finishRecordedFrame();
    batch_.flush();
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderClear(renderer_);
}

SDL_BlendMode Renderer::toSDL(BlendMode blend) const {
    switch (blend) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        case BlendMode::Screen: return screenBlend_;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}

// Checks the whole mesh before touching the batch, so a rejected one leaves nothing half added.
// Vertices are then added in output pixels, followed by the corners. On SDL's software renderer
// the corners first go through software_raster, which may reorder them into rectangles or split
// large textured triangles.
void Renderer::drawTriangles(const Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount,
                             const uint16_t* indices, int indexCount) {
    if (!vertices || vertexCount <= 0) return;
    if (const SDL_Rect* clip = currentClip(); clip && (clip->w <= 0 || clip->h <= 0)) return;  // clipped away
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = texture->getSDLTexture();
        if (!sdlTexture) return;  // its renderer is gone
    }
    // Without indices, each three vertices in a row form a triangle. A quad of 4 vertices with 6
    // indices has 6 corners and passes; 5 corners would be skipped.
    const int triangleCorners = indices ? indexCount : vertexCount;
    if (triangleCorners % 3 != 0) {
        log("Renderer: %d triangle corners is not a whole number of triangles; skipped", triangleCorners);
        return;
    }
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] >= vertexCount) {
                log("Renderer: triangle index %d beyond %d vertices; skipped", indices[i], vertexCount);
                return;
            }
        }
    }
    // Only drawing into the frame itself counts; triangles sent to a render target leave the
    // output as it was.
    if (!recording_ && skipsUnchanged_ && targets_.empty()) drawnDirectly_ = true;
    // The batch may already hold vertices of earlier calls, so indices are shifted by `first`:
    // with 8 vertices present, this mesh's index 2 becomes 10.
    const int first = batch_.begin(sdlTexture, toSDL(blend), texture ? texture->getSerial() : 0);
    const AffineTransform& toPixels = getPointsToPixels();
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = toPixels.apply(v.position);
        batch_.pushVertex({{p.x, p.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.texCoord.x, v.texCoord.y}});
    }
    const auto corner = [&](int i) { return first + (indices ? indices[i] : i); };
    if (!softwareRaster_) {
        for (int i = 0; i < triangleCorners; ++i) batch_.pushIndex(corner(i));
        return;
    }
    const bool alphaBlend = toSDL(blend) == SDL_BLENDMODE_BLEND;
    for (int i = 0; i < triangleCorners;) {
        // Two neighbouring triangles are tried as one rectangle. If they are not one, only the
        // first is added and the loop moves on by 3, so the second is tried again with the
        // triangle after it.
        if (i + 6 <= triangleCorners) {
            const int pair[6] = {corner(i), corner(i + 1), corner(i + 2), corner(i + 3), corner(i + 4), corner(i + 5)};
            int rectangle[6];
            if (software_raster::asRectangle(batch_, pair, sdlTexture != nullptr, alphaBlend, rectangle,
                                             texture ? texture->getPixelsWide() : 0,
                                             texture ? texture->getPixelsHigh() : 0)) {
                for (int n : rectangle) batch_.pushIndex(n);
                i += 6;
                continue;
            }
        }
        // Copies: splitting adds vertices to the batch, which may move the ones it holds.
        const SDL_Vertex a = batch_.vertex(corner(i)), b = batch_.vertex(corner(i + 1)),
                         c = batch_.vertex(corner(i + 2));
        // Untextured triangles are never split; textured ones are only when they do not fit the
        // limits checked against the texture's pixel size.
        if (!sdlTexture || software_raster::fits(a, b, c, texture->getPixelsWide(), texture->getPixelsHigh())) {
            for (int k = 0; k < 3; ++k) batch_.pushIndex(corner(i + k));
        } else {
            software_raster::pushSplit(batch_, a, b, c, texture->getPixelsWide(), texture->getPixelsHigh());
        }
        i += 3;
    }
}

void Renderer::pushClipRect(const Rect& worldRect) {
    const Rect pixels = getPointsToPixels().apply(worldRect);
    // Rounding each edge by itself makes clips that share an edge meet without a gap or overlap:
    // 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at 20.6 starts at 21.
    const int x0 = static_cast<int>(std::lround(pixels.getMinX()));
    const int y0 = static_cast<int>(std::lround(pixels.getMinY()));
    const int x1 = static_cast<int>(std::lround(pixels.getMaxX()));
    const int y1 = static_cast<int>(std::lround(pixels.getMaxY()));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // Cutting the clip to the one outside it keeps each entry of the stack inside the one below,
    // so the top alone is enough to clip by.
    if (const SDL_Rect* outer = currentClip()) clip = intersect(clip, *outer);
    batch_.flush();
    clips_.push_back(clip);
    applyClip();
}

void Renderer::popClipRect() {
    if (clips_.empty()) {
        log("Renderer: popClipRect without a clip; ignored");
        return;
    }
    // Triangles still pending were drawn under the clip about to be removed.
    batch_.flush();
    clips_.pop_back();
    applyClip();
}

// The pointer leads into the clip stack or to frameClip_, so it is good only until the next push
// or pop. The fitted frame's area is left out while a target is open, since it is measured in
// output pixels and not in the target's.
const SDL_Rect* Renderer::currentClip() const {
    if (!clips_.empty()) return &clips_.back();
    return frameClipped_ && targets_.empty() ? &frameClip_ : nullptr;
}

void Renderer::applyClip() {
    // An empty clip is not handed to SDL (it would read it as "no clip"); drawTriangles skips instead.
    const SDL_Rect* clip = currentClip();
    // The batch is told the clip even while recording, when SDL's own clip is left alone.
    batch_.setClip(clip);
    if (recording_) return;  // the record keeps the clip of each batch
    if (!clip || clip->w <= 0 || clip->h <= 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_RenderSetClipRect(renderer_, clip);
    }
}

// Saves the SDL target, transform and clip stack, then starts with no clip. The state is saved
// even when the target cannot be used, so each call still needs its endTarget. A null target draws
// into the frame.
void Renderer::beginTarget(Texture* target, const AffineTransform& pointsToPixels) {
    if (recording_) finishRecordedFrame();  // the frame so far first, as it was drawn
    batch_.flush();
    if (target) target->renew();
    targets_.push_back({SDL_GetRenderTarget(renderer_), getPointsToPixels(), std::move(clips_)});
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    clips_.clear();
    SDL_Texture* sdlTarget = target ? target->getSDLTexture() : nullptr;
    if (target && !sdlTarget) log("Renderer: the render target has no texture; drawing into the frame");
    if (SDL_SetRenderTarget(renderer_, sdlTarget) != 0)
        log("Renderer: cannot draw into the target: %s", SDL_GetError());
    setPointsToPixels(pointsToPixels);
    applyClip();
}

void Renderer::endTarget() {
    if (targets_.empty()) {
        log("Renderer: endTarget without beginTarget; ignored");
        return;
    }
    // Pending triangles belong to the target being left, so they go out before the target,
    // transform and clips of the outer level return.
    batch_.flush();
    SavedTarget saved = std::move(targets_.back());
    targets_.pop_back();
    SDL_SetRenderTarget(renderer_, saved.texture);
    setPointsToPixels(saved.pointsToPixels);
    clips_ = std::move(saved.clips);
    applyClip();
}

// Ends any recording and flushes first, since pixels not yet drawn could not be read. A target of
// no size or a failed read gives an empty image.
Image Renderer::readPixels() {
    if (recording_) finishRecordedFrame();
    batch_.flush();
    int w = 0, h = 0;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target) {
        SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    } else {
        const Size output = getOutputSize();
        w = static_cast<int>(output.width);
        h = static_cast<int>(output.height);
    }
    Image image(w, h);
    if (image.isEmpty()) return image;
    // The clip would limit what is read back; the whole target is wanted.
    SDL_RenderSetClipRect(renderer_, nullptr);
    // A row is w · 4 bytes, one byte for each of the four channels, with no padding between rows.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.getData(), w * 4) != 0) {
        log("Renderer: cannot read the pixels back: %s", SDL_GetError());
        image = Image();
    }
    applyClip();
    return image;
}

Image Renderer::readPixels(Texture* target) {
    if (!target || !target->getSDLTexture() || !target->isRenderTarget()) {
        log("Renderer: only a render target's pixels can be read back");
        return {};
    }
    // Nothing is drawn while this target is open, so the transform passed does not matter; the
    // pair only points SDL at the texture and puts everything back afterwards.
    beginTarget(target, getPointsToPixels());
    Image image = readPixels();
    endTarget();
    return image;
}

}  // namespace engine
