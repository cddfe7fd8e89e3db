// The texture cache: sharing, missing pictures, asynchronous loads, a renderer going away.
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "tests/render/RenderFixture.h"

using namespace engine;

namespace render_test {
namespace {

class RenderTextureCacheTest : public RenderFixture {
protected:
    // Counts matching lines, not occurrences, over the whole log so far, so a later call includes
    // what earlier steps logged. The match is a plain substring: "missing.png" does not match a
    // line about "missing2.png", because the 2 breaks it, so the two names can be counted apart.
    int logLinesMentioning(const std::string& text) const {
        return static_cast<int>(std::count_if(
            log_.begin(), log_.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

// Used for both halves of a picture, so whichever texel is sampled gives the same colour.
constexpr Color4B kGreen{0, 255, 0, 255};

TEST_F(RenderTextureCacheTest, MissingPictureGivesNullAndOneLogLine) {
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(cache.addImage("nowhere/missing.png"), nullptr);
    EXPECT_EQ(logLinesMentioning("missing.png"), 1);

    // A sprite of a missing picture exists but draws nothing.
    Sprite* sprite = Sprite::create("nowhere/missing2.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_EQ(logLinesMentioning("missing2.png"), 1);

    // A damaged file is reported once too.
    std::FILE* damaged = std::fopen((root_ / "damaged.png").c_str(), "wb");
    // The file exists and opens, so this takes the decoding failure rather than the not-found one.
    std::fputs("not a png", damaged);
    std::fclose(damaged);
    EXPECT_EQ(cache.addImage("damaged.png"), nullptr);
    EXPECT_EQ(logLinesMentioning("damaged.png"), 1);

    // A screen asking again and again is not told again.
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(cache.addImage("nowhere/missing.png"), nullptr);
        EXPECT_EQ(cache.addImage("damaged.png"), nullptr);
        Sprite::create("nowhere/missing2.png");
    }
    // Still 1 after 101 requests each: the counts run from the start of the test, so the single
    // line is the one from the first request.
    EXPECT_EQ(logLinesMentioning("missing.png"), 1);
    EXPECT_EQ(logLinesMentioning("missing2.png"), 1);
    EXPECT_EQ(logLinesMentioning("damaged.png"), 1);
}

// A crafted PNG naming 30000 x 30000 pixels would take gigabytes to decode: its size
// is read from its header and the picture refused before any decoding.
TEST_F(RenderTextureCacheTest, APictureTooLargeToDecodeIsRefusedFromItsHeaderInOneLine) {
    // At four bytes a pixel, 30000 x 30000 comes to 3.6 billion bytes. Only the header is written,
    // with no pixel data after it.
    const unsigned char header[] = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                                    0,    0x75, 0x30, 0,   0,    0x75, 0x30, 8,    6, 0, 0, 0,  0,   0,   0,   0};
    std::FILE* crafted = std::fopen((root_ / "huge.png").c_str(), "wb");
    std::fwrite(header, 1, sizeof header, crafted);
    std::fclose(crafted);
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(cache.addImage("huge.png"), nullptr);
    bool answered = false;
    // The same refusal through the asynchronous path: the callback must still run, with null, or a
    // caller waiting for it would wait for ever.
    cache.addImageAsync("huge.png", [&](Texture* texture) {
        answered = true;
        EXPECT_EQ(texture, nullptr);
    });
    EXPECT_TRUE(stepUntil([&] { return answered; }));
    // One line for both requests together, the direct one and the asynchronous one.
    EXPECT_EQ(logLinesMentioning("30000 x 30000"), 1);
}

TEST_F(RenderTextureCacheTest, SamePictureIsLoadedOnceByFullPath) {
    const std::string name = writePicture("ui/dot.png", 2, 2, kGreen, kGreen);
    TextureCache& cache = TextureCache::getInstance();
    Texture* first = cache.addImage(name);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage(name), first);
    // The relative name and the absolute path must lead to the same cache entry, otherwise one
    // file would be held as two textures.
    EXPECT_EQ(cache.addImage((root_ / name).string()), first);
    EXPECT_EQ(cache.getTextureForKey(name), first);
    // The raw pointer keeps no reference, so the texture is not touched after this.
    cache.removeTextureForKey(name);
    EXPECT_EQ(cache.getTextureForKey(name), nullptr);
}

TEST_F(RenderTextureCacheTest, AsynchronousLoadAnswersOnTheMainThreadInALaterFrame) {
    const std::string name = writePicture("bg.png", 64, 32, kGreen, kGreen);
    TextureCache& cache = TextureCache::getInstance();
    // The callbacks hold this vector by reference, so it has to outlive them; the wait below lets
    // all three run before the test goes on.
    std::vector<Texture*> answers;
    cache.addImageAsync(name, [&](Texture* texture) { answers.push_back(texture); });
    cache.addImageAsync(name, [&](Texture* texture) { answers.push_back(texture); });
    cache.addImageAsync("absent.png", [&](Texture* texture) { answers.push_back(texture); });
    EXPECT_TRUE(answers.empty());  // never inside the call

    ASSERT_TRUE(stepUntil([&] { return answers.size() == 3; }));
    // The answers may come in any order, the missing picture possibly first, so the loaded one is
    // searched for instead of taken by index.
    const auto loaded = std::find_if(answers.begin(), answers.end(), [](Texture* t) { return t != nullptr; });
    ASSERT_NE(loaded, answers.end());
    EXPECT_EQ((*loaded)->getPixelsWide(), 64);
    // Both requests for the one name get the same texture: two equal pointers and one null make up
    // the three answers.
    EXPECT_EQ(std::count(answers.begin(), answers.end(), *loaded), 2);
    EXPECT_EQ(std::count(answers.begin(), answers.end(), nullptr), 1);
    EXPECT_EQ(cache.addImage(name), *loaded);  // now cached
    EXPECT_EQ(logLinesMentioning("absent.png"), 1);

    // Already cached: still answered in a later frame, not at once.
    bool again = false;
    cache.addImageAsync(name, [&](Texture*) { again = true; });
    EXPECT_FALSE(again);
    // Two frames with no time passing are enough for a cached picture to be answered.
    Director::getInstance()->step(0);
    Director::getInstance()->step(0);
    EXPECT_TRUE(again);
    EXPECT_EQ(cache.getPendingLoadCount(), 0);
}

TEST_F(RenderTextureCacheTest, AskedForAtOnceWhileOnItsWayAPictureIsDecodedOnceAndItsCallbacksStillAnswer) {
    TextureCache& cache = TextureCache::getInstance();
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back(writePicture("many/p" + std::to_string(i) + ".png", 48, 48, kGreen, kGreen));
    std::vector<Texture*> answers;
    for (const std::string& name : names) cache.addImageAsync(name, [&](Texture* t) { answers.push_back(t); });
    // Some are still queued, some being decoded, some done: each is one texture.
    std::vector<Texture*> atOnce;
    for (const std::string& name : names) atOnce.push_back(cache.addImage(name));
    for (Texture* texture : atOnce) ASSERT_NE(texture, nullptr);
    // Fetching the pictures directly does not run the waiting callbacks early; they still come
    // from a later frame.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(stepUntil([&] { return answers.size() == names.size(); }));
    for (Texture* answer : answers) EXPECT_NE(std::find(atOnce.begin(), atOnce.end(), answer), atOnce.end());
    EXPECT_EQ(cache.getPendingLoadCount(), 0);
}

TEST_F(RenderTextureCacheTest, PrefetchedPicturesBecomeTexturesOverTheNextFramesWithoutBeingAskedFor) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string wide = writePicture("sky.png", 64, 32, kGreen, kGreen);
    const std::string small = writePicture("cloud.png", 8, 8, kGreen, kGreen);
    cache.prefetch({wide, small, "nowhere/absent.png", wide});
    EXPECT_EQ(cache.getTextureForKey(wide), nullptr);  // never inside the call
    // Four names, two loads: the repeated one is merged with its first mention and the absent one
    // is not left pending.
    EXPECT_EQ(cache.getPendingLoadCount(), 2);
    // Looks the textures up without loading them; addImage here would load them itself and hide a
    // prefetch that did nothing.
    ASSERT_TRUE(stepUntil([&] { return cache.getTextureForKey(wide) && cache.getTextureForKey(small); }));
    EXPECT_EQ(cache.addImage(wide)->getPixelsWide(), 64);
    EXPECT_EQ(cache.getPendingLoadCount(), 0);
    EXPECT_EQ(logLinesMentioning("absent.png"), 0);  // a guess that missed is no problem
}

TEST_F(RenderTextureCacheTest, TexturesOfARendererThatWentAwayAreEmptyAndReloaded) {
    const std::string name = writePicture("dot.png", 2, 2, kGreen, kGreen);
    // The counted reference keeps the texture object alive while its renderer is replaced.
    RefPtr<Texture> kept = TextureCache::getInstance().addImage(name);
    ASSERT_NE(kept->getSDLTexture(), nullptr);
    // The Director lets go of the old renderer first, because the assignment below destroys it.
    Director::getInstance()->setCanvas(nullptr);
    renderer_ = Renderer::createHeadless(kWidth, kHeight);  // the old one is destroyed
    Director::getInstance()->setCanvas(renderer_.get());
    // SDL frees a renderer's textures along with it, so a handle kept here would dangle.
    EXPECT_EQ(kept->getSDLTexture(), nullptr);

    Texture* fresh = TextureCache::getInstance().addImage(name);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->getSDLTexture(), nullptr);
    Sprite* stale = Sprite::createWithTexture(kept);
    stale->setPosition(20, 20);
    Sprite* live = Sprite::createWithTexture(fresh);
    live->setPosition(60, 20);
    live->setScale(4);
    // The child hangs under the empty sprite, so it shows only if a parent without a picture still
    // has its children drawn.
    stale->addChild(live);
    const Image frame = drawFrame(stale);  // the stale picture draws nothing, and nothing breaks
    // The child sits near (20 + 60, 20 + 20) and its 2 x 2 picture at scale 4 covers 8 points, so
    // the sampled point lies well inside it.
    EXPECT_TRUE(near(at(frame, 80, 40), kGreen));
}

}  // namespace
}  // namespace render_test
