// Linked into the game's executable in sanitizer builds only (see CMakeLists.txt).
// SDL connects to D-Bus (for the screen saver and the sound server) and libdbus keeps
// a read buffer for the life of the process: not ours to free, so the leak checker is
// told not to blame the game for it. It reads this list when the process starts.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
