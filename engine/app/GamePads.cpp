/*
 * Turns SDL controller events into calls on the two output callbacks and keeps the table of open
 * pads. The main loop passes events it has no case for to handle(), which sorts them into
 * plugging, unplugging and buttons. Opening a pad needs a successful start(), while unplug and
 * button events are acted on without one.
 */
#include "engine/app/GamePads.h"

#include "engine/core/Log.h"

namespace engine {

bool GamePads::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        logInfo("Game controllers are off: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

bool GamePads::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: added(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: removed(event.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN); return true;
        default: return false;
    }
}

void GamePads::added(int deviceIndex) {
    SDL_GameController* pad = started_ ? SDL_GameControllerOpen(deviceIndex) : nullptr;
    if (!pad) {
        log("A game controller was plugged in but cannot be used: %s", started_ ? SDL_GetError() : "no subsystem");
        return;
    }
    // The added event carries a device index but the removed event an instance id, so the table is
    // keyed by the id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (open_.count(id)) {
        // SDL counts opens of one pad, so this gives back only the second and the stored pointer
        // stays valid.
        SDL_GameControllerClose(pad);  // reported twice (plugged in before the start)
        return;
    }
    open_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    logInfo("Game controller %s plugged in", name ? name : "(unnamed)");
}

void GamePads::removed(SDL_JoystickID id) {
    if (const auto found = open_.find(id); found != open_.end()) {
        SDL_GameControllerClose(found->second);
        open_.erase(found);
    }
    logInfo("A game controller was unplugged");
    // Whatever it was playing waits for the player.
    if (output_.key) {
        // Sent as a pair so that Pause is not left held, even for an id that was not in the table.
        output_.key(KeyCode::Pause, true);
        output_.key(KeyCode::Pause, false);
    }
}

void GamePads::button(Uint8 which, bool pressed) {
    KeyCode key = KeyCode::Unknown;
    switch (which) {
        case SDL_CONTROLLER_BUTTON_A:
            if (output_.tap) output_.tap(pressed);
            return;
        case SDL_CONTROLLER_BUTTON_B: key = KeyCode::Back; break;
        case SDL_CONTROLLER_BUTTON_START: key = KeyCode::Menu; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = KeyCode::Up; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = KeyCode::Down; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = KeyCode::Left; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = KeyCode::Right; break;
        default: return;
    }
    if (output_.key) output_.key(key, pressed);
}

void GamePads::closeAll() {
    // Pads are closed while the subsystem is still up. The emptied table and cleared flag make a
    // second call, such as the destructor's after shutDown(), do nothing.
    for (const auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started_ = false;
}

}  // namespace engine
