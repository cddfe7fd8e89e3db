// libFuzzer target for the atlas and skeleton readers, and for posing and animating
// whatever they accept. The first byte picks what the rest is:
//   0: atlas text;  1: skeleton JSON read against a small built-in atlas;
//   2: atlas text, a zero byte, then skeleton JSON read against that atlas.
// Anything accepted is then posed: every skin put on, a few animations played on a
// few tracks through frames of varied length, bounds taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

constexpr const char* kBuiltInAtlas =
    "page.png\nsize: 64,64\nfilter: Linear,Linear\n"
    "body\n  xy: 0, 0\n  size: 20, 40\n"
    "head\n  rotate: true\n  xy: 20, 0\n  size: 16, 8\n  orig: 20, 10\n  offset: 2, 1\n";

void exercise(const std::shared_ptr<const engine::SkeletonData>& data, std::string_view steps) {
    engine::Skeleton skeleton(data);
    engine::AnimationState state(data);
    int heard = 0;
    state.setEndListener([&](int) { ++heard; });
    state.setEventListener([&](int, const engine::SkeletonEvent& e) { heard += static_cast<int>(e.name.size() > 0); });
    for (const engine::Skin& skin : data->skins) skeleton.setSkin(skin.name);
    int track = 0;
    for (const engine::Animation& animation : data->animations) {
        if (track == 4) break;
        state.setAnimation(track * 37 - 40, animation, track % 2 == 0);
        ++track;
    }
    // Frame lengths from the input's last bytes: zero, tiny, ordinary and huge steps.
    static const float kSteps[] = {0, 1e-4f, 1.0f / 60, 0.5f, 3, 1e7f};
    for (size_t i = 0; i < 8; ++i) {
        const unsigned char pick = i < steps.size() ? static_cast<unsigned char>(steps[steps.size() - 1 - i]) : 2;
        state.update(kSteps[pick % 6], skeleton);
    }
    (void)skeleton.bounds();
    for (int slot : skeleton.drawOrder()) {
        float corners[8];
        (void)skeleton.worldCorners(slot, corners);
    }
    (void)heard;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string_view input(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const int mode = bytes[0] % 3;
    if (mode == 0) {
        (void)engine::Atlas::parse(input, "fuzz.atlas", "", nullptr);
        return 0;
    }
    std::shared_ptr<const engine::Atlas> atlas;
    std::string_view json = input;
    if (mode == 1) {
        atlas = engine::Atlas::parse(kBuiltInAtlas, "built-in.atlas", "", nullptr);
    } else {
        const size_t split = input.find('\0');
        atlas = engine::Atlas::parse(input.substr(0, split), "fuzz.atlas", "", nullptr);
        json = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
    }
    if (const auto data = engine::SkeletonJson::read(json, atlas, "fuzz.json")) exercise(data, json);
    return 0;
}
