#include "tools/placeholder/PlaceholderPicture.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace pipeline {
namespace {

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

struct Rule {
    const char* folder;  // runtime path starts with this ("" for any)
    const char* word;    // and the file name contains this ("" for any)
    PixelSize size;
};

// First match wins. Sizes follow how the screens place such pictures: skies fill
// the 9:16 box, strips span the width, buttons are round and about 200 px.
constexpr std::array<Rule, 24> kRules{{
    {"themes/", "sky", {960, 1700}},    {"themes/", "ground", {960, 260}},
    {"themes/", "grass", {960, 200}},   {"themes/", "sand", {960, 260}},
    {"themes/", "tribuna", {960, 320}}, {"themes/", "_a.", {960, 420}},
    {"themes/", "_b.", {960, 420}},     {"themes/", "mountain", {960, 520}},
    {"themes/", "hill", {960, 480}},    {"themes/", "sun", {320, 320}},
    {"themes/", "moon", {320, 320}},    {"themes/", "stars", {960, 700}},
    {"themes/", "cloud", {420, 200}},   {"themes/", "", {400, 400}},
    {"shopitems/", "", {220, 220}},     {"main_menu/", "logo", {800, 420}},
    {"", "long_button", {480, 140}},    {"", "button", {220, 220}},
    {"", "bars", {960, 140}},           {"", "line", {960, 60}},
    {"", "field", {720, 300}},          {"", "dialog", {760, 520}},
    {"", "popup", {760, 900}},          {"", "window", {760, 900}},
}};

}  // namespace

PixelSize placeholderSize(const std::string& runtimePath) {
    const std::size_t slash = runtimePath.rfind('/');
    const std::string fileName = slash == std::string::npos ? runtimePath : runtimePath.substr(slash + 1);
    for (const Rule& rule : kRules)
        if (runtimePath.rfind(rule.folder, 0) == 0 && has(fileName, rule.word)) return rule.size;
    if (runtimePath.rfind("track_parts/", 0) == 0) return {160, 160};
    return {128, 128};
}

PngImage drawPlaceholder(int width, int height) {
    constexpr Rgba magenta{255, 0, 255, 255}, black{0, 0, 0, 255}, white{255, 255, 255, 255};
    PngImage image(width, height);
    const int cell = std::max(2, std::min(width, height) / 8);
    const int line = std::max(1, std::min(width, height) / 32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool border = x < line || y < line || x >= width - line || y >= height - line;
            // Distance from each diagonal, measured along x so thin pictures keep the cross.
            const int alongDown = x - static_cast<int>(static_cast<long long>(y) * width / height);
            const int alongUp = x - static_cast<int>(static_cast<long long>(height - 1 - y) * width / height);
            const bool cross = std::abs(alongDown) < line || std::abs(alongUp) < line;
            const bool checker = ((x / cell) + (y / cell)) % 2 == 0;
            image.set(x, y, border || cross ? white : (checker ? magenta : black));
        }
    }
    return image;
}

}  // namespace pipeline
