/*
 * Builds a fixed list of loading steps and works through it, either in slices bounded by time or
 * in one go. Both ways advance the same cursor, `next_`, so loading begun with `runFor` can be
 * ended with `finish`. Picture steps only queue a load, so a pair of counters, queued and loaded,
 * tells how many are still on their way. The wait before skeleton data, the completion test and
 * the progress value all rest on that pair.
 */
#include "game/app/Preloader.h"

#include <chrono>
#include <initializer_list>
#include <iterator>

#include "engine/render/TextureCache.h"
#include "game/core/Progress.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/AttemptSetup.h"
#include "game/sound/SoundDirector.h"
#include "game/themes/Theme.h"

namespace {
// Used three times: as the last steps, as the list of skeleton pictures to queue, and by its size
// in `progress`. A name added here therefore reaches all three.
constexpr const char* kSkeletons[] = {"spine/player/olimpic_char", "spine/hardle/hardle", "spine/javelin/javelin",
                                      "spine/confeti/confeti",     "spine/bag/bag",       "spine/gift/gift"};
}  // namespace

Preloader::Preloader() {
    // Joins folder, name and extension, so "track_parts/" and "boost1" give
    // "track_parts/boost1.png". An empty folder suits names that carry their own.
    const auto pictures = [this](const char* folder, std::initializer_list<const char*> names) {
        for (const char* name : names) steps_.push_back({Kind::Picture, std::string(folder) + name + ".png"});
    };
    for (gSound sound : SoundDirector::preloadedSounds()) {
        steps_.push_back({Kind::Sound, "sound " + std::to_string(sound), sound});
    }
    pictures("track_parts/", {"bonus_flag",
                              "boost1",
                              "boost2",
                              "boost3",
                              "coin_shadow",
                              "dashed_line",
                              "hurdles_flag",
                              "javelin_throw_flag",
                              "javelin_throw_marks",
                              "jump_mark_01",
                              "jump_mark_02",
                              "jump_mark_03",
                              "long_jump_flag",
                              "long_jump_marks",
                              "sand01",
                              "sand02",
                              "sand03",
                              "sand04",
                              "small_coin",
                              "small_flag_base",
                              "small_flag",
                              "trak_part_flag_running",
                              "arrows_build_up",
                              "mark_on_sand",
                              "sand_dust"});
    pictures("main_menu/", {"leaderboards", "logo", "music_on", "music_off", "rate", "replay", "share", "facebook",
                            "Twitter_button"});
    pictures("",
             {"gif/high_score_field", "gif/photo_frame", "buttons/watch_video_button", "newitems/get_new_items_button",
              "newitems/get_new_items_icon", "buttons/button_video_coins_empty", "buttons/icon_video_coins2"});
    pictures("checkpoints/", {"big_play_button", "checkpoint_active", "checkpoint_black_border",
                              "checkpoint_orange_border", "rounded_line_beginning", "runner_icon"});
    pictures("gift/", {"active_gift_button", "gift_icon", "inactive_gift_button", "vdeo_gift_icon"});
    // Read once, here: completing the tutorial later does not change the list of this preloader.
    if (!Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED)) {
        pictures("tutorial/", {"repeat_button_with_text", "tutorial_complete", "got_it_button_with_text"});
    }
    auto space = SpaceDirector::getInstance();
    // Ordinary picture steps, so these two are queued under `finish` as well, which does not queue
    // the other skeletons' pictures.
    steps_.push_back({Kind::Picture, space->getSpinePngFilePath("spine/javelin/javelin-")});
    steps_.push_back({Kind::Picture, space->getSpinePngFilePath("spine/hardle/hardle-")});
    // Skeletons must stay last: `runFor` queues their pictures on meeting the first one, and by
    // then every other picture has been queued and is waited for too.
    for (const char* skeleton : kSkeletons) steps_.push_back({Kind::Skeleton, skeleton});
}

void Preloader::run(const Step& step) {
    switch (step.kind) {
        case Kind::Sound: SoundDirector::getInstance()->preloadSound(static_cast<gSound>(step.sound)); break;
        case Kind::Picture:
            // Counted before the request, so the loaded count can't run ahead of the queued one
            // even if the completion comes at once.
            ++picturesQueued_;
            // The completion holds its own share of the counter, not `this`, and ignores the
            // texture, so a null one counts as well.
            engine::TextureCache::getInstance().addImageAsync(
                step.name, [loaded = picturesLoaded_](engine::Texture*) { ++*loaded; });
            break;
        case Kind::Skeleton: SpaceDirector::getInstance()->preload_spine_json_data(step.name); break;
    }
}

bool Preloader::mustWait(const Step& step) const {
    return step.kind == Kind::Skeleton && *picturesLoaded_ < picturesQueued_;
}

namespace {
// The scenery the first game scene will most likely show: the tutorial's until it is
// done, else the last attempt's, which the gameplay keeps four times in five.
THEME_TYPE likelyFirstScenery() {
    if (!Progress::getInstance().flag(Progress::Flag::TUTORIAL_COMPLETED)) return THEME_RIO_DE_JANEIRO;
    const int lastTheme = Progress::getInstance().lastTheme();
    return static_cast<THEME_TYPE>(attempt_setup::nextTheme(lastTheme, false, 100));
}
}  // namespace

void Preloader::warmFirstScenery() {
    // The flag makes this cheap to call from every `runFor` and from `finish`. Prefetched scenery
    // is not added to `picturesQueued_`, so neither the bar nor the skeletons wait for it.
    if (sceneryWarmed_) return;
    sceneryWarmed_ = true;
    engine::TextureCache::getInstance().prefetch(Theme::picturesOf(likelyFirstScenery()));
}

void Preloader::runFor(double seconds) {
    using Clock = std::chrono::steady_clock;
    // Taken before the warming and queueing below, so their time is charged to the budget too.
    const auto start = Clock::now();
    warmFirstScenery();
    if (!allStepsRun() && steps_[next_].kind == Kind::Skeleton && !skeletonPicturesQueued_) {
        // Just before the first skeleton: its pictures join the queue it waits for.
        auto space = SpaceDirector::getInstance();
        for (const char* skeleton : kSkeletons) {
            // The javelin's and the hurdle's pictures were already queued as steps; they are
            // counted again here, matched by a second completion each.
            ++picturesQueued_;
            engine::TextureCache::getInstance().addImageAsync(
                space->getSpinePngFilePath(std::string(skeleton) + "-"),
                [loaded = picturesLoaded_](engine::Texture*) { ++*loaded; });
        }
        skeletonPicturesQueued_ = true;
    }
    do {
        // The end test comes first because `steps_[next_]` does not exist once all steps have run.
        // A waiting skeleton ends the call without running a step, and a later call tries again;
        // otherwise even a budget of zero runs one step.
        if (allStepsRun() || mustWait(steps_[next_])) return;
        run(steps_[next_++]);
    } while (std::chrono::duration<double>(Clock::now() - start).count() < seconds);
}

// Skips the `mustWait` test, so skeleton data loads even with pictures pending. Those may still be
// loading on return, and `isComplete` then stays false until they are in.
void Preloader::finish() {
    warmFirstScenery();
    while (!allStepsRun()) run(steps_[next_++]);
}

bool Preloader::isComplete() const { return allStepsRun() && *picturesLoaded_ >= picturesQueued_; }

float Preloader::progress() const {
    // A picture counts once it has loaded, every other step once it has run; the
    // skeletons' own pictures count as done once queued, or when nothing needs them.
    const int extra = static_cast<int>(std::size(kSkeletons));
    const int total = static_cast<int>(steps_.size()) + extra;
    // With 60 steps the total is 66. After 20 steps with 5 pictures pending, done is 20 + 0 - 5 =
    // 15, about 0.23. Queueing the skeletons' pictures adds 6 to both `extra` and the pending
    // count, so the bar does not jump; it grows as they load.
    const int done = static_cast<int>(next_) + (skeletonPicturesQueued_ || allStepsRun() ? extra : 0) -
                     (picturesQueued_ - *picturesLoaded_);
    return static_cast<float>(done) / static_cast<float>(total);
}

std::vector<std::string> Preloader::stepNames() const {
    std::vector<std::string> names;
    for (const Step& step : steps_) names.push_back(step.name);
    return names;
}
