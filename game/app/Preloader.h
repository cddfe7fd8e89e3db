#pragma once
// What the game loads before its first scene, in order: the sounds, the pictures
// of the track, the menus, the offers, the checkpoints and the gifts (and the
// tutorial's while it is not completed), the skeleton pictures of the javelin and
// the hurdle, then the skeleton data the game later takes from the cache.
//
// Pictures are queued with the texture cache's asynchronous load, whose completion
// does nothing for the game; sounds and skeletons load on the main thread. The work
// can be spread over frames (`runFor` a time budget, at least one step a frame) so
// no frame of the splash stalls, or done all at once (`finish`). Each step runs once.
//
// The first frames also start decoding the pictures of the scenery the first game
// scene will most likely show, side by side on the texture cache's workers, so that
// building the scene finds them ready instead of decoding them in its one frame.
//
// Spread over frames, the skeletons' own pictures (the athlete's sheet is the
// largest picture of the game) are queued too, and the skeleton data waits until
// the pictures queued before it are loaded: it then finds its pictures in the cache
// instead of decoding them on the main thread.
#include <memory>
#include <string>
#include <vector>

class Preloader {
public:
    Preloader();

    // Runs steps in order until `seconds` have been spent (at least one step).
    void runFor(double seconds);
    // Runs every step not run yet.
    void finish();

    bool allStepsRun() const { return next_ == steps_.size(); }
    // Every step run and every queued picture loaded (or found missing).
    bool isComplete() const;
    // 0 before anything, 1 when complete.
    float progress() const;

    // The names of the steps in order: "sound N" for each sound id, then picture and
    // skeleton names.
    std::vector<std::string> stepNames() const;

private:
    enum class Kind { Sound, Picture, Skeleton };
    struct Step {
        Kind kind;
        std::string name;
        int sound = 0;
    };
    void run(const Step& step);
    // Starts decoding the likely first scenery's pictures (once).
    void warmFirstScenery();
    // A skeleton waits while queued pictures are still loading.
    bool mustWait(const Step& step) const;

    std::vector<Step> steps_;
    size_t next_ = 0;
    int picturesQueued_ = 0;
    bool skeletonPicturesQueued_ = false;
    bool sceneryWarmed_ = false;
    // Shared with the completions, which may come after this preloader is gone.
    std::shared_ptr<int> picturesLoaded_ = std::make_shared<int>(0);
};
