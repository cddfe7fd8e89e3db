/*
 * Gives each key a fixed text that matches its enumerator's name.
 */
#include "engine/core/KeyCode.h"

namespace engine {

// The result points to a string literal, so it stays valid for the whole run and callers must not
// free it.
const char* keyCodeName(KeyCode key) {
    // With no default case, a compiler's switch warning can point out an enumerator added without
    // a name.
    switch (key) {
        case KeyCode::Unknown: return "Unknown";
        case KeyCode::Back: return "Back";
        case KeyCode::Menu: return "Menu";
        case KeyCode::Pause: return "Pause";
        case KeyCode::Escape: return "Escape";
        case KeyCode::Backspace: return "Backspace";
        case KeyCode::Space: return "Space";
        case KeyCode::Enter: return "Enter";
        case KeyCode::Tab: return "Tab";
        case KeyCode::Left: return "Left";
        case KeyCode::Right: return "Right";
        case KeyCode::Up: return "Up";
        case KeyCode::Down: return "Down";
        case KeyCode::F1: return "F1";
        case KeyCode::F2: return "F2";
        case KeyCode::F3: return "F3";
        case KeyCode::F4: return "F4";
        case KeyCode::F5: return "F5";
        case KeyCode::F6: return "F6";
        case KeyCode::F7: return "F7";
        case KeyCode::F8: return "F8";
        case KeyCode::F9: return "F9";
        case KeyCode::F10: return "F10";
        case KeyCode::F11: return "F11";
        case KeyCode::F12: return "F12";
    }
    // Reached only by a value outside the enumerators, such as a cast from 99.
    return "Unknown";
}

}  // namespace engine
