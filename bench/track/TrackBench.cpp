// Figure "track": the track work of one gameplay frame over two laid hurdles tracks —
// showing and hiding parts, the part and the element under the athlete, the end check —
// against a bare loop making the same decisions over the same rectangles, taken once
// from the laid tracks into plain structs.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "bench/figure.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/core/SpaceDirector.h"
#include "game/track/TrackList.h"

using namespace engine;

namespace {

constexpr int kFrameWide = 540;
constexpr int kFrameHigh = 960;
constexpr float kWorldWidth = 540;
// About 126.6 units; the factor 1.77 comes back in the tracks' height on the screen in
// measureTrack.
constexpr float kTrackHeight = 540 * 1.77f * 0.1325f;
// Frames for one way of the sweep; there and back takes twice as many.
constexpr int kFramesPerSweep = 240;

// The kinds an athlete can meet, as the track's own lookup counts them.
bool isMetKind(int kind) {
    // The list has to match what the track answers to: a kind missing here shows up as a
    // disagreement in measureTrack as soon as the athlete meets it.
    switch (kind) {
        case 3:
        case 4:
        case 6:
        case 7:
        case 8:
        case 9:
        case 11:
        case 12:
        case 16:
        case 17:
        case 19:
        case 20:
        case 21:
        case 24:
        case 25:
        case 27:
        case 30: return true;
        default: return false;
    }
}

// How far a skewed shape leans sideways over the track's height: at 45 degrees it is the full
// height, without skew it is 0.
float slantOf(const Node* node, float trackHeight) {
    return static_cast<float>(std::tan(node->getSkewX() * std::numbers::pi / 180)) * trackHeight;
}

// Carries two widths because the two tests differ: showing and hiding uses the whole bounding box,
// while the hit test uses the box less its slant.
struct PlainRect {
    float x, y;           // centre, in the track's space
    float width, height;  // the box, less the slant for the hit test
    float boxWidth;
    int kind;
    // An element with Node::INVALID_TAG is left out of showing and hiding in bareFrame.
    int tag;
    bool visible;
};

struct PlainTrack {
    float x;  // origin in the world
    float y;
    std::vector<PlainRect> parts;
    std::vector<PlainRect> elements;
    float lastPartLeft;
};

// Copies the parts and elements the track has at this moment. The copy does not follow later
// deletions, so it has to be taken once the track has dropped what lies behind. The y origin is
// lowered by half the height, which makes it the track's lower edge.
PlainTrack flatten(const Track* track) {
    PlainTrack plain{track->getPositionX(), track->getPositionY() - 0.5f * track->getContentSize().height, {}, {}, 0};
    const float trackHeight = track->getBoundingBox().size.height;
    for (const auto& part : track->getParts()) {
        const Rect box = part->getBoundingBox();
        plain.parts.push_back({part->getPositionX(), part->getPositionY(),
                               box.size.width - slantOf(part.get(), trackHeight), box.size.height, box.size.width,
                               part->getTrackpart_id(), part->getTag(), true});
        for (const auto& element : part->getElements()) {
            // An element's position is relative to its parent, so it goes through world space into
            // the track's space, where it can be compared with the same x and y as the parts.
            const Vec2 at = element->getParent()->convertToWorldSpace(element->getPosition());
            const Vec2 local = track->convertToNodeSpace(at);
            const Rect elementBox = element->getBoundingBox();
            plain.elements.push_back({local.x, local.y, elementBox.size.width - slantOf(element.get(), trackHeight),
                                      elementBox.size.height, elementBox.size.width, element->getKind(),
                                      element->getTag(), true});
        }
        // Overwritten for each part, so the last one's left edge remains; with no parts it stays
        // 0.
        plain.lastPartLeft = part->getPositionX() - 0.5f * part->getContentSize().width;
    }
    return plain;
}

// Compares doubled distances with the full size, edges included: a width of 100 around x = 300
// holds 250 to 350.
bool holds(const PlainRect& r, float x, float y) {
    return 2 * std::fabs(x - r.x) <= r.width && 2 * std::fabs(y - r.y) <= r.height;
}

// x is the centre, so half the width would be the exact edge and the other tenth is a margin. With
// width 100 on a screen of 540, centres from -60 to 600 are shown.
bool shown(float x, float width, float screen) { return x >= -0.6f * width && x <= screen + 0.6f * width; }

// One frame of the same decisions over the plain rectangles.
int bareFrame(std::vector<PlainTrack>& tracks, float worldX, Vec2 athlete, float cameraX, float screen) {
    // Adds up part index, met kind and end check of both tracks, as trackFrame does, so that the
    // two sums can be compared. The visible flags are work to be timed and do not enter the sum.
    int answers = 0;
    for (PlainTrack& track : tracks) {
        const float originX = worldX + track.x;
        for (PlainRect& part : track.parts) part.visible = shown(originX + part.x, part.boxWidth, screen);
        for (PlainRect& element : track.elements) {
            if (element.tag != Node::INVALID_TAG)
                element.visible = shown(originX + element.x, element.boxWidth, screen);
        }
        // Moves the athlete into the track's space once, so the rectangles need no conversion in
        // the loops.
        const float x = athlete.x - track.x;
        const float y = athlete.y - track.y;
        // The first part that holds the athlete wins, even where two overlap. Standing on part 0
        // and standing on none both add 0.
        for (std::size_t i = 0; i < track.parts.size(); ++i) {
            if (holds(track.parts[i], x, y)) {
                answers += static_cast<int>(i);
                break;
            }
        }
        const PlainRect* met = nullptr;
        for (const PlainRect& element : track.elements) {
            // The highest kind wins, and among equals the first one found: with kinds 6 and 11
            // under the athlete the answer is 11.
            if (!isMetKind(element.kind) || (met && element.kind <= met->kind)) continue;
            // An element whose right edge already lies behind the athlete is passed over before
            // the hit test.
            if (x > element.x + 0.5f * element.boxWidth) continue;
            if (holds(element, x, y)) met = &element;
        }
        answers += met ? met->kind : 0;
        // The comparison counts as 1 once the camera is past the left edge of the last part,
        // otherwise as 0.
        answers += cameraX - track.x > track.lastPartLeft;
    }
    return answers;
}

// The world sweeps back and forth over half a screen: parts cross the right margin
// both ways, the athlete runs over marks, strips and hurdles, and nothing more is deleted.
float worldXAt(int frame, float start) {
    // Folds the frame into a triangle wave, so any frame number from 0 up is valid. Phase is 0 at
    // frame 0, 0.5 at 120, 1 at 240 and 0.5 again at 360; from a start of -2700 the world reaches
    // -2430 at frame 240 and turns back.
    const int t = frame % (2 * kFramesPerSweep);
    const float phase = static_cast<float>(t < kFramesPerSweep ? t : 2 * kFramesPerSweep - t) / kFramesPerSweep;
    return start + 0.5f * kWorldWidth * phase;
}

bench::FigureResult measureTrack() {
    Director::resetForTests();
    SpaceDirector::resetForTests();
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(kFrameWide, kFrameHigh);
    Director* director = Director::getInstance();
    director->setFrameSize(Size{kFrameWide, kFrameHigh});
    director->setDesignResolutionSize(kFrameWide, kFrameHigh, ResolutionPolicy::ShowAll);
    auto space = SpaceDirector::getInstance();
    FileUtils::getInstance().setResourceRoot(HALVERN_RES_DIR);
    FileUtils::getInstance().setSearchPaths(space->getResourceSearchPaths());
    director->setContentScaleFactor(space->getContentScaleFactor());

    // Held by a RefPtr because the scene is not run by the director here and the autorelease pool
    // is drained while it is still needed.
    RefPtr<Scene> scene = Scene::create();
    Node* world = Node::create();
    scene->addChild(world);
    std::vector<Track*> tracks;
    for (int i = 0; i < 2; ++i) {
        Track* track = TrackList::get_track(DISCIPLINE_HURDLES, 0, {kWorldWidth, kTrackHeight}, i == 0 ? -1 : 0);
        float x = 0;
        if (i > 0)
            x = tracks[0]->getPositionX() + tracks[0]->getContentSize().width +
                0.5f * track->get_trackpart(0)->getContentSize().width;
        track->setPosition(x, 0.45f * kWorldWidth * 1.77f);
        world->addChild(track);
        tracks.push_back(track);
    }
    Node* athlete = Node::create();
    world->addChild(athlete);
    Node* camera = Node::create();
    world->addChild(camera);

    // Start with the first track's generic parts in view; what lies behind goes at once.
    const float start = -5 * kWorldWidth;
    world->setPositionX(start);
    for (Track* track : tracks) track->regulate_visibility();
    // Lets go of what the visibility pass has released before the tracks are copied and timed.
    AutoreleasePool::getInstance().drain();

    const float screen = director->getVisibleSize().width;
    auto placeAthlete = [&](int frame) {
        const float worldX = worldXAt(frame, start);
        world->setPositionX(worldX);
        // Subtracting worldX cancels the world's movement: the athlete stays at 108 on the screen
        // and the camera at 216, while the track slides beneath them. At frame 0 the athlete's x
        // in the world is 108 + 2700 = 2808.
        athlete->setPosition(0.2f * kWorldWidth - worldX, tracks[0]->getPositionY());
        camera->setPosition(0.4f * kWorldWidth - worldX, tracks[0]->getPositionY());
        return worldX;
    };

    // The real side of the comparison. Both sides call placeAthlete first, so the cost of moving
    // the nodes is in both times.
    auto trackFrame = [&](int frame) {
        placeAthlete(frame);
        int answers = 0;
        for (Track* track : tracks) {
            track->regulate_visibility();
            const TrackPart* part = track->interact_trackpart_with_player(athlete);
            // Counted from the track's first part, which makes it the same number as the list
            // position used in bareFrame.
            answers += part ? part->getIndex() - track->get_trackpart(0)->getIndex() : 0;
            const TrackPartElement* met = track->interact_trackpart_element_with_player(athlete);
            answers += met ? met->getKind() : 0;
            answers += track->is_close_to_end(camera);
        }
        return answers;
    };
    std::vector<PlainTrack> plain;
    // Only now, after the first visibility pass, do the tracks hold the parts they keep for the
    // whole sweep.
    for (Track* track : tracks) plain.push_back(flatten(track));
    auto bareTrackFrame = [&](int frame) {
        const float worldX = placeAthlete(frame);
        return bareFrame(plain, worldX, athlete->getPosition(), camera->getPositionX(), screen);
    };
    // Both sides must come to the same answers over a whole sweep, or the figure means nothing.
    int disagreements = 0;
    // 480 frames cover the full way there and back. Each side places the athlete for the frame
    // itself, so it does not matter which of the two is evaluated first. A disagreement is
    // printed, but the figure is still measured.
    for (int frame = 0; frame < 2 * kFramesPerSweep; ++frame)
        disagreements += trackFrame(frame) != bareTrackFrame(frame);
    if (disagreements > 0) std::printf("track: the bare loop disagrees with the track in %d frames\n", disagreements);

    int frame = 0;
    long answers = 0;
    const double ours = bench::microsecondsPerCall([&] { answers += trackFrame(frame++); }, 2000);
    // Back to frame 0, so that the bare loop goes through the same positions as the tracks did.
    frame = 0;
    const double reference = bench::microsecondsPerCall([&] { answers += bareTrackFrame(frame++); }, 2000);
    if (answers == 42) std::printf("%ld\n", answers);  // keeps the answers alive

    // Drops this function's hold on the scene before the singletons, the pool and the textures are
    // cleared, all while the renderer still exists. The raw pointers to tracks, athlete and camera
    // must not be used from here on.
    scene = nullptr;
    Director::resetForTests();
    SpaceDirector::resetForTests();
    AutoreleasePool::getInstance().drain();
    TextureCache::getInstance().removeAllTextures();
    return {ours, reference, "us/frame"};
}

const bool registered = bench::registerFigure("track", 3, measureTrack);

}  // namespace
