// A picture of each discipline's track, laid out and scrolled through one screen at a
// time: the band around the track of every screen, stacked top to bottom into one
// strip, saved beside the other test screenshots for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/render/Image.h"
#include "game/track/TrackList.h"
#include "tests/track/TrackScene.h"

namespace track_tests {
namespace {

constexpr engine::Color4B kGround{178, 72, 56, 255};  // a red running track under the parts
constexpr engine::Color4B kDivider{40, 40, 40, 255};

class TrackPictures : public TrackScene, public ::testing::WithParamInterface<TRACK_BY_SPORT_DISCIPLINE> {};

std::string nameOf(TRACK_BY_SPORT_DISCIPLINE discipline) {
    switch (discipline) {
        case DISCIPLINE_TUTORIAL: return "tutorial";
        case DISCIPLINE_JAVELIN_FIELD: return "javelin-field";
        case DISCIPLINE_GOLD_RUSH: return "gold-rush";
        case DISCIPLINE_RUNNING: return "running";
        case DISCIPLINE_HURDLES: return "hurdles";
        case DISCIPLINE_JAVELIN: return "javelin";
        case DISCIPLINE_LONG_JUMP: return "long-jump";
        default: return "other";
    }
}

bool looksLikeStripe(engine::Color4B pixel) { return pixel.r > 240 && pixel.g > 240 && pixel.b > 240; }

TEST_P(TrackPictures, ScrollsThroughTheWholeTrack) {
    director->setClearColor(kGround);
    const float lineY = 0.45f * kWorldWidth * 1.77f;  // the running line of the world box
    Track* track = TrackList::get_track(GetParam(), 0, {kWorldWidth, kTrackHeight},
                                        GetParam() == DISCIPLINE_JAVELIN_FIELD ? 1 : 0);
    scene->addChild(track);
    const float firstHalf = 0.5f * track->get_trackpart(0)->getContentSize().width;
    const int screens = static_cast<int>(std::ceil((track->getContentSize().width + firstHalf) / kWorldWidth));

    // The band from a little below the track to above the flags, in rows of the frame.
    const int top = frameHeight - static_cast<int>(lineY + 1.9f * kTrackHeight);
    const int bottom = frameHeight - static_cast<int>(lineY - 0.7f * kTrackHeight);
    const int band = bottom - top;
    engine::Image strip(frameWidth, screens * (band + 2), kDivider);
    int stripePixels = 0;
    for (int k = 0; k < screens; ++k) {
        track->setPosition(firstHalf - static_cast<float>(k) * kWorldWidth, lineY);
        stepFrames(1);
        const engine::Image shot = frame();
        for (int y = 0; y < band; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                const engine::Color4B pixel = shot.getPixel(x, top + y);
                strip.setPixel(x, k * (band + 2) + y, pixel);
                stripePixels += looksLikeStripe(pixel);
            }
        }
    }
    const std::string folder = std::string(HALVERN_RES_DIR) + "/../test-screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(strip.savePng(folder + "/track-" + nameOf(GetParam()) + ".png"));
    EXPECT_GT(stripePixels, frameWidth * screens);  // the lane stripes show all along
}

INSTANTIATE_TEST_SUITE_P(TrackOfEachDiscipline, TrackPictures,
                         ::testing::Values(DISCIPLINE_TUTORIAL, DISCIPLINE_JAVELIN_FIELD, DISCIPLINE_GOLD_RUSH,
                                           DISCIPLINE_RUNNING, DISCIPLINE_HURDLES, DISCIPLINE_JAVELIN,
                                           DISCIPLINE_LONG_JUMP),
                         [](const auto& info) {
                             std::string name = nameOf(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace track_tests
