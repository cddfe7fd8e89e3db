"""The athlete's animations, as key poses (channels: see motion.py).

Lengths are at time scale 1; the game plays the athlete at 1.2 to 3.2, so a
0.8 s run cycle lasts 0.67 s at the start speed. Every animation keys every
bone, so one played on a higher track (the hurdle jump over the run) takes
the whole pose. Transitions into the run end on the run's first pose.
"""
import math

from motion import Move, blend, with_, _channel_at

RUN = 0.8   # one run cycle: two strides

# One leg through a stride, from foot strike: (phase, thigh, knee).
RUN_LEG = [(0.00, 30, 12), (0.12, 12, 30), (0.30, -22, 22), (0.42, -28, 70),
           (0.55, -5, 115), (0.70, 45, 95), (0.82, 62, 50), (0.92, 48, 18),
           (1.00, 30, 12)]


def leg_at(phase):
    phase %= 1.0
    times = [k[0] for k in RUN_LEG]
    thigh = _channel_at(times, [k[1] for k in RUN_LEG], phase, "smooth", True, 1.0)
    knee = _channel_at(times, [k[2] for k in RUN_LEG], phase, "smooth", True, 1.0)
    return thigh, knee


def arm_at(phase, amp=55.0):
    """Arm swing against the other side's leg: forward when that thigh is up."""
    c = math.cos(2 * math.pi * (phase - 0.82))
    # the elbow opens as the arm swings forward, so the fist passes below the chin
    return 12 + amp * c, 84 - 16 * c


def run_pose(phase, lean=10.0, stride=1.0, arms=55.0, lift=4.0):
    thR, knR = leg_at(phase)
    thL, knL = leg_at(phase + 0.5)
    armL, foreL = arm_at(phase, arms)
    armR, foreR = arm_at(phase + 0.5, arms)
    bounce = lift + lift * math.cos(4 * math.pi * (phase - 0.4))
    tilt = lean + 2 * math.cos(4 * math.pi * phase)
    return {"y": bounce, "lean": tilt, "nod": -0.6 * tilt,
            "thighR": thR * stride, "kneeR": knR, "thighL": thL * stride, "kneeL": knL,
            "armR": armR, "foreR": foreR, "armL": armL, "foreL": foreL}


RUN_START = run_pose(0.0)


def run_keys(t0, cycles, length=RUN, count=12, phase0=0.0, **kw):
    """Keys of running from t0 for a number of cycles."""
    n = int(round(count * cycles))
    return [(t0 + length * cycles * i / n, run_pose(phase0 + cycles * i / n, **kw))
            for i in range(n + 1)]


STAND = {"armR": -3, "armL": 4, "foreR": 12, "foreL": 14}


def blinks(keys, at, base):
    """Adds a quick blink at each time (eyes shut for a moment)."""
    out = list(keys)
    for t in at:
        out += [(t - 0.06, with_(base, blink=1.0)), (t, with_(base, blink=0.1)),
                (t + 0.06, with_(base, blink=1.0))]
    return sorted(out, key=lambda k: k[0])


def breathing(length, depth=1.5, base=STAND, blink_at=()):
    keys = []
    for i in range(5):
        t = length * i / 4
        s = math.sin(2 * math.pi * i / 4)
        keys.append((t, with_(base, lean=base.get("lean", 0) - depth * s,
                              y=base.get("y", 0) + 1.2 * s, nod=base.get("nod", 0) + 1.5 * s,
                              armL=base.get("armL", 0) + 2 * s, armR=base.get("armR", 0) - 2 * s)))
    return keys


# --- standing idles -------------------------------------------------------------

def idle_default():
    return Move(breathing(2.0), loop=True, ground="feet")


def idle_look_around():
    look_up = with_(STAND, nod=-14, lean=-2)
    look_down = with_(STAND, nod=16, lean=3)
    keys = [(0.0, STAND), (0.5, look_up), (1.0, look_up), (1.4, look_down),
            (1.9, look_down), (2.4, STAND)]
    return Move(keys, mode="ease", loop=True, ground="feet")


def idle_stretch():
    up = with_(STAND, armR=165, foreR=10, armL=170, foreL=10, lean=-8, nod=-10, y=3)
    keys = [(0.0, STAND), (0.6, up), (1.2, with_(up, lean=-12, armL=178, armR=172)),
            (1.8, STAND), (2.4, STAND)]
    return Move(keys, mode="ease", loop=True, ground="feet")


def idle_shake_legs():
    near = with_(STAND, thighL=30, kneeL=40)
    far = with_(STAND, thighR=30, kneeR=40)
    keys = [(0.0, STAND), (0.3, near), (0.45, with_(near, kneeL=20)), (0.6, near),
            (0.75, with_(near, kneeL=20)), (1.0, STAND), (1.3, far),
            (1.45, with_(far, kneeR=20)), (1.6, far), (1.75, with_(far, kneeR=20)),
            (2.0, STAND), (2.2, STAND)]
    return Move(keys, mode="smooth", loop=True, ground="feet")


def idle_bounce():
    keys = []
    for i in range(7):
        t = 0.3 * i
        up = i % 2 == 1
        keys.append((t, with_(STAND, y=7 if up else 0, kneeL=0 if up else 14,
                              kneeR=0 if up else 14, thighL=0 if up else 6,
                              thighR=0 if up else 6, armL=8 if up else -6,
                              armR=-8 if up else 6, foreL=20, foreR=20)))
    return Move(keys, loop=True, ground="feet")


def idle_arm_circles():
    """Windmills the near arm, then the far one."""
    keys = []
    for i in range(9):
        keys.append((0.13 * i, with_(STAND, armL=4 + 45 * i, foreL=10, foreR=10, lean=-2)))
    for i in range(1, 9):
        keys.append((1.04 + 0.13 * i, with_(STAND, armL=364, foreL=10, armR=-3 + 45 * i,
                                            foreR=10, lean=-2)))
    keys.append((2.4, with_(STAND, armL=364, foreL=10, armR=357, foreR=10, lean=-2)))
    return Move(keys, mode="linear", loop=True, ground="feet")


# --- crouched start ------------------------------------------------------------

SET = {"pitch": 0, "lean": 72, "nod": -40, "armR": 74, "armL": 72, "foreR": 0,
       "foreL": 0, "thighL": 95, "kneeL": 115, "thighR": 20, "kneeR": 120}


def low_start_begin():
    kneel = with_(SET, lean=40, nod=-10, armL=40, armR=40, foreL=10, foreR=10)
    keys = [(0.0, STAND), (0.35, with_(blend(STAND, kneel, 0.6), y=0)), (0.65, kneel),
            (0.9, SET)]
    return Move(keys, mode="ease", ground="body")


def low_start_loop():
    keys = [(0.0, SET), (0.8, with_(SET, lean=69, nod=-34, thighR=18)), (1.6, SET)]
    return Move(keys, mode="ease", loop=True, ground="body")


def low_start_go():
    drive = {"lean": 45, "nod": -20, "thighR": 75, "kneeR": 95, "thighL": -15,
             "kneeL": 10, "armL": 70, "foreL": 80, "armR": -50, "foreR": 60, "y": 4}
    keys = [(0.0, SET), (0.12, blend(SET, drive, 0.5)), (0.28, drive),
            (0.5, with_(RUN_START, lean=24))]
    return Move(keys, ground="body")


# --- showing the outfit in the dressing room -----------------------------------------

def shop_body():
    """Chest out, far hand on the hip, near fist pumping in front of the chest."""
    proud = with_(STAND, armR=-30, foreR=95, armL=-25, foreL=20, lean=-9, nod=-8, y=2)
    pump = with_(proud, armL=30, foreL=120)
    low = with_(proud, armL=22, foreL=100, y=0)
    keys = [(0.0, STAND), (0.4, proud), (0.7, pump), (0.9, low), (1.1, pump), (1.3, low),
            (1.5, pump), (2.0, proud), (2.4, STAND)]
    return Move(keys, mode="ease", loop=True, ground="feet")


def shop_body_turn():
    hips = with_(STAND, armL=-35, foreL=95, armR=-35, foreR=95)
    keys = [(0.0, hips), (0.6, with_(hips, lean=-8, nod=-4)), (1.2, with_(hips, lean=6, nod=6)),
            (1.8, with_(hips, lean=-8, nod=-4)), (2.4, hips)]
    return Move(blinks(keys, [1.5], hips), mode="ease", loop=True, ground="feet")


def shop_head():
    think = with_(STAND, armL=40, foreL=132, nod=-4)
    keys = [(0.0, STAND), (0.4, think), (0.8, with_(think, nod=-12)), (1.2, with_(think, nod=4)),
            (1.6, with_(think, nod=-8)), (2.0, STAND), (2.4, STAND)]
    return Move(blinks(keys, [1.0], think), mode="ease", loop=True, ground="feet")


def shop_legs():
    near = with_(STAND, thighL=48, kneeL=12, armL=-20, armR=10, lean=-4)
    far = with_(STAND, thighR=48, kneeR=12, armR=-20, armL=10, lean=-4)
    keys = [(0.0, STAND), (0.35, near), (0.55, with_(near, thighL=40, kneeL=22)), (0.75, near),
            (1.1, STAND), (1.45, far), (1.65, with_(far, thighR=40, kneeR=22)), (1.85, far),
            (2.2, STAND), (2.4, STAND)]
    return Move(keys, mode="ease", loop=True, ground="feet")


def shop_march():
    keys = []
    for i in range(9):
        t = 0.2 * i
        if i % 4 == 1:
            p = with_(STAND, thighL=75, kneeL=90, armR=45, foreR=80, armL=-25, foreL=60)
        elif i % 4 == 3:
            p = with_(STAND, thighR=75, kneeR=90, armL=45, foreL=80, armR=-25, foreR=60)
        else:
            p = with_(STAND, foreL=40, foreR=40)
        keys.append((t, p))
    return Move(keys, loop=True, ground="feet")


# --- running ------------------------------------------------------------------------

def run():
    return Move(run_keys(0.0, 1.0), loop=True, ground="feet")


def start_run():
    keys = [(0.0, STAND), (0.15, with_(run_pose(0.55, lean=16, stride=0.6), y=2))]
    keys += [(0.15 + 0.45 * i / 6, run_pose(0.55 + 0.45 * i / 6, lean=16 - 6 * i / 6))
             for i in range(1, 7)]
    return Move(keys, ground="feet")


def run_shake_hands():
    keys = []
    for t, p in run_keys(0.0, 1.0):
        w = math.sin(2 * math.pi * t / RUN * 2)
        keys.append((t, with_(p, armL=182 + 6 * w, foreL=15 + 15 * w, armR=160 - 8 * w,
                              foreR=25 - 20 * w, lean=p["lean"] - 6, nod=-10)))
    return Move(keys, loop=True, ground="feet")


def run_shake_one_hand():
    keys = []
    for t, p in run_keys(0.0, 1.0):
        w = math.sin(2 * math.pi * t / RUN * 2)
        keys.append((t, with_(p, armL=182 + 6 * w, foreL=15 + 15 * w, nod=-6)))
    return Move(keys, loop=True, ground="feet")


def run_stop():
    keys = run_keys(0.0, 0.5, count=12, lean=4)
    brake = with_(run_pose(0.5, lean=-10, stride=0.6), thighR=25, kneeR=5)
    keys += [(0.55, brake), (0.7, blend(brake, STAND, 0.7)), (0.8, STAND)]
    return Move(keys, ground="feet")


def run_stop_idle():
    tired = with_(STAND, lean=38, nod=-22, thighL=14, kneeL=24, thighR=8, kneeR=18,
                  armL=30, foreL=14, armR=24, foreR=14)
    keys = breathing(2.0, depth=3.0, base=tired)
    keys = [(t, p) for t, p in keys]
    extra = [(0.25, with_(tired, lean=35, y=1)), (0.75, with_(tired, lean=35, y=1)),
             (1.25, with_(tired, lean=35, y=1)), (1.75, with_(tired, lean=35, y=1))]
    return Move(sorted(keys + extra, key=lambda k: k[0]), loop=True, ground="feet")


def dash_end():
    push = with_(run_pose(0.3), lean=24)
    leap = {"lean": 34, "nod": -16, "thighL": 72, "kneeL": 24, "thighR": -42, "kneeR": 40,
            "armR": 105, "foreR": 20, "armL": -60, "foreL": 30, "y": 16}
    keys = [(0.0, run_pose(0.2)), (0.15, push), (0.35, leap), (0.55, with_(leap, y=10, lean=28)),
            (0.68, with_(run_pose(0.85), lean=14)), (0.8, RUN_START)]
    return Move(keys, ground="feet")


def dash_start():
    """One and a half powerful strides, leaning hard, easing into the run."""
    n = 9
    keys = []
    for i in range(n + 1):
        k = i / n
        keys.append((0.6 * k, run_pose(0.25 + 0.75 * k, lean=32 - 22 * k * k, arms=70 - 15 * k,
                                       stride=1.15 - 0.15 * k)))
    return Move(keys, ground="feet")


# --- falling -----------------------------------------------------------------------

PRONE = {"pitch": 90, "lean": 0, "nod": -28, "armR": 150, "foreR": 20, "armL": 160,
         "foreL": 30, "thighR": -10, "kneeR": 30, "thighL": 4, "kneeL": 60, "x": 40}
SUPINE = {"pitch": -88, "lean": 0, "nod": 25, "armR": 24, "foreR": 20, "armL": 12, "foreL": 30,
          "thighR": 12, "kneeR": 40, "thighL": 30, "kneeL": 70, "x": -20}


def fall(keys, stop_at, length, ground="body"):
    """A fall; the game ends the attempt at "stop", so every fall keys it."""
    return Move(keys, ground=ground, events=[(stop_at, "stop")], hold=length - keys[-1][0])


def fall_fast():
    trip = with_(run_pose(0.1), lean=30, thighR=-40, kneeR=60)
    dive = {"pitch": 55, "lean": 10, "nod": -30, "armR": 170, "foreR": 10, "armL": 175,
            "foreL": 10, "thighR": -30, "kneeR": 40, "thighL": -10, "kneeL": 50, "x": 20, "y": 20}
    keys = [(0.0, run_pose(0.0)), (0.12, trip), (0.35, dive), (0.6, with_(PRONE, x=44, y=4)),
            (0.72, with_(PRONE, x=56, nod=-12)), (0.95, with_(PRONE, x=64))]
    return fall(keys, 1.05, 1.2)


def fall_fast_simple():
    keys = [(0.0, run_pose(0.0)), (0.15, with_(run_pose(0.15), pitch=20, lean=20)),
            (0.45, with_(PRONE, pitch=75, x=40, y=6, armL=120, armR=110)),
            (0.6, with_(PRONE, x=60)), (0.7, with_(PRONE, x=66, y=3)), (0.85, with_(PRONE, x=70))]
    return fall(keys, 0.9, 1.0)


def fall_javelin():
    slip = with_(run_pose(0.1), pitch=-15, lean=-20, thighL=70, kneeL=10, armL=60, armR=-30)
    keys = [(0.0, run_pose(0.0)), (0.15, slip),
            (0.45, with_(SUPINE, pitch=-60, y=14, x=-10, armL=130, armR=110)),
            (0.65, SUPINE), (0.75, with_(SUPINE, y=4)), (0.95, with_(SUPINE, thighL=40, kneeL=80))]
    return fall(keys, 1.05, 1.2)


def fall_slow():
    stumble = with_(STAND, lean=30, nod=-10, thighL=40, kneeL=30, armL=70, armR=50, foreL=40)
    knees = {"pitch": 0, "lean": 25, "nod": -10, "thighR": 90, "kneeR": 100, "thighL": 80,
             "kneeL": 95, "armL": 60, "foreL": 20, "armR": 55, "foreR": 20, "x": 20}
    keys = [(0.0, run_pose(0.0, lean=6)), (0.2, stumble), (0.45, knees),
            (0.75, with_(PRONE, x=40, pitch=80)), (0.9, with_(PRONE, x=44))]
    return fall(keys, 0.95, 1.1)


def fall_normal():
    trip = with_(run_pose(0.05), lean=25, thighR=-45, kneeR=70, armL=110, armR=-60)
    flail = {"pitch": 40, "lean": 15, "nod": -20, "armL": 150, "foreL": 40, "armR": 120,
             "foreR": 50, "thighR": -30, "kneeR": 60, "thighL": 10, "kneeL": 40, "x": 20, "y": 16}
    keys = [(0.0, run_pose(0.0)), (0.14, trip), (0.38, flail), (0.6, with_(PRONE, x=55, y=8)),
            (0.7, with_(PRONE, x=62, y=0)), (0.8, with_(PRONE, x=66, y=3)), (0.95, with_(PRONE, x=70))]
    return fall(keys, 1.0, 1.1)


def fall_mid_speed():
    """Trips, rolls forward over the shoulder and ends on the back."""
    tuck = {"lean": 50, "nod": -40, "thighR": 110, "kneeR": 130, "thighL": 120, "kneeL": 130,
            "armR": 90, "foreR": 90, "armL": 90, "foreL": 90}
    keys = [(0.0, run_pose(0.0)), (0.15, with_(run_pose(0.15), lean=30, pitch=20)),
            (0.35, with_(tuck, pitch=90, x=30)), (0.55, with_(tuck, pitch=180, x=60)),
            (0.75, with_(SUPINE, pitch=272, x=80, y=6)), (0.95, with_(SUPINE, pitch=272, x=84))]
    return fall(keys, 1.0, 1.1)


def fall_mid_speed2():
    """Feet slip out forward: a fall on the back."""
    slip = with_(run_pose(0.9), pitch=-25, thighL=75, kneeL=5, thighR=40, kneeR=20,
                 armL=80, armR=70, lean=-10)
    keys = [(0.0, run_pose(0.0)), (0.18, slip), (0.4, with_(SUPINE, pitch=-60, y=20, x=10)),
            (0.6, with_(SUPINE, x=20)), (0.7, with_(SUPINE, x=22, y=5)),
            (0.95, with_(SUPINE, x=24, thighL=45, kneeL=90))]
    return fall(keys, 1.0, 1.1)


# --- getting up after a fall --------------------------------------------------------

SIT = {"pitch": 0, "lean": -8, "nod": 6, "thighR": 70, "kneeR": 75, "thighL": 80, "kneeL": 90,
       "armR": -40, "foreR": 10, "armL": -30, "foreL": 15, "x": 70}


def sit_up():
    fours = {"pitch": 70, "lean": 0, "nod": -40, "thighR": 70, "kneeR": 90, "thighL": 80,
             "kneeL": 95, "armR": 90, "foreR": 0, "armL": 95, "foreL": 0, "x": 60}
    kneel = {"pitch": 10, "lean": 10, "nod": 0, "thighR": 100, "kneeR": 160, "thighL": 110,
             "kneeL": 160, "armR": 20, "foreR": 30, "armL": 25, "foreL": 30, "x": 66}
    keys = [(0.0, with_(PRONE, x=60)), (0.35, fours), (0.65, kneel), (1.0, SIT)]
    return Move(keys, mode="ease", ground="body")


def sit_idle():
    dazed = [(0.0, SIT), (0.5, with_(SIT, nod=-6, lean=-12)), (1.0, with_(SIT, nod=14, lean=-5)),
             (1.5, with_(SIT, nod=-4, lean=-10)), (2.0, SIT)]
    return Move(blinks(dazed, [0.8], SIT), mode="ease", loop=True, ground="body")


SIT_RUB = with_(SIT, armL=190, foreL=40, nod=12)


def fall_fast_sit_up():
    roll = {"pitch": -40, "lean": 30, "nod": 10, "thighR": 90, "kneeR": 120, "thighL": 100,
            "kneeL": 120, "armR": 40, "foreR": 40, "armL": 40, "foreL": 40, "x": 100}
    keys = [(0.0, with_(PRONE, x=64)), (0.3, with_(PRONE, x=64, pitch=60, lean=-20, nod=-50)),
            (0.6, with_(roll, x=60)), (1.0, with_(SIT_RUB, x=56))]
    return Move(keys, mode="ease", ground="body")


def fall_fast_sit_idle():
    rub = with_(SIT_RUB, x=56)
    keys = [(0.0, rub), (0.25, with_(rub, armL=196, foreL=28)), (0.5, rub),
            (0.75, with_(rub, armL=196, foreL=28)), (1.0, rub), (1.5, with_(rub, nod=4, lean=-12)),
            (2.0, rub)]
    return Move(blinks(keys, [1.3], rub), mode="smooth", loop=True, ground="body")


# --- hurdles -------------------------------------------------------------------
# The near leg leads over the bar, the far arm reaches along it; the hip
# rises so that the feet clear the bar.

PLANT = with_(run_pose(0.0), lean=14)


def hurdle_pose(stage, perfect=False):
    lift = 12 if perfect else 0
    if stage == "drive":
        return {"lean": 24, "nod": -14, "thighL": 80, "kneeL": 70, "thighR": -30, "kneeR": 30,
                "armR": 95, "foreR": 15, "armL": -45, "foreL": 70, "y": 34 + lift}
    if stage == "over":
        return {"lean": 40 + (6 if perfect else 0), "nod": -22, "thighL": 92, "kneeL": 4,
                "thighR": 78, "kneeR": 128, "armR": 92, "foreR": 5, "armL": -50, "foreL": 75,
                "y": 72 + lift}
    if stage == "down":
        return {"lean": 30, "nod": -18, "thighL": 60, "kneeL": 6, "thighR": 80, "kneeR": 105,
                "armR": 70, "foreR": 25, "armL": -30, "foreL": 75, "y": 40 + lift}
    raise ValueError(stage)


def hurdle_up(perfect=False):
    keys = [(0.0, PLANT), (0.12, with_(PLANT, thighL=55, kneeL=100, y=2)),
            (0.35, hurdle_pose("drive", perfect))]
    return Move(keys, ground="feet")


def hurdle_fly(perfect=False):
    mid = hurdle_pose("over", perfect)
    if perfect:
        mid = with_(mid, armL=-70, foreL=40)
    keys = [(0.0, hurdle_pose("drive", perfect)), (0.2, mid), (0.4, hurdle_pose("down", perfect))]
    return Move(keys, ground="feet")


def hurdle_land(perfect=False):
    keys = [(0.0, hurdle_pose("down", perfect)), (0.12, with_(run_pose(0.92), lean=20, y=6)),
            (0.25, RUN_START)]
    return Move(keys, ground="feet")


# --- long jump ----------------------------------------------------------------------

SAIL = {"lean": 10, "nod": -8, "thighL": 70, "kneeL": 30, "thighR": 40, "kneeR": 60,
        "armR": 185, "foreR": 10, "armL": 196, "foreL": 10, "y": 30}   # arms up and back
REACH = {"lean": 42, "nod": -10, "thighL": 95, "kneeL": 4, "thighR": 92, "kneeR": 6,
         "armR": 60, "foreR": 10, "armL": 55, "foreL": 10, "y": 12}
SAND = {"pitch": 0, "lean": 46, "nod": -12, "thighL": 88, "kneeL": 10, "thighR": 86, "kneeR": 14,
        "armR": 40, "foreR": 20, "armL": 36, "foreL": 20, "x": 20}


def jump_take_off(both_arms=True):
    drive = {"lean": -4, "nod": -8, "thighL": 95, "kneeL": 90, "thighR": -18, "kneeR": 8,
             "armL": 150 if both_arms else -40, "foreL": 30 if both_arms else 60,
             "armR": 150, "foreR": 30, "y": 14}
    keys = [(0.0, run_pose(0.0, lean=6)), (0.12, with_(run_pose(0.1), lean=0, kneeR=30)),
            (0.3, drive)]
    return Move(keys, ground="feet")


def long_jump_flight_and_run_out():
    """Flight, landing in the sand ("slow_down"), getting up, and running on
    ("speed_up")."""
    up = with_(SIT, lean=20, x=30, armL=60, armR=60)
    stand = with_(STAND, lean=20, x=40, armL=40, armR=-20, foreL=60, foreR=60)
    keys = [(0.0, {"lean": -4, "nod": -8, "thighL": 95, "kneeL": 90, "thighR": -18, "kneeR": 8,
                   "armL": 150, "foreL": 30, "armR": 150, "foreR": 30, "y": 14}),
            (0.4, SAIL), (0.8, with_(SAIL, thighR=80, kneeR=30, armL=120, armR=115)),
            (1.05, REACH), (1.15, with_(SAND, y=0)), (1.3, with_(SAND, lean=52, x=30)),
            (1.55, up), (1.8, stand), (1.95, with_(run_pose(0.55, lean=16), x=40)),
            (2.3, with_(RUN_START, x=0))]
    return Move(keys, ground="body", events=[(1.15, "slow_down"), (1.9, "speed_up")])


def long_jump_land():
    keys = [(0.0, SAIL), (0.35, REACH), (0.5, SAND), (0.8, with_(SIT, x=40, lean=10)),
            (1.3, with_(SIT, x=40))]
    return Move(keys, ground="body")


def long_jump_normal_land():
    squat = with_(STAND, lean=40, thighL=80, kneeL=120, thighR=75, kneeR=115, armL=80, armR=80,
                  nod=-10, x=20)
    keys = [(0.0, SAIL), (0.3, REACH), (0.45, squat), (0.75, with_(squat, lean=30)),
            (1.0, with_(STAND, x=20, armL=150, armR=150, foreL=20, foreR=20))]
    return Move(keys, ground="body")


# --- javelin -------------------------------------------------------------------
# The far (right) hand holds the javelin; "jav" is its direction above the
# horizon.

CARRY = {"armR": 239, "foreR": -47, "jav": 46}


def carry_run(t0, cycles, bob=2.0, count=12):
    keys = []
    for t, p in run_keys(t0, cycles, count=count):
        s = math.sin(2 * math.pi * (t - t0) / RUN * 2)
        keys.append((t, with_(p, armR=CARRY["armR"] + bob * s, foreR=CARRY["foreR"],
                              jav=CARRY["jav"] + bob * s)))
    return keys


def javelin_pickup():
    keys = []
    for t, p in run_keys(0.0, 1.0):
        k = min(1.0, t / 0.55)
        k = 0.5 - 0.5 * math.cos(math.pi * k)
        keys.append((t, with_(p, armR=p["armR"] + (CARRY["armR"] - p["armR"]) * k,
                              foreR=p["foreR"] + (CARRY["foreR"] - p["foreR"]) * k,
                              jav=-6 + (CARRY["jav"] + 6) * k)))
    return Move(keys, ground="feet")


def run_javelin():
    return Move(carry_run(0.0, 1.0), loop=True, ground="feet")


WITHDRAW = {"armR": 262, "foreR": 8, "jav": 20, "lean": -18, "nod": 8}
RELEASE = {"armR": 135, "foreR": 15, "jav": 16, "lean": 10, "nod": -6}


def javelin_throw(stop=True):
    """Withdraws the javelin on the last strides, plants the front foot and
    throws it: the "jevelin_throw" event is the release."""
    start = with_(RUN_START, armR=CARRY["armR"], foreR=CARRY["foreR"], jav=CARRY["jav"])
    crossing = with_(run_pose(0.3, lean=-8), **WITHDRAW)
    plant = {"lean": -24, "nod": 10, "thighL": 38, "kneeL": 4, "thighR": -25, "kneeR": 40,
             "armL": 60, "foreL": 40, "armR": 262, "foreR": 10, "jav": 18}
    # the arm comes over the top, elbow first
    whip = with_(plant, lean=-4, armR=200, foreR=85, jav=17, thighR=-10, kneeR=60, armL=-20)
    release = with_(with_(plant, thighR=10, kneeR=70, armL=-40, foreL=50), **RELEASE)
    if stop:
        follow = {"lean": 42, "nod": -20, "thighL": 28, "kneeL": 18, "thighR": 40, "kneeR": 50,
                  "armR": 50, "foreR": 20, "armL": -50, "foreL": 40, "x": 16, "jav": -40}
        keys = [(0.0, start), (0.2, blend(start, crossing, 0.6)), (0.38, crossing),
                (0.5, plant), (0.56, whip), (0.62, release), (0.8, follow),
                (1.0, with_(STAND, lean=10, x=30, foreR=20, foreL=20))]
        return Move(keys, ground="feet", events=[(0.62, "jevelin_throw")])
    keys = [(0.0, start), (0.16, blend(start, crossing, 0.6)), (0.28, crossing),
            (0.36, with_(plant, thighR=-15)), (0.41, whip), (0.46, release),
            (0.62, with_(run_pose(0.8), lean=24, armR=60, foreR=40)), (0.8, RUN_START)]
    return Move(keys, ground="feet", events=[(0.46, "jevelin_throw")])


# --- the share picture ---------------------------------------------------------

def share_pose():
    """Victory: arms up in a V (the near one behind the head, so the face
    shows), knee up, chin up. The game shows the first pose."""
    cheer = with_(STAND, armL=200, foreL=12, armR=138, foreR=16, thighL=60, kneeL=80,
                  lean=-6, nod=-10, y=6)
    keys = [(0.0, cheer), (0.5, with_(cheer, y=10, armL=206, armR=144)), (1.0, cheer)]
    return Move(keys, loop=True, ground="feet")


MOVES = {
    "00_idle_default": idle_default,
    "00_idle_var1": idle_look_around,
    "00_idle_var2": idle_stretch,
    "00_idle_var3": idle_shake_legs,
    "00_idle_var4": idle_bounce,
    "00_idle_var5": idle_arm_circles,
    "01_low_start_begin": low_start_begin,
    "01_low_start_go": low_start_go,
    "01_low_start_loop": low_start_loop,
    "02_idle_shop_body": shop_body,
    "02_idle_shop_body3": shop_body_turn,
    "02_idle_shop_head2": shop_head,
    "02_idle_shop_legs": shop_legs,
    "02_idle_shop_legs2": shop_march,
    "03_run": run,
    "03_start_run": start_run,
    "03_run_shake_hands": run_shake_hands,
    "03_run_shake_one_hand": run_shake_one_hand,
    "03_run_stop": run_stop,
    "03_run_stop_idle": run_stop_idle,
    "04_dash_end_forward": dash_end,
    "04_dash_start_forward": dash_start,
    "10_fall_fast": fall_fast,
    "05_fall_fast_simple": fall_fast_simple,
    "05_fall_javelin": fall_javelin,
    "05_fall_slow": fall_slow,
    "05_fall_normal": fall_normal,
    "10_fall_mid_speed": fall_mid_speed,
    "10_fall_mid_speed2": fall_mid_speed2,
    "05_sit_up": sit_up,
    "05_sit_idle": sit_idle,
    "10_fall_fast_sit_up": fall_fast_sit_up,
    "10_fall_fast_sit_idle": fall_fast_sit_idle,
    "06_fly_over_hurdle": hurdle_fly,
    "06_perfect_fly_over_hurdle": lambda: hurdle_fly(perfect=True),
    "06_jup_over_hurdle": hurdle_up,
    "06_perfect_jup_over_hurdle": lambda: hurdle_up(perfect=True),
    "06_land_over_hurdle": hurdle_land,
    "06_perfect_land_over_hurdle": lambda: hurdle_land(perfect=True),
    "07_jump_long_land": long_jump_land,
    "07_jump_long_normal_land": long_jump_normal_land,
    "07_jump_long_stop_land": long_jump_flight_and_run_out,
    "07_jup_long": jump_take_off,
    "07_jup_long2": lambda: jump_take_off(both_arms=False),
    "08_javelin_pickup": javelin_pickup,
    "08_run_javelin": run_javelin,
    "08_run_javelin_throw": javelin_throw,
    "08_run_javelin_throw_no_stop": lambda: javelin_throw(stop=False),
    "shot_1": share_pose,
}

def animations():
    """(name -> Spine animation, event names) for the rig."""
    out, events = {}, set()
    for name, make in MOVES.items():
        move = make()
        out[name] = move.spine()
        events.update(n for _, n in move.events)
    return out, sorted(events)


def describe():
    """(name, length, looping, events) for the README."""
    rows = []
    for name, make in MOVES.items():
        move = make()
        rows.append((name, move.length, move.loop, sorted(move.events)))
    return rows
