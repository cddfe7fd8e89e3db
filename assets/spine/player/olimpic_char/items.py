"""What the game asks of the athlete skeleton: the wearable items' slot
settings, the skins, the animation names and the events.

The rig, the outfit generator and the checker all read these tables, so a
name is written once. Attachment names are data of the game and are kept
exactly as the game uses them, odd spellings and side mix-ups included.
"""

OFF = "assets/off"  # the empty attachment that hides a slot
SAME = "="          # the slot's own name: the bare body part

HEAD_SLOTS = ["head_ac", "eye_R", "eye_L", "N_head"]
TORSO_SLOTS = ["body", "hand_R", "palm_R", "hand_L", "palm_L", "N_body",
               "N_hand_R", "N_palm_R", "N_hand_L", "N_palm_L", "cosmo_body_bot"]
LEGS_SLOTS = ["bot", "bot_acc", "leg_R", "foot_R", "leg_L", "foot_L",
              "N_leg_R", "N_foot_R", "N_leg_L", "N_foot_L"]

BARE_SLOTS = ["N_head", "N_body", "N_hand_R", "N_palm_R", "N_hand_L",
              "N_palm_L", "N_leg_R", "N_foot_R", "N_leg_L", "N_foot_L"]

JAVELIN_SLOT = "assets/javelin2"
JAVELIN_ON = "assets/javelin_on"
JAVELIN_OFF = "assets/javelin_off"

SKINS = ["normal", "black", "green", "grey", "sceleton", "tomator", "twiter"]

_ = OFF
E = SAME
NE = "assets/nude/eye_R"
NL = "assets/nude/eye_L"
RE = "assets/robot/eye_R"
RL = "assets/robot/eye_L"

# item: (skin, head_ac, eye_R, eye_L, N_head)
HEAD = {
    1000: ("normal", "assets/standart/ac", NE, NL, E),
    1001: ("normal", "assets/cosmo/ac", _, _, _),
    1002: ("normal", "assets/armor/ac", NE, NL, E),
    1003: ("normal", "assets/batsman/ac", "assets/batsman/eye_R", "assets/batsman/eye_L", E),
    1004: ("black", "assets/black_man_sweatband/ac", NE, NL, E),
    1005: ("black", "assets/black_woman_glasses/ac", NE, NL, E),
    1006: ("black", "assets/afro_women/ac", NE, NL, _),
    1007: ("green", "assets/froggy/ac", _, _, _),
    1008: ("normal", "assets/green_cap_man/ac", NE, NL, E),
    1009: ("normal", "assets/kung-fu/ac", NE, NL, _),
    1010: ("normal", "assets/moustache_man/ac", NE, NL, E),
    1011: ("normal", "assets/nacked/ac", NE, NL, E),
    1012: ("normal", "assets/pink_girl/ac", NE, NL, E),
    1013: ("black", "assets/afro/ac", _, _, E),
    1014: ("grey", "assets/robot/ac", RE, RL, _),
    1015: ("sceleton", _, _, _, E),
    1016: ("grey", "assets/robot_glasses/ac", RE, RL, _),
    1017: ("grey", "assets/robot_grean_hat/ac", RE, RL, _),
    1018: ("grey", "assets/robot_pink/ac", RE, RL, _),
    1019: ("grey", "assets/robot_raper_hat/ac", RE, RL, _),
    1020: ("sceleton", "assets/skeleton_armor/ac", _, _, _),
    1021: ("sceleton", "assets/skeleton_batsman/ac", _, _, _),
    1022: ("sceleton", "assets/skeleton_brown_hat/ac", _, _, _),
    1023: ("sceleton", "assets/skeleton_laurel/ac", _, _, _),
    1024: ("sceleton", "assets/skeleton_sunglasses/ac", _, _, _),
    1025: ("tomator", "assets/tomator/ac", NE, NL, _),
    1026: ("twiter", "assets/twiter/ac", _, _, _),
}

# P/ cells: the item's prefix, a slash and the slot name.
_KF = "assets/kung-fu"
_MM = "assets/moustache_man"


def _std_torso(body):
    return (body, _, _, _, _, E, E, E, E, E, _)


def _sleeved(prefix):
    return (prefix + "/body", prefix + "/hand_R", prefix + "/palm_R",
            prefix + "/hand_L", prefix + "/palm_L", E, _, E, _, E, _)


# item: values in TORSO_SLOTS order
TORSO = {
    2000: _std_torso("assets/standart/body"),
    2001: ("assets/cosmo/body", "assets/cosmo/hand_R", "assets/cosmo/hand_R",
           "assets/cosmo/hand_L", "assets/cosmo/palm_L", E, _, _, _, _,
           "assets/cosmo/body_bot"),
    2002: _std_torso("assets/armor/body"),
    2003: _std_torso("assets/batsman/body"),
    2004: _std_torso("assets/black_man_sweatband/body"),
    2005: _std_torso("assets/black_woman_glasses/body"),
    2006: _std_torso("assets/afro_women/body"),
    2007: _std_torso("assets/froggy/body"),
    2008: ("assets/green_cap_man/body", "assets/green_cap_man/hand_R",
           "assets/green_cap_man/palm_L", "assets/green_cap_man/hand_L",
           "assets/green_cap_man/palm_R", E, _, E, _, E, _),
    2009: _sleeved(_KF),
    2010: _sleeved(_MM),
    2011: _std_torso("assets/nacked/body"),
    2012: _std_torso("assets/pink_girl/body"),
    2013: _std_torso("assets/afro/body"),
    2014: _std_torso("assets/robot/body"),
}


def _legs(prefix, foot_prefix=None, bare=(E, E, E, E)):
    fp = foot_prefix or prefix
    return (prefix + "/bot", _, prefix + "/leg_R", fp + "/foot_R",
            prefix + "/leg_L", fp + "/foot_L") + tuple(bare)


_COVERED = (_, _, _, _)

# item: values in LEGS_SLOTS order
LEGS = {
    3000: _legs("assets/standart"),
    3001: _legs("assets/cosmo", bare=_COVERED),
    3002: _legs("assets/armor"),
    3003: _legs("assets/batsman"),
    3004: _legs("assets/black_man_sweatband"),
    3005: _legs("assets/black_woman_glasses"),
    3006: _legs("assets/afro_women"),
    3007: ("assets/froggy/bot", _, "assets/froggy/leg_R", _,
           "assets/froggy/leg_L", _, E, E, E, E),
    3008: _legs("assets/green_cap_man", bare=_COVERED),
    3009: _legs(_KF, bare=(_, E, _, E)),
    3010: _legs(_MM, bare=_COVERED),
    3011: (_, "assets/nacked/bot", _, "assets/standart/foot_R", _,
           "assets/standart/foot_L", E, E, E, E),
    3012: _legs("assets/pink_girl"),
    3013: _legs("assets/afro", foot_prefix="assets/standart"),
    3014: _legs("assets/robot", foot_prefix="assets/batsman"),
}

# Picture names of the shop items (the dressing room's icons).
PICTURE_STEMS = {
    0: "standart", 1: "cosmo", 2: "armor", 3: "batsman",
    4: "black_man_sweatband", 5: "black_woman_glasses",
    6: "black_woman_spiky_hair", 7: "froggy", 8: "green_cap_man",
    9: "kung_fu", 10: "moustache_man", 11: "naked", 12: "pink_girl",
    13: "rapper", 14: "robot", 15: "skeleton", 16: "robot_glasses",
    17: "robot_green_hat", 18: "robot_pink_girl", 19: "robot_rapper_hat",
    20: "skeleton_armor", 21: "skeleton_batsman", 22: "skeleton_brown_hat",
    23: "skeleton_laurel", 24: "skeleton_sunglasses",
    25: "quillon_facebook", 26: "quillon_twitter",
}


def picture_name(item):
    """Shop picture of an item: shopitems/<folder>/<name> (without .png)."""
    stem = PICTURE_STEMS[item % 1000]
    if item >= 3000:
        return "shopitems/pants/legs_" + stem
    if item >= 2000:
        return "shopitems/shirt/torso_" + stem
    return "shopitems/head/head_" + stem


def slot_settings(item):
    """slot -> attachment for one item, as the game applies it."""
    if item in HEAD:
        skin, *values = HEAD[item]
        slots = HEAD_SLOTS
    elif item in TORSO:
        skin, values, slots = "normal", TORSO[item], TORSO_SLOTS
    elif item in LEGS:
        skin, values, slots = "normal", LEGS[item], LEGS_SLOTS
    else:
        return "normal", {}
    return skin, {s: (s if v == SAME else v) for s, v in zip(slots, values)}


def all_items():
    return sorted(HEAD) + sorted(TORSO) + sorted(LEGS)


def attachments_by_slot():
    """Every attachment name each item slot must offer (OFF included)."""
    names = {s: {OFF} for s in HEAD_SLOTS + TORSO_SLOTS + LEGS_SLOTS}
    for item in all_items():
        for slot, name in slot_settings(item)[1].items():
            names[slot].add(name)
    return names


ANIMATIONS = [
    "00_idle_default", "00_idle_var1", "00_idle_var2", "00_idle_var3",
    "00_idle_var4", "00_idle_var5",
    "01_low_start_begin", "01_low_start_go", "01_low_start_loop",
    "02_idle_shop_body", "02_idle_shop_body3", "02_idle_shop_head2",
    "02_idle_shop_legs", "02_idle_shop_legs2",
    "03_run", "03_start_run", "03_run_shake_hands", "03_run_shake_one_hand",
    "03_run_stop", "03_run_stop_idle",
    "04_dash_end_forward", "04_dash_start_forward",
    "10_fall_fast", "05_fall_fast_simple", "05_fall_javelin",
    "05_fall_slow", "05_fall_normal", "10_fall_mid_speed", "10_fall_mid_speed2",
    "05_sit_up", "05_sit_idle", "10_fall_fast_sit_up", "10_fall_fast_sit_idle",
    "06_fly_over_hurdle", "06_perfect_fly_over_hurdle", "06_jup_over_hurdle",
    "06_perfect_jup_over_hurdle", "06_land_over_hurdle",
    "06_perfect_land_over_hurdle",
    "07_jump_long_land", "07_jump_long_normal_land", "07_jump_long_stop_land",
    "07_jup_long", "07_jup_long2",
    "08_javelin_pickup", "08_run_javelin", "08_run_javelin_throw",
    "08_run_javelin_throw_no_stop",
]
SHARE_POSE = "shot_1"

FALLS = ["10_fall_fast", "05_fall_fast_simple", "05_fall_javelin",
         "05_fall_slow", "05_fall_normal", "10_fall_mid_speed",
         "10_fall_mid_speed2"]

# animation -> events the game listens for in it
REQUIRED_EVENTS = dict({f: ["stop"] for f in FALLS}, **{
    "07_jump_long_stop_land": ["slow_down", "speed_up"],
    "08_run_javelin_throw": ["jevelin_throw"],
    "08_run_javelin_throw_no_stop": ["jevelin_throw"],
})

LEAN_BONE = "body_controller"
JAVELIN_BONE = "javelin"
