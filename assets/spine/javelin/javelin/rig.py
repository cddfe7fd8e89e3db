"""The javelin: a shaft that stands stuck in the ground and quivers when it lands.

It lies along x with its point to the right, centred on the origin (the game
sets it at the centre of a node the size of its bounds, turns the node so the
point goes into the ground, and scales it by its length). The shaft turns about
the point, which is the part held by the ground.
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from props_rig import EASE_IN_OUT, EASE_OUT, Rig  # noqa: E402

HALF_LENGTH = 200.0

rig = Rig(__file__)
rig.bone("point", x=HALF_LENGTH)
rig.bone("shaft", "point", length=2 * HALF_LENGTH, rotation=180.0)
rig.slot("javelin", "shaft", "javelin/javelin")
rig.region("javelin", "javelin/javelin", x=HALF_LENGTH, rotation=180.0)


def quiver(animation, swings, period, squash):
    """The shaft swings about the point with a dying amplitude, after a short
    shortening of the shaft at the moment it strikes."""
    keys = [(0.0, 0.0, EASE_OUT)]
    for i, amplitude in enumerate(swings):
        keys.append((period * (i + 0.5), amplitude * (-1) ** i, EASE_IN_OUT))
    keys.append((period * (len(swings) + 0.5), 0.0))
    animation.rotate("shaft", *keys)
    animation.scale("shaft", (0.0, 1.0, 1.0, EASE_OUT), (0.03, squash, 1.0, EASE_OUT),
                    (0.14, 1.0, 1.0))


# "in_the_ground": standing where the athlete will pick it up, swaying a little.
rig.animation("in_the_ground").rotate(
    "shaft", (0.0, 0.0, EASE_IN_OUT), (0.5, 2.0, EASE_IN_OUT), (1.0, -1.5, EASE_IN_OUT),
    (1.5, 1.0, EASE_IN_OUT), (1.9, -0.4, EASE_IN_OUT), (2.2, 0.0))

# "ground_hit": the landing of a normal throw: it strikes and quivers.
quiver(rig.animation("ground_hit"), [6.0, 4.5, 3.2, 2.0, 1.1, 0.5], 0.12, 0.95)

# "ground_hit1": the landing of a long throw (over 80 m): a harder strike, a longer quiver.
quiver(rig.animation("ground_hit1"), [10.0, 8.0, 6.0, 4.2, 2.8, 1.6, 0.8], 0.12, 0.9)

if __name__ == "__main__":
    rig.write(sys.argv[1])
