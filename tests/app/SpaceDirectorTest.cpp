/*
 * Checks how SpaceDirector turns the view size into a size class, and from that into a resource
 * folder, scale factors and spine file paths. Tests call viewOf before fetching SpaceDirector,
 * because the size class is taken once and then kept. The last test also covers the skeleton
 * cache, for which it points the shared file lookup at a temporary folder.
 */
#include "game/core/SpaceDirector.h"

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Singletons.h"

namespace {

// A director whose view is a frame of `width` x `height` pixels shown whole.
void viewOf(float width, float height) {
    // The reset comes first so that nothing kept from an earlier view survives; singletons have to
    // be fetched again after it.
    engine::singletons::resetAll();
    auto* director = engine::Director::getInstance();
    director->setFrameSize({width, height});
    director->setDesignResolutionSize(width, height, engine::ResolutionPolicy::ShowAll);
}

TEST(SpaceDirector, SizeClassesAndScaleFactors) {
    struct Case {
        float width, height;
        int type;
        const char* folder;
        float contentScale, fontScale;
        bool fourToThree;
        const char* atlas;
    };
    // Classes 1 and 2 differ from class 3 in how the content scale is reached. A 540 wide HD view
    // gives 768 / 432, about 1.78, while HDR divides 1536 by the full width of 1080, about 1.42.
    // The landscape case still divides by its width: 768 / 819.2 is 0.9375.
    const Case cases[] = {
        {320, 480, 1, "SD", 1.25f, 0.565f, false, "spine/bag/bag-sd.atlas"},
        {768, 1024, 2, "HD", 768.0f / (768 * 0.8f), 1.125f, true, "spine/bag/bag-hd.atlas"},
        {720, 1280, 2, "HD", 768.0f / (720 * 0.8f), 1.125f, false, "spine/bag/bag-hd.atlas"},
        {540, 960, 2, "HD", 768.0f / (540 * 0.8f), 1.125f, false, "spine/bag/bag-hd.atlas"},
        {1080, 1920, 3, "HDR", 1536.0f / 1080, 2.25f, false, "spine/bag/bag-hdr.atlas"},
        {1024, 768, 2, "HD", 768.0f / (1024 * 0.8f), 1.125f, true, "spine/bag/bag-hd.atlas"},  // landscape: by height
    };
    for (const Case& c : cases) {
        viewOf(c.width, c.height);
        auto space = SpaceDirector::getInstance();
        EXPECT_EQ(space->getDeviceSizeType(), c.type) << c.width;
        EXPECT_EQ(space->getResourceSearchPaths(), std::vector<std::string>{c.folder}) << c.width;
        EXPECT_FLOAT_EQ(space->getContentScaleFactor(), c.contentScale) << c.width;
        EXPECT_FLOAT_EQ(space->getFontScaleFactor(), c.fontScale) << c.width;
        EXPECT_EQ(space->isAspectRatio4to3(), c.fourToThree) << c.width;
        EXPECT_EQ(space->getSpineAtlasFilePath("spine/bag/bag-"), c.atlas) << c.width;
    }
}

// The box is limited by whichever side is short. At 1200x1600 the height stays and the width
// shrinks to 1600 * 9 / 16 = 900; at 1080x1920 the width stays and the height is 1080 * 1.77 =
// 1911.6, not quite the full 1920.
TEST(SpaceDirector, TheNineBySixteenBox) {
    viewOf(1200, 1600);
    EXPECT_FLOAT_EQ(SpaceDirector::getInstance()->getFHDAspectSize().width, 900);
    EXPECT_FLOAT_EQ(SpaceDirector::getInstance()->getFHDAspectSize().height, 1600);
    viewOf(1080, 1920);
    EXPECT_FLOAT_EQ(SpaceDirector::getInstance()->getFHDAspectSize().width, 1080);
    EXPECT_FLOAT_EQ(SpaceDirector::getInstance()->getFHDAspectSize().height, 1080 * 1.77f);
}

TEST(SpaceDirector, FontsAreSizedAgainstTheEngineScale) {
    viewOf(540, 960);
    auto space = SpaceDirector::getInstance();
    // The font size is divided by the engine's own content scale, so that has to be set first.
    // Here 40 * 1.125 = 45, divided by about 1.78, gives 25.3125.
    engine::Director::getInstance()->setContentScaleFactor(space->getContentScaleFactor());
    EXPECT_FLOAT_EQ(space->getScaledFontSize(40), 40 * 1.125f / (768.0f / (540 * 0.8f)));
}

TEST(SpaceDirector, TheDeviceSizeIsTakenOnceAndKept) {
    viewOf(320, 480);
    auto space = SpaceDirector::getInstance();
    EXPECT_EQ(space->getDeviceSizeType(), 1);
    // This frame alone would give class 3, but without a reset the class and the "sd" suffix stay
    // as they were. The skeleton's json path carries no size suffix at all.
    engine::Director::getInstance()->setFrameSize({1080, 1920});
    EXPECT_EQ(space->getDeviceSizeType(), 1);
    EXPECT_EQ(space->getSpinePngFilePath("x-"), "x-sd.png");
    EXPECT_EQ(space->getSpineJsonFilePath("spine/bag/bag"), "spine/bag/bag.json");
}

}  // namespace

#include <filesystem>

#include "engine/files/FileUtils.h"
#include "tests/fixtures/LogCapture.h"
#include "tests/fixtures/TempDir.h"

namespace {

TEST(SpaceDirector, SkeletonsArePreloadedOnceByName) {
    viewOf(540, 960);
    testing_support::TempDir res;
    const std::filesystem::path fixtures = std::string(HALVERN_SOURCE_DIR) + "/tests/skeleton/fixtures";
    std::filesystem::create_directories(res.file("HD/spine/t"));
    // A 540x960 view is class 2, so the files go under HD and the atlas is named with "-hd", while
    // the json keeps its plain name.
    std::filesystem::copy_file(fixtures / "runner.json", res.file("HD/spine/t/runner.json"));
    std::filesystem::copy_file(fixtures / "runner.atlas", res.file("HD/spine/t/runner-hd.atlas"));
    auto& files = engine::FileUtils::getInstance();
    // The file lookup is shared by the whole process, so its root and search paths are saved here
    // and put back at the end.
    const std::string previousRoot = files.getResourceRoot();
    const auto previousPaths = files.getSearchPaths();
    files.setResourceRoot(res.path());
    files.setSearchPaths({"HD"});

    testing_support::LogCapture log;  // the fixture atlas names a page picture that is not there
    auto space = SpaceDirector::getInstance();
    space->preload_spine_json_data("spine/t/runner");
    const auto first = space->get_spine_data_from_cache("spine/t/runner");
    ASSERT_TRUE(first);
    // The second preload must leave the cached object alone: comparing with the first result would
    // show a reload. A name that was not preloaded gives an empty result.
    space->preload_spine_json_data("spine/t/runner");
    EXPECT_EQ(space->get_spine_data_from_cache("spine/t/runner"), first);
    EXPECT_FALSE(space->get_spine_data_from_cache("spine/t/missing"));

    files.setResourceRoot(previousRoot);
    files.setSearchPaths(previousPaths);
}

}  // namespace
