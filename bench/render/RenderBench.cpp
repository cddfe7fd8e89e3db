// Figure "render": one frame of 5,000 sprites sharing a texture plus 500 sprites over 20
// textures, drawn headless through the scene graph and our canvas, against the same
// triangles handed straight to SDL_RenderGeometry (already in pixels, one call per texture).
// The camera moves every frame, so every sprite's transform is recomputed, as in play.
#include <SDL.h>

#include <cmath>
#include <vector>

#include "bench/figure.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

constexpr int kFrameWide = 540;
constexpr int kFrameHigh = 960;
constexpr int kSharedSprites = 5000;
constexpr int kMixedSprites = 500;
constexpr int kMixedTextures = 20;
constexpr int kPicturePixels = 16;

// The texture pointer is borrowed from a Sprite's Texture. The indices count from 0 within this
// group's own vertices, as SDL_RenderGeometry gets both arrays per call.
struct Group {
    SDL_Texture* texture;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// The reference: what the scene's sprites become in pixels, grouped by texture in draw order.
std::vector<Group> flattenToPixels(Node* world, const std::vector<Sprite*>& sprites, const AffineTransform& toPixels) {
    std::vector<Group> groups;
    for (Sprite* sprite : sprites) {
        SDL_Texture* texture = sprite->getTexture()->getSDLTexture();
        // A group is closed as soon as the texture changes, which keeps the draw order. The shared
        // sprites make one group and the mixed runs one each, so the reference needs 21 calls.
        if (groups.empty() || groups.back().texture != texture) groups.push_back({texture, {}, {}});
        Group& group = groups.back();
        // The child's matrix stands on the right, so a corner goes through the sprite first and
        // then through the world layer.
        const AffineTransform toWorld = world->getNodeToParentTransform() * sprite->getNodeToParentTransform();
        const Size size = sprite->getContentSize();
        const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
        // Corners start at the bottom left with y up while picture rows run from the top, so v is
        // flipped: corner (0, 0) takes v = 1.
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        const int first = static_cast<int>(group.vertices.size());
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = toPixels.apply(toWorld.apply(corners[i]));
            group.vertices.push_back({{p.x, p.y}, {255, 255, 255, 255}, uv[i]});
        }
        // Two triangles share the diagonal 0-2. The second sprite of a group has first = 4 and
        // adds 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) group.indices.push_back(first + i);
    }
    return groups;
}

bench::FigureResult measureRender() {
    Director::resetForTests();
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(kFrameWide, kFrameHigh);
    Director* director = Director::getInstance();
    director->setFrameSize(Size{kFrameWide, kFrameHigh});
    director->setDesignResolutionSize(kFrameWide, kFrameHigh, ResolutionPolicy::ShowAll);

    std::vector<RefPtr<Texture>> textures;
    // The bound is inclusive: texture 0 is for the shared sprites and 1 to 20 for the mixed ones.
    // The last shade is 40 + 200 = 240, which still fits a byte.
    for (int t = 0; t <= kMixedTextures; ++t) {
        const uint8_t shade = static_cast<uint8_t>(40 + t * 10);
        Image picture(kPicturePixels, kPicturePixels, Color4B{shade, 128, static_cast<uint8_t>(255 - shade), 200});
        textures.emplace_back(Texture::createWithImage(picture));
    }
    RefPtr<Scene> scene = Scene::create();
    Node* world = Node::create();  // the camera layer
    scene->addChild(world);
    std::vector<Sprite*> sprites;
    // Each mixed texture serves 500 / 20 = 25 sprites in a row: i = 5000 to 5024 give index 1,
    // 5025 gives 2 and 5499 gives 20.
    for (int i = 0; i < kSharedSprites + kMixedSprites; ++i) {
        const bool shared = i < kSharedSprites;
        // The mixed sprites come in runs of one texture, as a screen built part by part does.
        Texture* texture =
            shared ? textures[0].get() : textures[1 + (i - kSharedSprites) * kMixedTextures / kMixedSprites].get();
        Sprite* sprite = Sprite::createWithTexture(texture);
        // The remainders scatter the sprites over the frame: i = 100 lands at (460, 500).
        sprite->setPosition(static_cast<float>((i * 37) % kFrameWide), static_cast<float>((i * 53) % kFrameHigh));
        sprite->setRotation(static_cast<float>(i % 90));
        world->addChild(sprite);
        sprites.push_back(sprite);
    }
    // The scene tree keeps the nodes alive from here on; the sprites vector only borrows them.
    AutoreleasePool::getInstance().drain();
    const AffineTransform toPixels = director->getPointsToPixels();
    renderer->setPointsToPixels(toPixels);

    int frame = 0;
    const double ours = bench::microsecondsPerCall(
        [&] {
            // x alternates between 0 and 1, so no two frames in a row find the layer where it was.
            world->setPosition(static_cast<float>(frame++ % 2), 0);
            renderer->beginFrame(Color4B::BLACK);
            scene->visit(*renderer, AffineTransform::IDENTITY, false);
            renderer->endFrame();
        },
        20);

    // Flattened outside the timed call, so the reference pays for no matrix work. The layer stays
    // where the last timed frame left it, at most one unit off.
    const std::vector<Group> groups = flattenToPixels(world, sprites, toPixels);
    SDL_Renderer* sdl = renderer->getSDLRenderer();
    const double reference = bench::microsecondsPerCall(
        [&] {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            for (const Group& group : groups) {
                SDL_RenderGeometry(sdl, group.texture, group.vertices.data(), static_cast<int>(group.vertices.size()),
                                   group.indices.data(), static_cast<int>(group.indices.size()));
            }
        },
        20);

    // The scene goes before the textures its sprites use, and the renderer, declared first,
    // outlives both. The SDL pointers in groups must not be used after this.
    scene = nullptr;
    textures.clear();
    Director::resetForTests();
    AutoreleasePool::getInstance().drain();
    return {ours, reference, "us/frame"};
}

const bool registered = bench::registerFigure("render", 1.5, measureRender);

}  // namespace
