#pragma once
// Game controllers, through SDL's game controller interface. A pad plugged in is
// opened (also those plugged in before the start), one unplugged is closed, and their
// buttons become the keys and the tap the game already knows:
//   A        the tap: the focused button's Space while the game claims it, else a
//            finger on the frame centre while held (as Space)
//   B        the back key
//   d-pad    the arrow keys, which move the keyboard focus
//   Start    Menu, which pauses and resumes
// A pad unplugged sends Pause: the attempt it was playing waits for the player.
// Button events are taken from any pad, also one SDL did not open (tests push them).
#include <SDL.h>

#include <functional>
#include <map>

#include "engine/core/KeyCode.h"

namespace engine {

class GamePads {
public:
    struct Output {
        std::function<void(KeyCode key, bool pressed)> key;
        std::function<void(bool pressed)> tap;
    };

    explicit GamePads(Output output) : output_(std::move(output)) {}
    ~GamePads() { closeAll(); }
    GamePads(const GamePads&) = delete;
    GamePads& operator=(const GamePads&) = delete;

    // Starts SDL's game controller subsystem (SDL then reports the pads plugged in);
    // false, said in one line, when it cannot: the game plays without pads.
    bool start();
    // Whether `event` was a pad's; it has been handled then.
    bool handle(const SDL_Event& event);
    // Before SDL quits.
    void closeAll();
    std::size_t openCount() const { return open_.size(); }

private:
    void added(int deviceIndex);
    void removed(SDL_JoystickID id);
    void button(Uint8 button, bool pressed);

    Output output_;
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
};

}  // namespace engine
