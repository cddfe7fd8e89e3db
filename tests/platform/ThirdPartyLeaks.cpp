// Leaks the leak checker should not blame on us. SDL connects to D-Bus when a display
// is present (as under Xvfb), and libdbus keeps a read buffer for the life of the
// process. LeakSanitizer reads this list when it starts; other builds ignore it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
