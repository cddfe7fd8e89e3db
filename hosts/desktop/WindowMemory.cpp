/*
 * Keeps the window's fullscreen flag and windowed size in a small JSON file. The constructor reads
 * and parses the file once into state_; applyTo() then puts that state into the main loop's
 * configuration and installs a callback that folds later window changes back into state_. save()
 * writes out whatever state_ holds at that moment.
 */
#include "hosts/desktop/WindowMemory.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FileUtils.h"

namespace desktop {
namespace {
constexpr const char* kFileName = "windowSettings.json";
constexpr size_t kFileLimit = 4096;
// A window smaller than this, or larger, is no size a player left it at.
constexpr int kSmallest = 100;
constexpr int kLargest = 16384;
}  // namespace

std::optional<WindowState> parseWindowState(const std::string& text, std::string& problem) {
    rapidjson::Document json;
    json.Parse(text.c_str(), text.size());
    if (json.HasParseError() || !json.IsObject()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    WindowState state;
    if (json.HasMember("fullscreen") && json["fullscreen"].IsBool()) state.fullscreen = json["fullscreen"].GetBool();
    // Width and height count only as a pair of integers; with one missing or of another type the
    // size stays 0x0, which means unknown.
    if (json.HasMember("width") && json["width"].IsInt() && json.HasMember("height") && json["height"].IsInt()) {
        const int width = json["width"].GetInt(), height = json["height"].GetInt();
        if (width >= kSmallest && width <= kLargest && height >= kSmallest && height <= kLargest) {
            state.width = width;
            state.height = height;
        } else {
            // A size such as 50x900 is reported but not fatal: the state is still returned, with
            // its fullscreen flag and a size of 0x0.
            problem = "a window size of " + std::to_string(width) + "x" + std::to_string(height);
        }
    }
    return state;
}

std::string windowStateText(const WindowState& state) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    writer.StartObject();
    writer.Key("fullscreen");
    writer.Bool(state.fullscreen);
    if (state.width > 0 && state.height > 0) {
        writer.Key("width");
        writer.Int(state.width);
        writer.Key("height");
        writer.Int(state.height);
    }
    writer.EndObject();
    return out.GetString();
}

WindowMemory::WindowMemory(const std::string& dataFolder)
    : path_((std::filesystem::path(dataFolder) / kFileName).string()) {
    const engine::FileRead read = engine::FileUtils::readWholeFile(path_, kFileLimit);
    // No file is the normal case on a first launch, so nothing is logged and state_ stays empty.
    if (read.outcome == engine::FileRead::Outcome::Missing) return;
    std::string problem = read.outcome == engine::FileRead::Outcome::Read ? "" : "unreadable " + read.problem;
    if (read.outcome == engine::FileRead::Outcome::Read) state_ = parseWindowState(read.bytes, problem);
    if (!problem.empty()) engine::log("%s: %s; the window opens as without it", path_.c_str(), problem.c_str());
}

void WindowMemory::applyTo(engine::MainLoopConfig& config) {
    if (state_) {
        // The OR lets a fullscreen request already in config win over a remembered windowed state.
        config.fullscreen = config.fullscreen || state_->fullscreen;
        if (state_->width > 0) config.windowSize = engine::Size(state_->width, state_->height);
    }
    // The callback captures this, so the WindowMemory must stay alive and in place for as long as
    // the callback can be called.
    config.onWindowChanged = [this](bool fullscreen, int width, int height) {
        const bool switched = !state_ || state_->fullscreen != fullscreen;
        WindowState now = state_.value_or(WindowState{});
        now.fullscreen = fullscreen;
        // The size reported in fullscreen is ignored, so the last windowed size survives a switch.
        if (!fullscreen && width > 0 && height > 0) {
            now.width = width;
            now.height = height;
        }
        state_ = now;
        // A mere resize stays in memory until the next switch or an outside call to save().
        if (switched) save();
    };
}

void WindowMemory::save() const {
    if (!state_) return;
    const std::string text = windowStateText(*state_);
    if (!engine::writeFileAtomically(path_, text.data(), text.size())) {
        engine::log("%s could not be written; the window's state is not kept", path_.c_str());
    }
}

}  // namespace desktop
