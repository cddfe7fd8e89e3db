#pragma once
// Keeps what libraries print straight to the process's standard error out of it while
// alive (the sound system's lines about missing cards, the display libraries' about
// missing servers): the engine says what went wrong in its own words instead. Only for
// short calls on the main thread while no other thread writes; the engine's own log
// lines written meanwhile are lost too, so say them after.
namespace engine {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the real standard error, put back at the end
};

}  // namespace engine
