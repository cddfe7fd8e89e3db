"""The record confetti: paper pieces shot out of one point, tumbling down.

The setup pose is the burst at its widest (so the game's scaling by the
skeleton's height sizes the whole burst); "bum" starts with every piece
gathered at the origin, throws them out to that spread, then lets them flutter
down, spinning and flipping, and fade. Pieces and paths come from a fixed seed.
"""
import math
import random
import sys
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2]))
from props_rig import EASE_IN, EASE_OUT, Rig  # noqa: E402

PIECES = ["confeti/square_red", "confeti/square_yellow", "confeti/square_blue",
          "confeti/strip_green", "confeti/strip_pink", "confeti/strip_orange",
          "confeti/disc_purple", "confeti/star_gold"]
COUNT = 44
SPREAD = (300.0, 230.0)   # half width and height of the burst at its widest
LENGTH = 1.9

random.seed(2016)
rig = Rig(__file__)
bum = rig.animation("bum")
for i in range(COUNT):
    region = PIECES[i % len(PIECES)]
    # mostly upwards and sideways, as out of a party popper held upright
    angle = math.radians(random.uniform(-35.0, 215.0))
    reach = math.sqrt(random.uniform(0.12, 1.0))
    x, y = SPREAD[0] * reach * math.cos(angle), SPREAD[1] * reach * math.sin(angle)
    bone = rig.bone(f"piece{i:02d}", x=x, y=y, rotation=random.uniform(0, 360))
    rig.slot(bone, bone, region)
    rig.region(bone, region)

    out = random.uniform(0.3, 0.45)
    drift = random.uniform(-60.0, 60.0)
    bum.translate(bone, (0.0, -x, -y, EASE_OUT), (out, 0.0, 0.0, EASE_IN),
                  (1.05, drift * 0.5, -random.uniform(50.0, 110.0), EASE_IN),
                  (LENGTH, drift, -random.uniform(230.0, 360.0)))
    bum.spin(bone, 0.0, LENGTH, random.choice((-1, 1)) * random.uniform(240.0, 720.0))
    # flipping over and over: the width shrinks to an edge and comes back
    flip, flutter = random.uniform(0.16, 0.3), [(0.0, 0.3, 0.3, EASE_OUT), (0.2, 1.0, 1.0)]
    t, edge = 0.2 + flip, True
    while t < LENGTH:
        flutter.append((t, 0.2 if edge else 1.0, 1.0))
        t, edge = t + flip, not edge
    bum.scale(bone, *flutter)
    bum.color(bone, (0.0, "ffffffff"), (random.uniform(1.25, 1.5), "ffffffff"), (LENGTH, "ffffff00"))

if __name__ == "__main__":
    rig.write(sys.argv[1])
