#pragma once
// What a scenery is made of, as data: the fixed frame of layer 1, the landmarks and
// clouds on it, the rows of sprites on layers 2 to 8, the spectator stands, and how
// each recycled list moves a sprite that has left the screen on the left.
//
// Symbols: LW, LH the visible screen size (every layer's size); SW, SH the world
// size; i a sprite's index in its row, j its index in its recycled list. rand(a, b)
// is drawn afresh for each sprite; a "coin" is 0 or 1.
#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "game/widgets/TextInk.h"

namespace scenery {

// A length given as a fraction of the screen or the world; with lo < hi it is
// rand(lo, hi) × that.
enum class Of { ScreenHeight, ScreenWidth, WorldHeight };
struct Extent {
    Of of = Of::WorldHeight;
    float lo = 0;
    float hi = 0;
};

// A distance between neighbours: factor × unit × rand(lo, hi).
enum class Unit { OwnWidth, WorldWidth };
struct Spacing {
    float factor = 0;
    Unit unit = Unit::OwnWidth;
    float lo = 1;
    float hi = 1;
};

enum class Flip {
    None,
    FlipCoin,            // picture flipped when the coin is 0, else unflipped
    FlipCoinAfterFirst,  // the same, but the first sprite of a row never flips
    MirrorCoin,          // horizontal scale negated when the coin is 0 (toggles a mirrored one)
};

// Where a row stands: SH × rand(lo, hi) above the world box's bottom edge, on the sky's
// bottom edge (for anchors at the foot), or with its centre half its height above the
// top-ground strip.
enum class Rest { WorldHeight, SkyBottom, OnTopGround };

struct Landmark {
    const char* picture;
    Extent size;  // ScreenWidth sizes by width, the others by height
    engine::Vec2 anchor{0.5f, 0.5f};
    float x = 0;  // × LW
    float y = 0;  // × LH
    int z = 1;
    bool turns = false;  // the gold rush sun turns for ever
};

struct Cloud {
    const char* picture;
    float height;  // × LH
    float x;       // × LW
    float y;       // × LH
};

struct Row {
    int layer = 2;
    int count = 1;
    const char* picture = nullptr;
    const char* pictureOnCoinZero = nullptr;  // a second picture chosen by a coin
    engine::Vec2 anchor{0.5f, 0.5f};
    Extent height;
    float x0 = 0;  // × LW: x = x0 × LW + spacing × i
    Spacing spacing;
    Rest rest = Rest::WorldHeight;
    float yLo = 0, yHi = 0;
    Flip flip = Flip::None;
    int tag = -1;
    bool tinted = false;     // grass colour
    bool smallBush = false;  // carries a small copy of itself at its foot
};

enum class Move {
    PastRightEdge,  // x = LW + spacing (of its own width)
    Shift,          // x += spacing × count (0: the list's size)
    ToWorldPoint,   // x = the layer's x of the world point LW + spacing × (j + indexShift)
    Remove,         // gone for good
};

struct Recycle {
    int layer = 1;
    int tag = -1;  // -1: any sprite of the list
    float k = 0;   // gone once world x + k × width < 0
    Move move = Move::Shift;
    Spacing spacing;
    int count = 0;
    int indexShift = 0;
    Flip flip = Flip::None;
    Extent newHeight;  // lo = hi = 0 keeps the size
};

struct SceneryLook {
    std::array<float, 8> ratios{};
    const char* sky = nullptr;
    const char* ground = nullptr;
    engine::Color3B topGround;  // the strip under the sky
    engine::Color3B trackBed;   // the strip under the track
    engine::Color3B grass;      // tints the grass particles (and the mountain grass)
    // What text over this sky is written in: the HUD's score and coin count and the game
    // over's score panel. Black reads on the day skies; the dusk, night and mountain
    // skies are too dark for it and take white with a dark border.
    TextInk inkOnSky;
    // What text over the ground below the track is written in ("TAP TO START!", the
    // share picture's comment): white, with a border of the ground's own dark shade.
    TextInk inkOnGround{engine::Color3B::WHITE};
    std::vector<Landmark> landmarks;
    std::vector<Cloud> clouds;
    int cloudTag = -1;
    // Layers 2 to 6 are built first, then the stands, then layers 7 and 8.
    std::vector<Row> rows;
    std::array<const char*, 2> stands{};  // none when null
    int tribuneTag = -1;
    bool standsHiddenInTutorial = false;
    std::vector<Recycle> recycling;
};

}  // namespace scenery
