#pragma once
// Keys the platform layer reports. Back is the device back key; the desktop
// runner sends it for Escape and Backspace (and a pad's B). Menu pauses or resumes
// (a pad's Start); Pause only pauses (the Pause key, a pad unplugged).
namespace engine {

enum class KeyCode {
    Unknown,
    Back,
    Menu,
    Pause,
    Escape,
    Backspace,
    Space,
    Enter,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

const char* keyCodeName(KeyCode key);

}  // namespace engine
