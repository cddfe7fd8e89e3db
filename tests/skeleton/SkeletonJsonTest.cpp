/*
 * These tests load skeleton JSON, from fixture files or from text built in the test, and check the
 * data that comes back. Good input must give the right bones, slots, skins, events, timelines and
 * picture corners. Damaged input must give null and a single log line that names the file and the
 * fault. A picture or atlas that cannot be found is milder: the load succeeds, one line is logged
 * and the attachment cannot be drawn. Where log lines are counted, a LogCapture is made before the
 * load, because it hears only what is logged while it lives.
 */
#include <gtest/gtest.h>

#include "tests/skeleton/SkeletonFixture.h"

using engine::BoneInherit;
using engine::Curve;
using engine::SkeletonJson;
using engine::SlotBlend;
using skeleton_test::LogCapture;

TEST(SkeletonJson, ReadsBonesSlotsSkinsEventsAndAnimations) {
    LogCapture log;
    const auto data = skeleton_test::runnerData();
    ASSERT_TRUE(data);
    // A non-null result is not enough here, since a load that misses a picture also succeeds; the
    // empty log shows that nothing was missed.
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FLOAT_EQ(data->height, 74);

    ASSERT_EQ(data->bones.size(), 7u);
    const auto& body = data->bones[static_cast<size_t>(data->findBone("body"))];
    EXPECT_EQ(body.parent, data->findBone("root"));
    EXPECT_FLOAT_EQ(body.length, 40);
    EXPECT_FLOAT_EQ(body.setup.rotation, 90);
    // Bone 3 is the one the arm slot below hangs on.
    EXPECT_FLOAT_EQ(data->bones[3].setup.scaleX, 2);
    EXPECT_EQ(data->bones[static_cast<size_t>(data->findBone("badge"))].inherit, BoneInherit::OnlyTranslation);
    EXPECT_FLOAT_EQ(data->bones[6].setup.shearY, 45);

    ASSERT_EQ(data->slots.size(), 4u);
    const auto& arm = data->slots[1];
    EXPECT_EQ(arm.name, "arm");
    EXPECT_EQ(arm.bone, 3);
    EXPECT_EQ(arm.blend, SlotBlend::Additive);
    // Colour channels are stored as fractions of 255, so a byte of 128 reads as about 0.502.
    EXPECT_FLOAT_EQ(arm.color.g, 128.0f / 255);
    EXPECT_EQ(data->slots[3].attachment, "");

    ASSERT_NE(data->defaultSkinPtr(), nullptr);
    const auto* black = data->findSkin("black");
    ASSERT_NE(black, nullptr);
    // The skin keeps the attachment name "head" in slot 2 and changes only the picture behind it,
    // so slots need no new names when the skin changes.
    EXPECT_EQ(black->find(2, "head")->path, "head_black");
    // Looking up a skin directly does not fall back to the default skin: "body" exists there for
    // slot 0, yet this gives null.
    EXPECT_EQ(black->find(0, "body"), nullptr);
    EXPECT_FLOAT_EQ(data->defaultSkinPtr()->find(3, "hat")->color.a, 128.0f / 255);

    ASSERT_EQ(data->events.size(), 2u);
    const auto* walk = data->findAnimation("walk");
    const auto* jump = data->findAnimation("jump");
    ASSERT_TRUE(walk && jump);
    EXPECT_FLOAT_EQ(walk->duration, 1);
    EXPECT_FLOAT_EQ(jump->duration, 0.4f);
    ASSERT_EQ(walk->events.size(), 2u);
    EXPECT_EQ(walk->events[0].intValue, 1);  // the event's own value
    EXPECT_EQ(walk->events[1].intValue, 2);  // the key's
    EXPECT_EQ(jump->events[0].stringValue, "done");
    // An order lists slot indices in drawing order. Here slot 0 has moved two places later, behind
    // slots 1 and 2 in the list, and slot 3 keeps its place.
    EXPECT_EQ(jump->drawOrder.orders[0], (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(walk->boneTimelines.size(), 3u);
    EXPECT_EQ(walk->boneTimelines[1].curves[0].kind, Curve::Kind::Stepped);
    EXPECT_EQ(walk->boneTimelines[2].curves[0].kind, Curve::Kind::Bezier);
}

// Checks the geometry worked out at load time for a picture that was both trimmed and turned when
// packed. Corners run bottom-left, top-left, top-right, bottom-right, and the texture coordinates
// must follow the same order.
TEST(SkeletonJson, PlacesAPackedTurnedAndTrimmedPictureInBoneSpace) {
    const auto data = skeleton_test::runnerData();
    ASSERT_TRUE(data);
    const auto* arm = data->defaultSkinPtr()->find(1, "arm");
    ASSERT_TRUE(arm && arm->drawable);
    // 24 x 10 picture centred 12 along the bone, trimmed by (2, 1) to 20 x 8.
    const float corners[8] = {2, -4, 2, 4, 22, 4, 22, -4};
    // The full picture spans x 0 to 24 and y -5 to 5. Adding the trim of (2, 1) puts the first
    // corner at (2, -4), and the 20 x 8 that is left reaches (22, 4).
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(arm->corners[i], corners[i]) << i;
    // Packed turned: the picture's bottom-left is the packed rectangle's bottom-right.
    const float uvs[8] = {8.0f / 64, 60.0f / 64, 0, 60.0f / 64, 0, 40.0f / 64, 8.0f / 64, 40.0f / 64};
    // From corner 0 to corner 3 the picture runs 20 along the bone while v falls from 60 to 40 at
    // a fixed u, so its width lies along the height of the page.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(arm->uvs[i], uvs[i]) << i;
}

// The second fixture goes through the same loader and atlas, and its skins and curves must end up
// in the same structures as those of the first.
TEST(SkeletonJson, ReadsTheSkinListAndCurveNumbersOfNewerFiles) {
    const auto data = SkeletonJson::load(skeleton_test::fixturePath("runner38.json"), skeleton_test::runnerAtlas());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->skins.size(), 2u);
    EXPECT_EQ(data->defaultSkinPtr()->name, "default");
    EXPECT_FLOAT_EQ(data->findSkin("tall")->find(0, "body")->scaleY, 2);
    const auto* sway = data->findAnimation("sway");
    ASSERT_TRUE(sway);
    const Curve& curve = sway->boneTimelines[0].curves[0];
    EXPECT_EQ(curve.kind, Curve::Kind::Bezier);
    EXPECT_FLOAT_EQ(curve.cx1, 0.5f);
    EXPECT_FLOAT_EQ(curve.cy1, 0);
    EXPECT_FLOAT_EQ(curve.cx2, 0.5f);
    EXPECT_FLOAT_EQ(curve.cy2, 0);
    ASSERT_EQ(sway->events.size(), 1u);
    EXPECT_FLOAT_EQ(sway->events[0].time, 0);
}

// Each case breaks one thing. The reader has to return null, log exactly once, and mention both
// the name it was given and the fault.
TEST(SkeletonJson, DamagedFilesLoadAsNullWithOneLineNamingTheFault) {
    // The fault is only a fragment of the expected line, so the rest of the wording may change
    // freely.
    struct Case {
        std::string json;
        const char* fault;
    };
    // A valid pair of bones shared by the later cases. It has no braces of its own: each case puts
    // "{" before it and goes on with a comma.
    const std::string bones = R"("bones": [ { "name": "root" }, { "name": "a", "parent": "root" } ])";
    // Some values are picked to defeat a lazy check. Version 30.1 would pass a test for a leading
    // 3, 1e300 is a valid double but too big for a float, and an offset of 5 cannot fit in a
    // skeleton with one slot.
    const Case cases[] = {
        {"this is not json", "not JSON"},
        {R"({ "bones": [ { "name": "root" } ], "slots": [ )", "not JSON"},  // truncated
        {"[1, 2]", "not a JSON object"},
        {"{}", "no bones"},
        {R"({ "skeleton": { "spine": "4.1.23" }, "bones": [ { "name": "root" } ] })", "version '4.1.23'"},
        {R"({ "skeleton": { "spine": "2.1.27" }, "bones": [ { "name": "root" } ] })", "version '2.1.27'"},
        {R"({ "skeleton": { "spine": "30.1" }, "bones": [ { "name": "root" } ] })", "version '30.1'"},
        {R"({ "bones": [ { "name": "a", "parent": "ghost" } ] })", "parent 'ghost'"},
        {R"({ "bones": [ { "name": "a" }, { "name": "a" } ] })", "listed twice"},
        {R"({ "bones": [ { "name": "a", "x": "left" } ] })", "'x' is not a number"},
        {R"({ "bones": [ { "name": "a", "rotation": 1e300 } ] })", "out of range"},
        {R"({ "bones": [ { "name": "a", "transform": "sideways" } ] })", "unknown transform"},
        {"{" + bones + R"(, "slots": [ { "name": "s", "bone": "ghost" } ] })", "unknown bone 'ghost'"},
        {"{" + bones + R"(, "slots": [ { "name": "s", "bone": "a", "color": "12345" } ] })", "not a colour"},
        {"{" + bones + R"(, "slots": [ { "name": "s", "bone": "a", "blend": "glow" } ] })", "unknown blend"},
        {"{" + bones + R"(, "skins": { "default": { "ghost": {} } } })", "unknown slot 'ghost'"},
        {"{" + bones + R"(, "animations": { "run": { "bones": { "ghost": { "rotate": [ {} ] } } } } })",
         "unknown bone 'ghost'"},
        {"{" + bones +
             R"(, "animations": { "run": { "bones": { "a": { "rotate": [ { "time": 1 }, { "time": 0.5 } ] } } } } })",
         "out of time order"},
        {"{" + bones + R"(, "animations": { "run": { "bones": { "a": { "rotate": [ { "time": -1 } ] } } } } })",
         "negative time"},
        {"{" + bones + R"(, "animations": { "run": { "bones": { "a": { "rotate": [ { "curve": "wobbly" } ] } } } } })",
         "unknown curve"},
        {"{" + bones + R"(, "animations": { "run": { "events": [ { "name": "ghost" } ] } } })",
         "unknown event 'ghost'"},
        {"{" + bones + R"(, "animations": { "run": { "slots": { "ghost": {} } } } })", "unknown slot 'ghost'"},
        {"{" + bones +
             R"(, "slots": [ { "name": "s", "bone": "a" } ], "animations": { "run": { "drawOrder": [ { "offsets": [ { "slot": "s", "offset": 5 } ] } ] } } })",
         "impossible place"},
    };
    for (const Case& c : cases) {
        // The capture is made anew for each case, so the count below covers that case alone.
        LogCapture log;
        // No atlas is passed, and that must not add a line of its own, since the only line allowed
        // is the one about the fault.
        EXPECT_EQ(SkeletonJson::read(c.json, nullptr, "bad.json"), nullptr) << c.json;
        // This must be an ASSERT, because the checks below index the first line.
        ASSERT_EQ(log.lines.size(), 1u) << c.json;
        EXPECT_NE(log.lines[0].find("bad.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.fault), std::string::npos) << log.lines[0];
    }
}

// A parser that recursed once per bracket would go 200000 calls deep and could crash the whole
// test program instead of failing one test. The reader must return null and log one line, as for
// other bad input.
TEST(SkeletonJson, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    LogCapture log;
    const std::string json = "{\"bones\":" + std::string(200000, '[');
    EXPECT_EQ(SkeletonJson::read(json, nullptr, "deep.json"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

// One slot names a picture the atlas has and the other one it lacks. Only the second may suffer,
// and the skeleton as a whole still loads.
TEST(SkeletonJson, AnAttachmentMissingFromTheAtlasIsLeftEmpty) {
    const std::string json = R"({
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "a", "bone": "root", "attachment": "head" }, { "name": "b", "bone": "root", "attachment": "cape" } ],
        "skins": { "default": { "a": { "head": {} }, "b": { "cape": { "width": 5, "height": 5 } } } } })";
    LogCapture log;
    const auto data = SkeletonJson::read(json, skeleton_test::runnerAtlas(), "cape.json");
    ASSERT_TRUE(data);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cape.json"), std::string::npos);
    EXPECT_NE(log.lines[0].find("'cape'"), std::string::npos);
    // The attachment stays in the skin, so the lookup gives an entry; only its drawable flag tells
    // that there is no picture. Code that draws has to test the flag as well as the pointer.
    EXPECT_FALSE(data->defaultSkinPtr()->find(1, "cape")->drawable);
    const auto* head = data->defaultSkinPtr()->find(0, "head");
    EXPECT_TRUE(head->drawable);
    EXPECT_FLOAT_EQ(head->width, 16);  // no size given: the picture's own
}

// The lack of an atlas is reported once for the file, not once for each attachment that goes
// without a picture.
TEST(SkeletonJson, WithoutAnAtlasEveryAttachmentIsEmptyAfterOneLine) {
    LogCapture log;
    const auto data = SkeletonJson::load(skeleton_test::fixturePath("runner.json"), nullptr);
    ASSERT_TRUE(data);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(data->defaultSkinPtr()->find(0, "body")->drawable);
}
