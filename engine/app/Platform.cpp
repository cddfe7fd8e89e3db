/*
 * Keeps one process-wide record of the headless flag, the parent window and the quit request, and
 * turns requests to the desktop into SDL calls. The two open calls check their input first and
 * look at the headless flag second, so a headless run refuses the same input as a windowed one and
 * merely logs what it would have opened. The quit request is only a flag here: setting it stops
 * nothing until a caller polls it.
 */
#include "engine/app/Platform.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>

namespace engine {
namespace {

struct PlatformState {
    bool headless = false;
    bool quit = false;
    // Borrowed: nothing here creates or destroys the window, so whoever does must also keep this
    // pointer current.
    SDL_Window* window = nullptr;
};

PlatformState& state() {
    static PlatformState instance;
    return instance;
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

// Log lines stay single lines whatever the text holds.
std::string oneLine(std::string text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = ' ';
    }
    return text;
}

constexpr size_t kLongestAddress = 2048;

}  // namespace

bool isOpenableWebAddress(const std::string& url) {
    size_t hostStart = 0;
    if (startsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (startsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (url.size() > kLongestAddress) return false;
    // Bytes from 0x80 up pass, so UTF-8 in an address is accepted, while a space, tab or line
    // break refuses it.
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string host =
        url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    return !host.empty();
}

void Platform::setHeadless(bool headless) { state().headless = headless; }

bool Platform::isHeadless() { return state().headless; }

void Platform::setWindow(SDL_Window* window) { state().window = window; }

SDL_Window* Platform::getWindow() { return state().window; }

void Platform::showMessageBox(const std::string& title, const std::string& text) {
    if (state().headless) {
        logInfo("Message box \"%s\": %s", oneLine(title).c_str(), oneLine(text).c_str());
        return;
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), state().window) != 0) {
        log("Message box \"%s\" (not shown: %s): %s", oneLine(title).c_str(), SDL_GetError(), oneLine(text).c_str());
    }
}

bool Platform::showStartupError(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

bool Platform::openFolder(const std::string& path) {
    // With an error code passed in, a failing lookup counts as no folder instead of throwing.
    std::error_code error;
    if (path.empty() || path.front() != '/' || !std::filesystem::is_directory(path, error)) {
        log("Platform: refused to open the folder \"%s\": it is no folder", oneLine(path).c_str());
        return false;
    }
    if (state().headless) {
        logInfo("Platform: would open the folder %s", path.c_str());
        return true;
    }
    std::string url = "file://";
    constexpr const char* kHex = "0123456789ABCDEF";
    // Taken as unsigned so that bytes from 0x80 up index kHex within 0 to 15; a space (0x20)
    // becomes "%20". The slashes stay as they are, to keep separating the folders.
    for (const unsigned char c : path) {
        const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("Platform: cannot open the folder %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

bool Platform::openURL(const std::string& url) {
    if (!isOpenableWebAddress(url)) {
        log("Platform: refused to open \"%s\": only http and https addresses are opened", oneLine(url).c_str());
        return false;
    }
    if (state().headless) {
        logInfo("Platform: would open %s", url.c_str());
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        log("Platform: cannot open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void Platform::requestQuit() { state().quit = true; }

bool Platform::quitRequested() { return state().quit; }

// The request stays set until this is called, so a second run in the same process needs it cleared
// first.
void Platform::clearQuitRequest() { state().quit = false; }

}  // namespace engine
