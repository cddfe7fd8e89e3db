#pragma once
// Services of the device around the game: a native message box, opening a web page
// in the player's browser, and quitting.
//
// Headless (tests, bots) nothing is shown or opened: each request becomes one log
// line, so runs stay unattended. Only http:// and https:// addresses are opened, and
// through SDL's own call, never a shell, so an address cannot run anything.
#include <string>

struct SDL_Window;

namespace engine {

class Platform {
public:
    static void setHeadless(bool headless);
    static bool isHeadless();
    // The window a message box belongs to (null: none).
    static void setWindow(SDL_Window* window);
    static SDL_Window* getWindow();

    // Blocks until the player closes the box, as a phone's alert does.
    static void showMessageBox(const std::string& title, const std::string& text);
    // A box shown before (or without) any window, e.g. when the game cannot start;
    // false, saying nothing, when there is no display to show it on.
    static bool showStartupError(const std::string& title, const std::string& text);
    // True when the address was handed to the browser (headless: accepted and logged).
    static bool openURL(const std::string& url);
    // Shows an existing folder in the desktop's file manager (a file:// address handed
    // to SDL, each byte outside the plain ones escaped); false when it is no folder.
    static bool openFolder(const std::string& path);

    // Asks the main loop to end after the current frame.
    static void requestQuit();
    static bool quitRequested();
    static void clearQuitRequest();
};

// An absolute http or https address with a host and no spaces or control characters.
bool isOpenableWebAddress(const std::string& url);

}  // namespace engine
