/*
 * Turns a freshly built gameplay layer into something a test can script frame by frame and
 * question afterwards. SetUp pins the seed and detaches the canvas; build() then creates the layer
 * and hooks up the recorders, and the other layer helpers rely on the pointer it leaves behind.
 * Positions are converted into the world box's coordinates, so athlete, marks and edges compare
 * directly. Results are read back from the recorded HUD lines and the audio call log.
 */
#include "tests/gameplay/GameplayLayerFixture.h"

#include <algorithm>
#include <cmath>

#include "game/athlete/AthleteAnimations.h"
#include "game/athlete/Player.h"
#include "game/core/Game.h"
#include "game/core/SpaceDirector.h"
#include "game/gameplay/AttemptSetup.h"
#include "game/shop/ShopManager.h"
#include "game/sound/SoundDirector.h"
#include "game/track/Track.h"

namespace gameplay_testing {

// Searching backwards from position 0 can match only at the very start, so this is a prefix test.
// The 7 cut off is the length of "status " with its space: "status PERFECT!" yields "PERFECT!".
std::vector<std::string> RecordingHud::statuses() const {
    std::vector<std::string> texts;
    for (const std::string& call : calls) {
        if (call.rfind("status ", 0) == 0) texts.push_back(call.substr(7));
    }
    return texts;
}

bool RecordingHud::called(const std::string& line) const {
    return std::find(calls.begin(), calls.end(), line) != calls.end();
}

void GameplayLayerFixture::SetUp() {
    GameFixture::SetUp();
    if (!haveAssets()) GTEST_SKIP() << "no built assets";
    attempt_setup::setSeedSource([] { return 12345u; });
    // Logic tests skip drawing; screenshot tests turn it back on.
    director->setCanvas(nullptr);
    auto space = SpaceDirector::getInstance();
    for (const char* skeleton : {"spine/player/olimpic_char", "spine/hardle/hardle", "spine/javelin/javelin"}) {
        space->preload_spine_json_data(skeleton);
    }
}

void GameplayLayerFixture::drawFrames() { director->setCanvas(renderer.get()); }

void GameplayLayerFixture::TearDown() {
    attempt_setup::setSeedSource({});
    GameFixture::TearDown();
}

GameplayLayer* GameplayLayerFixture::build() {
    layer = GameplayLayer::create();
    EXPECT_NE(layer, nullptr);
    if (!layer) return nullptr;
    // The recorders are attached once create() has returned, so HUD calls made during creation are
    // not in the record.
    layer->hud_delegate = &hud;
    layer->gameplay_delegate = &sceneDelegate;
    scene->addChild(layer);
    return layer;
}

// The score is swapped only while addTrack() runs, so the new track is planned for `score` and the
// attempt then carries on with the score it had. Tracks leave the scene before the list is
// cleared, because the list supplies the pointers.
void GameplayLayerFixture::layOnly(TRACK_BY_SPORT_DISCIPLINE discipline, int score, int n) {
    for (Track* track : layer->tracks) track->removeFromParent();
    layer->tracks.clear();
    const int kept = layer->score;
    layer->score = score;
    layer->addTrack(discipline, n);
    layer->score = kept;
}

void GameplayLayerFixture::startRunning(float startSpeeds) {
    layer->start();
    // A rate of 1 makes the speed jump instead of easing: 2 start speeds at a start speed of 270
    // gives 540 on the next frame.
    if (startSpeeds > 0) layer->change_world_speed_to(startSpeeds * layer->get_speed_start(), 1.0f);
    layer->player->setAnimationByType(athlete_anim::kRun, true);
    stepFrames(1);
}

// A node's position is expressed in its parent's space, so the parent does the conversion and the
// node must have one.
float GameplayLayerFixture::worldX(const engine::Node* node) const {
    return layer->world->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition())).x;
}

float GameplayLayerFixture::originWorldX(const engine::Node* node) const {
    return layer->world->convertToNodeSpace(node->convertToWorldSpace(engine::Vec2::ZERO)).x;
}

float GameplayLayerFixture::athleteX() const { return layer->player->getPositionX(); }

void GameplayLayerFixture::putAthleteAt(float x) { layer->player->setPositionX(x); }

std::vector<TrackPartElement*> GameplayLayerFixture::elementsOf(trackpart_element kind) const {
    std::vector<TrackPartElement*> found;
    for (const Track* track : layer->tracks) {
        for (const auto& part : track->getParts()) {
            for (const auto& element : part->getElements()) {
                if (element->getKind() == kind) found.push_back(element.get());
            }
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [this](const TrackPartElement* a, const TrackPartElement* b) { return worldX(a) < worldX(b); });
    return found;
}

TrackPart* GameplayLayerFixture::partOf(int id) const {
    for (const Track* track : layer->tracks) {
        for (const auto& part : track->getParts()) {
            if (part->getTrackpart_id() == id) return part.get();
        }
    }
    return nullptr;
}

namespace {
// The slant the tilt adds across the track's height, which the track leaves out.
float slantOf(const engine::Node* element, const Track* track) {
    // A vertical scale of 0 falls back to a ratio of 1 and avoids dividing by zero. With a 45
    // degree skew and equal scales, the slant equals the track's height.
    const float scale = element->getScaleY() != 0 ? element->getScaleX() / element->getScaleY() : 1.0f;
    return std::tan(element->getSkewX() * 3.14159265f / 180.0f) * scale * track->getBoundingBox().size.height;
}
const Track* trackOf(const engine::Node* node) {
    for (const engine::Node* up = node; up; up = up->getParent()) {
        if (auto* track = dynamic_cast<const Track*>(up)) return track;
    }
    return nullptr;
}
}  // namespace

// The element must sit below a Track, whose height slantOf() reads. A box 60 wide with a slant of
// 20, placed at 100, runs from 80 to 120.
float GameplayLayerFixture::leftEdge(const TrackPartElement* element) const {
    const float width = element->getBoundingBox().size.width - slantOf(element, trackOf(element));
    return worldX(element) - 0.5f * width;
}

float GameplayLayerFixture::rightEdge(const TrackPartElement* element) const {
    const float width = element->getBoundingBox().size.width - slantOf(element, trackOf(element));
    return worldX(element) + 0.5f * width;
}

void GameplayLayerFixture::press() { touchDown(270, 480); }
void GameplayLayerFixture::lift() { touchUp(270, 480); }

// The condition is checked after each step, so at least one frame runs even if it already held.
// Success is therefore 1 or more, which is why callers test for a result above 0.
int GameplayLayerFixture::stepUntil(const std::function<bool()>& done, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        stepFrames(1);
        if (done()) return frame;
    }
    return -1;
}

std::vector<std::string> GameplayLayerFixture::soundsPlayed() const {
    std::vector<std::string> names;
    for (const auto& call : audio->calls()) {
        if (call.what != "playEffect") continue;
        const std::string& path = call.name;
        const auto slash = path.find_last_of('/');
        const auto dot = path.find_last_of('.');
        // For "a/b/tap.ogg" the slash is at 3 and the dot at 7, leaving 3 characters from 4:
        // "tap". Without a slash, npos + 1 wraps to 0 and the name starts at the beginning.
        names.push_back(path.substr(slash + 1, dot - slash - 1));
    }
    return names;
}

}  // namespace gameplay_testing
