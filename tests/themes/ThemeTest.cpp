// Theme numbers, the scenery template and the recycling rules, on the built pictures
// (placeholders count: only sizes and places are checked, and the plain strips'
// colours).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/core/Game.h"
#include "game/themes/BonusLevelTheme.h"
#include "game/themes/Egypt.h"
#include "game/themes/NightMountains.h"
#include "game/themes/RioDeJaneiro.h"
#include "game/themes/RioDeJaneiroEvening.h"
#include "game/themes/RioDeJaneiroMorning.h"
#include "game/themes/RioDeJaneiroNight.h"
#include "game/themes/Theme.h"
#include "tests/fixtures/GameFixture.h"
#include "tests/themes/SceneryStage.h"

namespace {

using Ratios = std::array<float, 8>;
// Entry i belongs to layer i + 1, as layers are numbered from 1. The value is the share of the
// camera's movement that the layer follows: when the camera layer shifts by -300, 0 stays put on
// the screen, 0.9 moves by -270 and 1.1 by -330.
constexpr Ratios kRio = {0, 0.03f, 0.06f, 1.0f, 1.0f, 0.75f, 0.9f, 1.1f};
constexpr Ratios kMountains = {0, 0.02f, 0.035f, 0.048f, 0.65f, 0.75f, 0.9f, 1.1f};
// Differs from kMountains in layer 5 alone, 1.0 against 0.65. Egypt has no layer 5, but its ratio
// is still compared, so the number has to be right.
constexpr Ratios kEgypt = {0, 0.02f, 0.035f, 0.048f, 1.0f, 0.75f, 0.9f, 1.1f};

// What is expected of one theme number. The removed layers are numbered from 1, and getLayer must
// return null for exactly those. The bed colour is compared with a drawn pixel, so it has to match
// exactly.
struct ThemeRow {
    int type;
    std::function<bool(ParallaxBackground*)> isRightClass;
    Ratios ratios;
    std::vector<int> removedLayers;
    engine::Color3B trackBed;
};

// Makes a check for the exact class: typeid compares the dynamic type, so an object of a class
// derived from T is refused where dynamic_cast would accept it. The null test comes first because
// typeid on a dereferenced null pointer throws.
template <class T>
std::function<bool(ParallaxBackground*)> is() {
    return [](ParallaxBackground* b) { return b && typeid(*b) == typeid(T); };
}

// Built on the first call and then shared, as the rows are constant. Several tests walk this
// table, so a new scenery gets their checks by adding a row here; the tests with their own lists
// of numbers have to be extended by hand.
const std::vector<ThemeRow>& themeTable() {
    static const std::vector<ThemeRow> rows = {
        {1, is<RioDeJaneiro>(), kRio, {4, 5}, {39, 204, 70}},
        {2, is<RioDeJaneiroMorning>(), kRio, {4, 5}, {207, 134, 177}},
        {3, is<RioDeJaneiroEvening>(), kRio, {4, 5}, {169, 72, 67}},
        {4, is<RioDeJaneiroNight>(), kRio, {4, 5}, {20, 133, 192}},
        {5, is<NightMountains>(), kMountains, {3, 4, 6}, {133, 196, 180}},
        {7, is<Egypt>(), kEgypt, {5}, {185, 190, 125}},
        {13, is<BonusLevelTheme>(), kMountains, {3, 4, 5}, {255, 133, 0}},
    };
    return rows;
}

class ThemeTest : public testing_support::GameFixture {
protected:
    // A skip here keeps the test body from running, but TearDown still runs, so TearDown must not
    // count on anything set after the skip.
    void SetUp() override {
        GameFixture::SetUp();
        if (!haveAssets()) GTEST_SKIP() << "no built assets";
        // Frames run without drawing unless a test looks at pixels.
        director->setCanvas(nullptr);
    }
    // The Game object is shared by all tests, so a tutorial flag left on would change the stands
    // of later ones. Clearing it here also works when a fatal assertion has cut the test short.
    void TearDown() override {
        Game::getInstance()->setIsTutorial(false);
        GameFixture::TearDown();
    }

    // Takes scene coordinates, with y counted up from the bottom, while the frame's rows count
    // down from the top. In a frame 960 high, y = 432 reads row 527. Alpha is dropped.
    engine::Color3B pixelAt(float x, float y) {
        const engine::Color4B p = frame().getPixel(static_cast<int>(x), frameHeight - 1 - static_cast<int>(y));
        return {p.r, p.g, p.b};
    }
    // Goes through the parent because a sprite's own x is relative to its layer, and the layers
    // shift with the camera. The node must have a parent.
    static float worldX(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition()).x;
    }
    // Returns a copy in list order, so it stays valid to iterate after update has erased entries
    // from the real list. The pointers don't keep the sprites alive, though.
    static std::vector<engine::Sprite*> tagged(ParallaxBackground* b, int layer, int tag) {
        std::vector<engine::Sprite*> found;
        for (engine::Sprite* s : b->getRecycled(layer))
            if (s->getTag() == tag) found.push_back(s);
        return found;
    }
};

// What the splash decodes ahead for a scenery must be all it shows: every picture
// drawn by the built scenery is one of the listed ones, and each listed one exists.
TEST_F(ThemeTest, ThePicturesOfAThemeAreEveryPictureItsSceneryShows) {
    auto& cache = engine::TextureCache::getInstance();
    for (const ThemeRow& row : themeTable()) {
        const auto type = static_cast<THEME_TYPE>(row.type);
        std::set<const engine::Texture*> listed;
        // The listed pictures are loaded before the stage is built and later compared by texture
        // pointer, so the test relies on the cache giving the same object again for the same name.
        for (const std::string& name : Theme::picturesOf(type)) {
            const engine::Texture* texture = cache.addImage(name);
            EXPECT_NE(texture, nullptr) << name;
            listed.insert(texture);
        }
        testing_support::SceneryStage stage(scene, type, false);
        int drawn = 0;
        // A std::function, because the lambda calls itself and captures its own variable by
        // reference. Nodes that are not sprites, or have no texture, are not counted, but their
        // children are still visited.
        std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture()) {
                ++drawn;
                EXPECT_EQ(listed.count(sprite->getTexture()), 1u) << "theme " << row.type;
            }
            for (engine::Node* child : node->getChildren()) visit(child);
        };
        visit(stage.theme->getBackground());
        // Without this, a scenery that draws nothing would pass with no comparison made.
        EXPECT_GT(drawn, 0) << row.type;
    }
    EXPECT_TRUE(Theme::picturesOf(static_cast<THEME_TYPE>(6)).empty());
}

TEST_F(ThemeTest, EachThemeNumberOfPlayGoldRushAndTutorialHasItsSceneryAndRatios) {
    for (const ThemeRow& row : themeTable()) {
        testing_support::SceneryStage stage(scene, static_cast<THEME_TYPE>(row.type), false);
        ParallaxBackground* b = stage.theme->getBackground();
        ASSERT_TRUE(row.isRightClass(b)) << row.type;
        EXPECT_EQ(b->getParent(), stage.theme);
        EXPECT_EQ(b->getLocalZOrder(), 3);
        for (int layer = 1; layer <= 8; ++layer) {
            EXPECT_FLOAT_EQ(b->getRatio(layer), row.ratios[static_cast<size_t>(layer - 1)]) << row.type;
            // The comparison below works both ways: a layer listed as removed must be null, and
            // one not listed must exist. Only then is its z order read, which has to equal its
            // number.
            const bool removed = std::count(row.removedLayers.begin(), row.removedLayers.end(), layer) > 0;
            EXPECT_EQ(b->getLayer(layer) == nullptr, removed) << row.type << " layer " << layer;
            if (!removed) {
                EXPECT_EQ(b->getLayer(layer)->getLocalZOrder(), layer);
            }
        }
        // The stage's destructor releases the camera alone, so the layer would otherwise stay in
        // the scene beneath the next row's stage.
        stage.layer->removeFromParent();
    }
}

TEST_F(ThemeTest, NumbersWithoutSceneryShowNothing) {
    // Numbers below, between and above those in the table. The Theme itself must still be created,
    // merely empty. The size is the world box of a screen 540 wide: 540 * 1.77 = 955.8.
    for (int type : {0, 6, 8, 12, 14, -3}) {
        Theme* theme = Theme::createWithType(static_cast<THEME_TYPE>(type), {540, 955.8f}, 432, 126);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->getBackground(), nullptr) << type;
        EXPECT_EQ(theme->getChildrenCount(), 0u) << type;
    }
}

TEST_F(ThemeTest, ReplacedSceneryDisappearsAtOnceAndIsDeletedFiveSecondsLater) {
    testing_support::SceneryStage stage(scene, THEME_RIO_DE_JANEIRO, false);
    // Kept for the checks right after the switch and not touched once frames run on, because the
    // object is deleted while the test is still going.
    ParallaxBackground* old = stage.theme->getBackground();
    stage.theme->setTheme(THEME_EGYPT, true);
    EXPECT_FALSE(old->isVisible());
    EXPECT_EQ(old->getLocalZOrder(), 5);
    EXPECT_TRUE(is<Egypt>()(stage.theme->getBackground()));
    EXPECT_EQ(stage.theme->getChildrenCount(), 2u);
    // Five seconds are 300 frames at sixty a second, so 290 frames fall just short of the deletion
    // and 20 more pass it. The old scenery still counts as a child until then, which gives 2 and
    // then 1.
    stepFrames(290);
    EXPECT_EQ(stage.theme->getChildrenCount(), 2u);
    stepFrames(20);
    EXPECT_EQ(stage.theme->getChildrenCount(), 1u);

    stage.theme->setTheme(static_cast<THEME_TYPE>(6), false);
    EXPECT_EQ(stage.theme->getBackground(), nullptr);
    stepFrames(310);
    EXPECT_EQ(stage.theme->getChildrenCount(), 0u) << "the old scenery went and none came";
}

TEST_F(ThemeTest, SkyTrackBedAndGroundTileTheScreenInEveryScenery) {
    for (const ThemeRow& row : themeTable()) {
        testing_support::SceneryStage stage(scene, static_cast<THEME_TYPE>(row.type), false);
        auto* b = static_cast<Scenery*>(stage.theme->getBackground());
        const float ty = b->getTrackY(), th = b->getTrackHeight();
        // With a frame of 540 by 960 the world box is 955.8 high, the track line lies at about
        // 432.2 and the track height is about 126.6, so the sky begins near 520.9.
        EXPECT_FLOAT_EQ(b->getSkyBottom(), ty + 0.7f * th);
        EXPECT_FLOAT_EQ(b->getTopGroundHeight(), 0.1f * frameHeight);
        const engine::Node* sky = b->getLayer(1)->getChildren().front();
        EXPECT_NEAR(sky->getBoundingBox().getMinY(), ty + 0.7f * th, 0.01f) << row.type;
        EXPECT_NEAR(sky->getBoundingBox().getMaxY(), frameHeight, 0.01f) << row.type;
        EXPECT_NEAR(sky->getBoundingBox().size.width, frameWidth, 0.01f) << row.type;
        // SetUp took the canvas away; it has to be back before the step, or there would be no
        // fresh frame to read pixels from.
        director->setCanvas(renderer.get());
        stepFrames(1);
        EXPECT_EQ(pixelAt(frameWidth * 0.9f, ty), (engine::Color3B{201, 89, 89})) << row.type;
        // At 0.6 of the track height above the line the sample lies in the bed, just below the sky
        // that starts at 0.7.
        EXPECT_EQ(pixelAt(frameWidth * 0.9f, ty + 0.6f * th), row.trackBed) << row.type;
        stage.layer->removeFromParent();
    }
}

TEST_F(ThemeTest, EachLayerMovesAtItsRatioOfTheCamera) {
    testing_support::SceneryStage stage(scene, THEME_NIGHT_MOUNTAINS, false);
    ParallaxBackground* b = stage.theme->getBackground();
    // Settles the layers at the present camera position first, so that the difference measured
    // below comes from the 300 point shift alone.
    b->updateChildPositions();
    std::array<float, 9> before{};
    // Layers 3, 4 and 6 don't exist in this scenery, and worldX would follow their null pointers.
    // The array has nine places so that it can be indexed by layer number directly.
    for (int layer : {1, 2, 5, 7, 8}) before[static_cast<size_t>(layer)] = worldX(b->getLayer(layer));
    stage.layer->setPositionX(stage.layer->getPositionX() - 300);
    b->updateChildPositions();
    for (int layer : {1, 2, 5, 7, 8}) {
        // For a shift of -300, layer 1 must stay at 0, layer 5 move by -195 and layer 8 by -330.
        EXPECT_NEAR(worldX(b->getLayer(layer)) - before[static_cast<size_t>(layer)], -300 * b->getRatio(layer), 1e-3f)
            << layer;
    }
}

TEST_F(ThemeTest, ACloudOffTheLeftEdgeComesBackBeyondTheRightOneAtItsHeight) {
    // Egypt, number 7, is left out because it has no clouds to recycle.
    for (int type : {1, 2, 3, 4, 5, 13}) {
        testing_support::SceneryStage stage(scene, static_cast<THEME_TYPE>(type), false);
        ParallaxBackground* b = stage.theme->getBackground();
        const auto& clouds = b->getRecycled(1);
        ASSERT_EQ(clouds.size(), 5u) << type;
        engine::Sprite* cloud = clouds[2];
        const float w = cloud->getBoundingBox().size.width, y = cloud->getPositionY();
        EXPECT_EQ(cloud->getOpacity(), 70);
        // The limit is 1.2 cloud widths past the left edge. For a cloud 100 wide in a frame of
        // 540, x = -119 stays where it is, while -121 jumps to 660.
        cloud->setPositionX(-1.19f * w);
        // Calls the recycling step directly rather than running frames, so that the cloud's own
        // drift doesn't blur the exact comparison.
        b->update(0.3f);
        EXPECT_FLOAT_EQ(cloud->getPositionX(), -1.19f * w) << "not yet gone";
        cloud->setPositionX(-1.21f * w);
        b->update(0.3f);
        EXPECT_FLOAT_EQ(cloud->getPositionX(), frameWidth + 1.2f * w) << type;
        EXPECT_FLOAT_EQ(cloud->getPositionY(), y);
        // Drifting left at ten points a second.
        const float x = cloud->getPositionX();
        // Sixty frames make one second, so the drift has to come to 10 points.
        stepFrames(60);
        EXPECT_NEAR(cloud->getPositionX(), x - 10, 0.01f);
        stage.layer->removeFromParent();
    }
}

TEST_F(ThemeTest, EgyptHasNoCloudsSoItsSkyNeverMoves) {
    testing_support::SceneryStage stage(scene, THEME_EGYPT, false);
    ParallaxBackground* b = stage.theme->getBackground();
    EXPECT_TRUE(b->getRecycled(1).empty());
    std::vector<engine::Vec2> places;
    for (engine::Node* child : b->getLayer(1)->getChildren()) {
        places.push_back(child->getPosition());
        EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    }
    // A camera shift far beyond the width of the screen, which would expose a sky that scrolled or
    // recycled its pictures.
    stage.layer->setPositionX(-5000);
    stepFrames(40);
    size_t i = 0;
    // Positions are relative to the layer, so this shows that no child moved inside it. The index
    // relies on the children keeping the order of the first pass.
    for (engine::Node* child : b->getLayer(1)->getChildren()) EXPECT_EQ(child->getPosition(), places[i++]);
}

TEST_F(ThemeTest, TheStandsPassOnceOneRemovalATick) {
    for (int type : {1, 2, 3, 4, 5, 7}) {
        testing_support::SceneryStage stage(scene, static_cast<THEME_TYPE>(type), false);
        ParallaxBackground* b = stage.theme->getBackground();
        const int tribune = static_cast<const Scenery*>(b)->getLook().tribuneTag;
        std::vector<engine::Sprite*> stands = tagged(b, 7, tribune);
        ASSERT_EQ(stands.size(), 2u) << type;
        EXPECT_NEAR(stands[0]->getBoundingBox().getMinX(), 0, 0.01f);
        EXPECT_NEAR(stands[1]->getBoundingBox().getMinX(), stands[0]->getBoundingBox().getMaxX(), 0.01f);
        EXPECT_NEAR(stands[0]->getBoundingBox().size.height, 0.15f * frameHeight, 0.01f);
        EXPECT_EQ(stands[0]->getChildrenCount(), 1u) << "the logo";
        EXPECT_TRUE(stands[0]->isVisible());

        // Scroll until both have gone 1.4 widths past the left edge; a grass particle
        // behind the first stand in the list waits for the next tick.
        const size_t before = b->getRecycled(7).size();
        // Layer 7 follows the camera at 0.9, hence the division. If the second stand is 300 wide
        // and ends at 600, the camera goes to -(600 + 450) / 0.9, about -1166.7, and the layer
        // moves by -1050, which leaves the stand's right edge at -450, one and a half widths out.
        stage.layer->setPositionX(
            -(stands[1]->getBoundingBox().getMaxX() + 1.5f * stands[1]->getBoundingBox().size.width) / 0.9f);
        // Taking front() needs at least one sprite with tag 12 in layer 7 of each scenery in this
        // loop; on an empty result it would be undefined.
        engine::Sprite* particle = tagged(b, 7, 12).front();
        const float particleX = particle->getPositionX();
        b->update(0.3f);
        // Both stands are far enough out, yet a single tick may drop just one: after erasing from
        // the list, update leaves the remaining sprites for the next tick.
        EXPECT_EQ(b->getRecycled(7).size(), before - 1) << type;
        EXPECT_EQ(particle->getPositionX(), particleX) << "the rest of the list waits";
        b->update(0.3f);
        EXPECT_EQ(b->getRecycled(7).size(), before - 2) << type;
        EXPECT_TRUE(tagged(b, 7, tribune).empty());
        // Leaving the recycled list is not enough; the stands must also be gone from the layer's
        // children, or they would still be drawn.
        for (engine::Node* child : b->getLayer(7)->getChildren()) EXPECT_NE(child->getTag(), tribune);
        b->update(0.3f);
        EXPECT_NE(particle->getPositionX(), particleX) << "examined again";
        // Scrolls much further and ticks several times, so that a rule which wrapped the stands
        // round like the grass would have had its chance to bring them back.
        stage.layer->setPositionX(stage.layer->getPositionX() - 20000);
        for (int tick = 0; tick < 5; ++tick) b->update(0.3f);
        EXPECT_TRUE(tagged(b, 7, tribune).empty()) << "never back";
        stage.layer->removeFromParent();
    }
}

TEST_F(ThemeTest, TheGoldRushHasNoStandsAndItsSunTurns) {
    testing_support::SceneryStage stage(scene, THEME_BONUS_LEVEL, false);
    ParallaxBackground* b = stage.theme->getBackground();
    for (int layer = 1; layer <= 8; ++layer)
        for (engine::Sprite* s : b->getRecycled(layer)) EXPECT_NE(s->getTag(), 16);
    EXPECT_EQ(b->getRecycled(7).size(), 6u + 4u) << "grass particles and small gold hills";
    engine::Node* sun = nullptr;
    // The sun is picked out as the child of layer 1 that has an action running and is not a cloud,
    // since the clouds drift by actions too.
    for (engine::Node* child : b->getLayer(1)->getChildren())
        if (child->getNumberOfRunningActions() > 0 && child->getTag() != BonusLevelTheme::getCloudTag()) sun = child;
    ASSERT_NE(sun, nullptr);
    stepFrames(30);
    // Half a second for 5 degrees, that is ten degrees a second.
    EXPECT_NEAR(sun->getRotation(), 5, 0.01f);
}

TEST_F(ThemeTest, InTheTutorialTheDayStandsExistButAreNeverSeen) {
    // Set before either stage is built, and still on for the morning one, which shows that the
    // flag alone doesn't hide the stands there.
    Game::getInstance()->setIsTutorial(true);
    testing_support::SceneryStage day(scene, THEME_RIO_DE_JANEIRO, false);
    for (engine::Sprite* stand : tagged(day.theme->getBackground(), 7, RioScenery::getTribunaTag()))
        EXPECT_FALSE(stand->isVisible());
    // Makes sure the loop above had stands to look at; over an empty list it would pass without
    // checking anything.
    EXPECT_EQ(tagged(day.theme->getBackground(), 7, RioScenery::getTribunaTag()).size(), 2u);
    testing_support::SceneryStage morning(scene, THEME_RIO_DE_JANEIRO_MORNING, false);
    for (engine::Sprite* stand : tagged(morning.theme->getBackground(), 7, RioScenery::getTribunaTag()))
        EXPECT_TRUE(stand->isVisible()) << "only the day scenery hides them";
}

// One row per recycled list: the sprite taken, how far past the left edge it must be,
// and where it must land.
struct RecycleCase {
    const char* name;
    int type, layer, tag;  // tag -1: the first sprite of the list
    // The distance past the left edge, in widths of the sprite itself, at which the list's rule
    // takes effect.
    float k;
    // The expected new x from the sprite after the move, its old x, its list size and index.
    std::function<void(ParallaxBackground*, engine::Sprite*, float oldX, size_t n, size_t j)> check;
};

TEST_F(ThemeTest, EachRecycledListMovesItsSpritesByItsOwnRule) {
    // The width of the 9:16 world box, not of the screen. On a screen of 320 by 480 the box is 270
    // wide, because its height is capped at 480 first.
    const float SW = [] {
        return testing_support::worldGeometryFor(engine::Director::getInstance()->getVisibleSize()).world.width;
    }();
    // Moves a sprite by the length of the whole row, so that it lands behind the last one at the
    // same spacing: three hills at 0.8 move by 2.4 widths. The spacing is captured by value, as
    // the outer lambda's parameter is gone when the check runs.
    const auto shiftBy = [](float spacing) {
        return [spacing](ParallaxBackground*, engine::Sprite* s, float oldX, size_t n, size_t) {
            EXPECT_NEAR(s->getPositionX(), oldX + spacing * static_cast<float>(n) * s->getBoundingBox().size.width,
                        0.01f);
        };
    };
    // The same rule measured in world widths instead of sprite widths: two pyramids at 0.8 move by
    // 1.6 world widths.
    const auto shiftByWorld = [SW](float spacing) {
        return [spacing, SW](ParallaxBackground*, engine::Sprite* s, float oldX, size_t n, size_t) {
            EXPECT_NEAR(s->getPositionX(), oldX + spacing * SW * static_cast<float>(n), 0.01f);
        };
    };
    // The new place varies, so a range is checked: four steps of 0.5 to 0.8 world widths, whatever
    // the list's size. With a world 540 wide the move lies between 1080 and 1728 points.
    const auto nearObject = [SW](ParallaxBackground*, engine::Sprite* s, float oldX, size_t, size_t) {
        EXPECT_GE(s->getPositionX(), oldX + SW * 0.5f * 4 - 0.01f);
        EXPECT_LE(s->getPositionX(), oldX + SW * 0.8f * 4 + 0.01f);
    };
    // For lists that place a sprite relative to the screen's right edge and not to its old x. The
    // distance grows with the index: a sprite 100 wide at index 2, with shift 1 and limits 0.55
    // and 1.2, lands 165 to 360 points beyond the edge. Equal limits demand an exact place.
    const auto toWorldPoint = [this](float lo, float hi, size_t shift) {
        return [this, lo, hi, shift](ParallaxBackground*, engine::Sprite* s, float, size_t, size_t j) {
            const float x = worldX(s) - static_cast<float>(frameWidth);
            const float w = s->getBoundingBox().size.width * static_cast<float>(j + shift);
            EXPECT_GE(x, lo * w - 0.05f);
            EXPECT_LE(x, hi * w + 0.05f);
        };
    };
    const RecycleCase cases[] = {
        {"rio far hills", 1, 2, -1, 0.52f, shiftBy(0.8f)},
        {"rio near hills", 3, 3, -1, 0.52f, shiftBy(0.8f)},
        {"rio bushes 6", 2, 6, -1, 1.4f, nearObject},
        {"rio bushes 7", 4, 7, 11, 1.4f, nearObject},
        {"rio grass 7", 1, 7, 12, 0.55f,
         [](ParallaxBackground*, engine::Sprite* s, float oldX, size_t, size_t) {
             // Six is written out instead of using n, because this layer's list holds the stands
             // as well as the grass. The blade moves by 9.6 of its widths.
             EXPECT_NEAR(s->getPositionX(), oldX + 1.6f * 6 * s->getBoundingBox().size.width, 0.01f);
         }},
        {"rio grass 8", 1, 8, -1, 0.55f, shiftBy(1.6f)},
        {"egypt pyramids 2", 7, 2, -1, 0.52f, shiftByWorld(0.8f)},
        {"egypt pyramids 3", 7, 3, -1, 0.52f, shiftByWorld(1.0f)},
        {"egypt pyramids 4", 7, 4, -1, 0.52f, shiftByWorld(1.4f)},
        {"egypt palms 6", 7, 6, -1, 1.4f, nearObject},
        {"egypt palms 7", 7, 7, 10, 1.4f, nearObject},
        {"mountains", 5, 2, -1, 0.52f, toWorldPoint(1.2f, 1.2f, 1)},
        {"rocks", 5, 5, -1, 0.55f, toWorldPoint(0.55f, 1.2f, 1)},
        {"mountain grass", 5, 7, 16, 0.55f, toWorldPoint(0.55f, 1.2f, 0)},
        {"gold mountains", 13, 2, -1, 0.52f, toWorldPoint(0.55f, 0.8f, 1)},
        {"small gold hills 6", 13, 6, -1, 1.4f, nearObject},
        {"small gold hills 7", 13, 7, 14, 1.4f, nearObject},
    };
    for (const RecycleCase& c : cases) {
        // Names the case in the failures raised inside the shared check lambdas, which would
        // otherwise all point at the same lines.
        SCOPED_TRACE(c.name);
        testing_support::SceneryStage stage(scene, static_cast<THEME_TYPE>(c.type), false);
        ParallaxBackground* b = stage.theme->getBackground();
        const auto& list = b->getRecycled(c.layer);
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](engine::Sprite* s) { return c.tag == -1 || s->getTag() == c.tag; });
        ASSERT_NE(found, list.end());
        engine::Sprite* s = *found;
        // Worked out before update runs, since the expected place of some rules depends on the
        // index the sprite has in the list.
        const size_t j = static_cast<size_t>(found - list.begin());
        const float w = s->getBoundingBox().size.width;
        // Just short of gone: nothing moves.
        const auto placeAt = [&](float worldTarget) { s->setPositionX(s->getPositionX() + worldTarget - worldX(s)); };
        // Tries 0.02 widths on either side of the limit. With k = 0.52 and a sprite 100 wide, a
        // world x of -50 must leave it alone and -54 must recycle it.
        placeAt(-(c.k - 0.02f) * w);
        float oldX = s->getPositionX();
        b->update(0.3f);
        EXPECT_EQ(s->getPositionX(), oldX);
        placeAt(-(c.k + 0.02f) * w);
        // Read again after the second placing, as the rules that shift a sprite count from where
        // it stood just before the tick.
        oldX = s->getPositionX();
        const float y = s->getPositionY();
        b->update(0.3f);
        EXPECT_NE(s->getPositionX(), oldX);
        EXPECT_FLOAT_EQ(s->getPositionY(), y);
        c.check(b, s, oldX, list.size(), j);
        stage.layer->removeFromParent();
    }
}

TEST_F(ThemeTest, RowsFollowTheirLayoutTables) {
    const testing_support::WorldGeometry g =
        testing_support::worldGeometryFor(engine::Director::getInstance()->getVisibleSize());
    // World height, world width and screen width: rows are scaled by the world box, but the first
    // hill is placed by the width of the whole screen.
    const float SH = g.world.height, SW = g.world.width, LW = static_cast<float>(frameWidth);
    {
        testing_support::SceneryStage stage(scene, THEME_RIO_DE_JANEIRO, false);
        auto* b = static_cast<Scenery*>(stage.theme->getBackground());
        const float bottom = b->getWorldBottom();
        // The world box is centred, so half of the spare height lies below it: 2.1 points for a
        // box of 955.8 in a frame of 960.
        EXPECT_NEAR(bottom, (static_cast<float>(frameHeight) - SH) / 2, 1e-3f);
        const auto& hills = b->getRecycled(2);
        ASSERT_EQ(hills.size(), 3u);
        const float w = hills[0]->getBoundingBox().size.width;
        for (size_t i = 0; i < 3; ++i) {
            // The row starts at 0.6 of the screen's width, and each hill follows after 0.8 of a
            // width, so neighbours of equal width overlap by a fifth.
            EXPECT_NEAR(hills[i]->getPositionX(), 0.6f * LW + 0.8f * w * static_cast<float>(i), 0.01f);
            EXPECT_NEAR(hills[i]->getPositionY(), bottom + 0.672f * SH, 0.01f);
            EXPECT_NEAR(hills[i]->getBoundingBox().size.height, 0.06f * SH, 0.01f);
        }
        EXPECT_FALSE(hills[0]->isFlippedX()) << "the first hill of a row never flips";
        const auto& bushes = b->getRecycled(6);
        ASSERT_EQ(bushes.size(), 4u);
        for (engine::Sprite* bush : bushes) {
            EXPECT_EQ(bush->getTag(), RioScenery::getBigBushTag());
            ASSERT_EQ(bush->getChildrenCount(), 1u);
            const engine::Node* small = bush->getChildren().front();
            EXPECT_EQ(small->getTag(), RioScenery::getSmallBushTag());
            // The small bush is a child of the big one, so its box is in the big one's unscaled
            // space and has to be compared with the content size, not with the size on the screen.
            EXPECT_NEAR(small->getBoundingBox().size.height, 0.65f * bush->getContentSize().height, 0.01f);
            EXPECT_GE(bush->getPositionY(), bottom + 0.62f * SH - 0.01f);
            EXPECT_LE(bush->getPositionY(), bottom + 0.64f * SH + 0.01f);
        }
        const auto& front = b->getRecycled(8);
        ASSERT_EQ(front.size(), 6u);
        for (engine::Sprite* blade : front) {
            EXPECT_EQ(blade->getColor(), (engine::Color3B{66, 184, 65}));
            EXPECT_NEAR(blade->getBoundingBox().size.height, 0.023f * SH, 0.01f);
        }
        stage.layer->removeFromParent();
    }
    {
        testing_support::SceneryStage stage(scene, THEME_EGYPT, false);
        auto* b = static_cast<Scenery*>(stage.theme->getBackground());
        for (int layer : {2, 3, 4}) {
            const auto& pyramids = b->getRecycled(layer);
            ASSERT_EQ(pyramids.size(), 2u);
            for (engine::Sprite* p : pyramids)
                EXPECT_NEAR(p->getBoundingBox().getMinY(), b->getSkyBottom(), 0.01f) << "on the top-ground strip";
            // These are the spacings the recycling cases use for the same layers, so a pyramid
            // that wraps round keeps the row even.
            const float spacing = layer == 2 ? 0.8f : layer == 3 ? 1.0f : 1.4f;
            EXPECT_NEAR(pyramids[1]->getPositionX() - pyramids[0]->getPositionX(), spacing * SW, 0.01f);
        }
        stage.layer->removeFromParent();
    }
    {
        testing_support::SceneryStage stage(scene, THEME_NIGHT_MOUNTAINS, false);
        auto* b = static_cast<Scenery*>(stage.theme->getBackground());
        for (engine::Sprite* m : b->getRecycled(2)) {
            EXPECT_NEAR(m->getBoundingBox().getMinY(), b->getSkyBottom(), 0.01f) << "standing on the horizon";
            // Heights vary from 0.02 to 0.1 of the world's height, about 19 to 96 points for a
            // world 955.8 high, so both ends are checked rather than one value.
            EXPECT_GE(m->getBoundingBox().size.height, 0.02f * SH - 0.01f);
            EXPECT_LE(m->getBoundingBox().size.height, 0.1f * SH + 0.01f);
        }
        EXPECT_EQ(tagged(b, 7, NightMountains::getGrassTag()).size(), 9u);
        EXPECT_EQ(tagged(b, 5, NightMountains::getRockTag()).size(), 2u);
        stage.layer->removeFromParent();
    }
}

}  // namespace
