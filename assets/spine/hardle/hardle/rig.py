"""The track hurdle: two uprights across the lane joined by a striped top board.

Drawn in the track's own slant (the far upright stands up and to the right of
the near one, as the painted lane runs), about half as tall as the athlete.
Both uprights tip over about their feet; the board rides on their tops and is
sheared so that its face turns with them while it keeps its run across the lane.
The skeleton is centred on its origin: the game sets it at the centre of a node
the size of its bounds.
"""
import math
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from props_rig import EASE_IN, EASE_OUT, EASE_IN_OUT, Rig  # noqa: E402

LANE = (118.0, 252.0)   # from the near foot to the far foot: across the lane, in the track's slant
BOARD_HEIGHT = 143.0    # centre of the board's face above the feet
HELD = 600.0            # a knocked-over hurdle stays down (a finished track returns to the setup pose)

rig = Rig(__file__)
rig.bone("frame")
rig.bone("far_post", "frame", x=LANE[0], y=LANE[1])
rig.bone("near_post", "frame")
rig.bone("bar", "frame", x=LANE[0] / 2, y=BOARD_HEIGHT + LANE[1] / 2)

for side in ("far", "near"):
    rig.slot(f"{side}_foot", f"{side}_post", "hardle/foot")
    rig.region(f"{side}_foot", "hardle/foot", x=-32, y=4)
    rig.slot(f"{side}_post", f"{side}_post", "hardle/post")
    rig.region(f"{side}_post", "hardle/post", y=85)
rig.slot("bar", "bar", "hardle/bar")
rig.region("bar", "hardle/bar")
rig.centre_on_origin("frame")


def tilt(animation, keys):
    """Keys of (time, degrees tipped forward, curve): uprights turn about their feet,
    the board moves with their tops and its face turns by the same angle."""
    dx, dy = LANE
    post, move, shear, stretch = [], [], [], []
    for time, degrees, curve in keys:
        s, c = math.sin(math.radians(degrees)), math.cos(math.radians(degrees))
        post.append((time, -degrees, curve))
        move.append((time, BOARD_HEIGHT * s, BOARD_HEIGHT * (c - 1), curve))
        # the board's x axis goes where the lane run stays put while its upright turns
        ax, ay = (dx - dy * s) / dx, (dy - dy * c) / dx
        shear.append((time, math.degrees(math.atan2(ay, ax)), -degrees, curve))
        stretch.append((time, math.hypot(ax, ay), 1.0, curve))
    for bone in ("near_post", "far_post"):
        animation.rotate(bone, *post)
    animation.translate("bar", *move)
    animation.shear("bar", *shear)
    animation.scale("bar", *stretch)


def fine_keys(points, step=8.0):
    """Splits each move into keys a few degrees apart, so the straight-line
    blend between keys follows the turn of the board closely."""
    out = [points[0]]
    for (t0, a0, curve), (t1, a1, _) in zip(points, points[1:]):
        parts = max(1, int(abs(a1 - a0) // step))
        for i in range(1, parts + 1):
            p = i / parts
            # ease the split keys by hand: gravity on the way down, slowing on the way up
            q = p * p if curve is EASE_IN else 1 - (1 - p) ** 2 if curve is EASE_OUT else p
            out.append((t0 + (t1 - t0) * p, a0 + (a1 - a0) * q, None))
    return out


# "fall": the runner hits it, it tips forward, slams down, bounces once and stays down.
tilt(rig.animation("fall"), fine_keys([
    (0.0, 0.0, None), (0.06, 7.0, EASE_IN), (0.40, 88.0, EASE_OUT), (0.48, 77.0, EASE_IN),
    (0.56, 87.0, EASE_OUT), (0.62, 85.0, None), (HELD, 85.0, None)]))

# "not_perfect": a trailing foot brushes the board; the hurdle rocks and settles.
tilt(rig.animation("not_perfect"), [
    (0.0, 0.0, EASE_OUT), (0.08, 11.0, EASE_IN_OUT), (0.24, -5.0, EASE_IN_OUT),
    (0.38, 3.0, EASE_IN_OUT), (0.5, -1.0, EASE_IN_OUT), (0.6, 0.0, None)])

if __name__ == "__main__":
    rig.write(sys.argv[1])
