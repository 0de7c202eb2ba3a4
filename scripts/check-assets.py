#!/usr/bin/env python3
"""Validates the game's content data (assets/Configs/Json) and art (assets/Sprites).

Usage: scripts/check-assets.py [--stats]
Prints "assets ok" (exit 0) or one line per problem (exit 1). --stats also prints a table of
every stage's knives, rim items and turning speeds, for tuning the difficulty curve.
"""
import json
import math
import os
import re
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
JSON_DIR = os.path.join(ASSETS, "Configs", "Json")
SPRITES = os.path.join(ASSETS, "Sprites")

problems = []


def bad(where, msg):
    problems.append(f"{where}: {msg}")


def is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def is_int(v):
    return isinstance(v, int) and not isinstance(v, bool)


def num_list(v, n):
    return isinstance(v, list) and len(v) == n and all(is_num(x) for x in v)


def load(name):
    path = os.path.join(JSON_DIR, name)
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        bad(name, "missing")
    except json.JSONDecodeError as e:
        bad(name, f"not valid JSON ({e})")
    return None


# ---------------------------------------------------------------- sprites

# name -> (width, height) in pixels
REQUIRED_SPRITES = {
    "log_wood": (400, 400), "log_blue": (400, 400),
    "knife_default": (60, 240), "knife_icon": (40, 120),
    "apple": (100, 100), "apple_half": (100, 100),
    "wood_chip": (40, 40), "wood_chip_blue": (40, 40), "boss_chip": (40, 40),
    "juice_drop": (30, 30), "spark": (30, 30), "coin": (80, 80),
    "stage_icon": (60, 60), "stage_icon_boss": (60, 60),
    "banner_boss_start": (900, 260), "banner_boss_end": (900, 260),
    "button_round": (200, 200), "button_wide": (600, 180), "panel": (900, 1200),
    "ring": (400, 400), "wallet": (160, 160), "gear": (120, 120),
    "sound_on": (120, 120), "sound_off": (120, 120),
    "vibration": (120, 120), "vibration_off": (120, 120),
    "music": (120, 120), "music_off": (120, 120),
    "motion": (120, 120), "motion_off": (120, 120),
    "play": (200, 200), "home": (120, 120), "restart": (120, 120), "shop": (120, 120),
    "share": (120, 120), "star": (120, 120), "video": (120, 120), "lock": (120, 120),
    "gift": (160, 160), "wheel": (800, 800), "wheel_pointer": (80, 120), "badge_new_best": (300, 120),
    "sponsored_frame": (900, 1600),
}
for i in range(1, 6):
    REQUIRED_SPRITES[f"boss_{i}"] = (400, 400)

ALLOWED_ELEMENTS = {
    "svg", "g", "defs", "title", "desc",
    "rect", "circle", "ellipse", "polygon", "polyline", "line", "path",
    "linearGradient", "radialGradient", "stop",
}
FORBIDDEN_ELEMENTS = {"text", "tspan", "textPath", "filter", "mask", "clipPath", "style", "use",
                      "image", "pattern", "foreignObject", "symbol", "marker", "script"}
FORBIDDEN_ATTRS = {"style", "filter", "mask", "clip-path", "href", "class"}
GRADIENT_COORDS = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}

svg_sizes = {}  # sprite name -> (w, h)


def local(tag):
    return tag.split("}", 1)[-1]


def picture_size(root):
    """The size the game gives a picture: its width and height in pixels, else its viewBox's."""
    def length(v):
        m = re.fullmatch(r"\s*([0-9]*\.?[0-9]+)\s*(px)?\s*", v or "")
        return float(m.group(1)) if m else None

    w, h = length(root.get("width")), length(root.get("height"))
    if w is not None and h is not None:
        return round(w), round(h)
    vb = re.split(r"[\s,]+", (root.get("viewBox") or "").strip())
    try:
        vbn = [float(x) for x in vb]
    except ValueError:
        return None
    if len(vbn) != 4 or vbn[2] <= 0 or vbn[3] <= 0:
        return None
    return round(vbn[2]), round(vbn[3])


def check_slices(where, value, w, h):
    """data-slice="left top right bottom": four numbers from 0 up that leave a middle."""
    if value is None:
        return
    parts = [p for p in value.split(" ") if p]
    nums = []
    for p in parts:
        try:
            nums.append(float(p))
        except ValueError:
            nums.append(math.nan)
    if len(nums) != 4 or not all(math.isfinite(x) and x >= 0 for x in nums):
        bad(where, f"data-slice must be four numbers from 0 up, got {value!r}")
    elif nums[0] + nums[2] >= w or nums[1] + nums[3] >= h:
        bad(where, f"data-slice {value!r} leaves no middle in {w} x {h}")


def check_svg(path, name):
    where = f"Sprites/{name}.svg"
    try:
        tree = ET.parse(path)
    except ET.ParseError as e:
        bad(where, f"not well-formed XML ({e})")
        return
    root = tree.getroot()
    if local(root.tag) != "svg":
        bad(where, "root element is not <svg>")
        return
    size = picture_size(root)
    if size is not None:
        svg_sizes[name] = size
    w, h = root.get("width", ""), root.get("height", "")
    if not (re.fullmatch(r"\d+", w) and re.fullmatch(r"\d+", h)):
        bad(where, f"width/height must be integer pixels, got {w!r} x {h!r}")
    else:
        w, h = int(w), int(h)
        vb = re.split(r"[\s,]+", root.get("viewBox", "").strip())
        try:
            vbn = [float(x) for x in vb]
        except ValueError:
            vbn = []
        if vbn != [0, 0, w, h]:
            bad(where, f'viewBox must be "0 0 {w} {h}", got {root.get("viewBox")!r}')
        check_slices(where, root.get("data-slice"), w, h)

    ids, refs = set(), set()
    for el in root.iter():
        tag = local(el.tag)
        if tag in FORBIDDEN_ELEMENTS:
            bad(where, f"forbidden element <{tag}>")
        elif tag not in ALLOWED_ELEMENTS:
            bad(where, f"unsupported element <{tag}>")
        for attr, value in el.attrib.items():
            a = local(attr)
            if a in FORBIDDEN_ATTRS:
                bad(where, f"forbidden attribute {a} on <{tag}>")
            if a == "id":
                ids.add(value)
            for ref in re.findall(r"url\(#([^)]+)\)", value):
                refs.add(ref)
        if tag in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
            # the built-in rasteriser reads bare numbers as pixels even in bounding-box units
            for a in GRADIENT_COORDS:
                v = el.get(a)
                if v is not None and not v.strip().endswith("%"):
                    bad(where, f"gradient {el.get('id')} {a}={v!r}: use a percentage (or userSpaceOnUse)")
    for ref in sorted(refs - ids):
        bad(where, f"url(#{ref}) refers to no element")


def check_sprites():
    if not os.path.isdir(SPRITES):
        bad("Sprites", "folder missing")
        return
    for fn in sorted(os.listdir(SPRITES)):
        if fn.endswith(".svg"):
            check_svg(os.path.join(SPRITES, fn), fn[:-4])
    for name, size in REQUIRED_SPRITES.items():
        if name not in svg_sizes:
            if not os.path.exists(os.path.join(SPRITES, name + ".svg")):
                bad(f"Sprites/{name}.svg", "missing")
        elif svg_sizes[name] != size:
            bad(f"Sprites/{name}.svg", f"size {svg_sizes[name]} should be {size}")


def sprite_ref(where, ref):
    if not isinstance(ref, str) or not ref.startswith("Sprites/"):
        bad(where, f"sprite {ref!r} should look like \"Sprites/name\"")
        return None
    name = ref[len("Sprites/"):]
    if not os.path.exists(os.path.join(ASSETS, ref + ".svg")):
        bad(where, f"sprite {ref} has no file {ref}.svg")
        return None
    return name


# ---------------------------------------------------------------- curves and turning

def hermite_eval(keys, t):
    """value and slope (d value / d t) of a keyframe curve at t"""
    if t <= keys[0][0]:
        k = keys[0]
        return k[1], k[3]
    for a, b in zip(keys, keys[1:]):
        if t <= b[0]:
            dt = b[0] - a[0]
            if dt <= 0:
                return b[1], 0.0
            s = (t - a[0]) / dt
            m0, m1 = a[3] * dt, b[2] * dt
            h00 = 2 * s ** 3 - 3 * s ** 2 + 1
            h10 = s ** 3 - 2 * s ** 2 + s
            h01 = -2 * s ** 3 + 3 * s ** 2
            h11 = s ** 3 - s ** 2
            v = h00 * a[1] + h10 * m0 + h01 * b[1] + h11 * m1
            d00 = 6 * s ** 2 - 6 * s
            d10 = 3 * s ** 2 - 4 * s + 1
            d01 = -6 * s ** 2 + 6 * s
            d11 = 3 * s ** 2 - 2 * s
            dv = (d00 * a[1] + d10 * m0 + d01 * b[1] + d11 * m1) / dt
            return v, dv
    k = keys[-1]
    return k[1], k[2]


def check_curve(where, curve):
    if not isinstance(curve, list) or len(curve) < 2:
        bad(where, "curve needs at least two keyframes")
        return None
    for k in curve:
        if not num_list(k, 4):
            bad(where, f"keyframe {k!r} must be [time, value, inTangent, outTangent]")
            return None
        if not (0 <= k[0] <= 1 and 0 <= k[1] <= 1):
            bad(where, f"keyframe {k!r}: time and value must lie in 0..1")
    times = [k[0] for k in curve]
    if times != sorted(times) or len(set(times)) != len(times):
        bad(where, "keyframe times must increase")
        return None
    if curve[0][:2] != [0, 0] or curve[-1][:2] != [1, 1]:
        bad(where, "curve must run from (0,0) to (1,1)")
    samples = [hermite_eval(curve, i / 200) for i in range(201)]
    lo = min(v for v, _ in samples)
    hi = max(v for v, _ in samples)
    if lo < -0.05 or hi > 1.05:
        bad(where, f"curve overshoots ({lo:.2f}..{hi:.2f})")
    return max(abs(d) for _, d in samples)


def check_rotation(where, rotation):
    """returns (peak deg/s, average deg/s over the cycle, reverses?) or None"""
    if not isinstance(rotation, list) or not rotation:
        bad(where, "rotation needs at least one segment")
        return None
    peak, total_t, total_turn, signs = 0.0, 0.0, 0.0, set()
    for i, seg in enumerate(rotation):
        w = f"{where} rotation[{i}]"
        if not isinstance(seg, dict) or set(seg) != {"time", "z", "curve"}:
            bad(w, "segment must have exactly time, z, curve")
            continue
        t, z = seg["time"], seg["z"]
        if not is_num(t) or not 0.5 <= t <= 5:
            bad(w, f"time {t!r} must be 0.5..5 s")
            continue
        if not is_num(z) or abs(z) >= 180:
            bad(w, f"z {z!r} must be a number with |z| < 180")
            continue
        slope = check_curve(w, seg["curve"])
        if slope is None:
            continue
        if z:
            signs.add(z > 0)
            peak = max(peak, abs(z) / t * slope)
        total_t += t
        total_turn += abs(z)
    if peak > 330:
        bad(where, f"turns too fast: peak {peak:.0f} deg/s (keep it at most 330)")
    if total_turn == 0:
        bad(where, "the log never turns")
    net = sum(seg["z"] for seg in rotation if isinstance(seg, dict) and is_num(seg.get("z")))
    if abs(net) < 60:
        # A log that swings back and forth on the spot only ever shows part of its rim at the
        # bottom: the knives would have nowhere to go.
        bad(where, f"one cycle of segments turns {net:.0f} deg in all; it must drift at least 60")
    return peak, (total_turn / total_t if total_t else 0), len(signs) > 1


# ---------------------------------------------------------------- logs

KNIFE_WIDTH_DEG = 12
MIN_GAP_DEG = 25


def apart(a, b):
    d = abs(a - b) % 360
    return min(d, 360 - d)


def room_for(pre):
    """how many new knives fit between the pre-stuck ones, each KNIFE_WIDTH_DEG wide"""
    if not pre:
        return 360 // KNIFE_WIDTH_DEG
    s = sorted(x % 360 for x in pre)
    gaps = [((s[(i + 1) % len(s)] - s[i]) % 360) or 360 for i in range(len(s))]
    return sum(max(0, int(g // KNIFE_WIDTH_DEG) - 1) for g in gaps)


def check_log(where, log, stage=None, boss=False, stats=None):
    if not isinstance(log, dict):
        bad(where, "must be an object")
        return
    need = {"name", "sprite", "rimRadiusPx", "totalKnife", "rotation", "levels"}
    missing = need - set(log)
    if missing:
        bad(where, f"missing {', '.join(sorted(missing))}")
        return
    if not isinstance(log["name"], str) or not log["name"]:
        bad(where, "name must be a non-empty string")
    sprite = sprite_ref(where, log["sprite"])
    if not boss and log["sprite"] != "Sprites/log_wood":
        bad(where, "ordinary logs use Sprites/log_wood")
    rim = log["rimRadiusPx"]
    if not is_num(rim) or rim <= 0:
        bad(where, "rimRadiusPx must be a positive number")
    elif sprite in svg_sizes:
        w, h = svg_sizes[sprite]
        if abs(rim - min(w, h) / 2) > min(w, h) * 0.05:
            bad(where, f"rimRadiusPx {rim} does not match the {w}x{h} sprite")
    total = log["totalKnife"]
    if not is_int(total) or total < 1:
        bad(where, "totalKnife must be a positive integer")
        return
    if boss and not 7 <= total <= 10:
        bad(where, f"a boss asks for 7..10 knives, not {total}")
    if stage is not None and stage <= 3 and total not in (5, 6):
        bad(where, f"stage {stage} should ask for 5 or 6 knives, not {total}")
    rot = check_rotation(where, log["rotation"])
    if rot and stage is not None and stage <= 3:
        peak, avg, rev = rot
        if rev or not 55 <= avg <= 95 or peak > 100:
            bad(where, f"stage {stage} should turn steadily one way at 60-90 deg/s "
                       f"(average {avg:.0f}, peak {peak:.0f}, reverses {rev})")

    levels = log["levels"]
    if not isinstance(levels, list) or not 1 <= len(levels) <= 4:
        bad(where, "levels needs 1 to 4 variations")
        return
    pre_counts = []
    for j, lv in enumerate(levels):
        w = f"{where} levels[{j}]"
        if not isinstance(lv, dict) or set(lv) != {"applePosibility", "apples", "knives"}:
            bad(w, "must have exactly applePosibility, apples, knives")
            continue
        p = lv["applePosibility"]
        if not is_num(p) or not 0 <= p <= 1:
            bad(w, "applePosibility must be 0..1")
        apples, knives = lv["apples"], lv["knives"]
        if not (isinstance(apples, list) and all(is_num(a) and 0 <= a < 360 for a in apples)):
            bad(w, "apples must be a list of angles in 0..360")
            continue
        if not (isinstance(knives, list) and all(is_num(a) and 0 <= a < 360 for a in knives)):
            bad(w, "knives must be a list of angles in 0..360")
            continue
        if len(apples) > 3:
            bad(w, f"{len(apples)} apples (at most 3)")
        if len(knives) > 5:
            bad(w, f"{len(knives)} pre-stuck knives (at most 5)")
        if stage is not None and stage <= 3 and knives:
            bad(w, f"stage {stage} must have no pre-stuck knives")
        if total + len(knives) > 16:
            bad(w, f"totalKnife {total} + {len(knives)} pre-stuck knives is more than 16")
        if room_for(knives) < total:
            bad(w, f"not enough room on the rim for {total} knives")
        items = [("apple", a) for a in apples] + [("knife", k) for k in knives]
        for x in range(len(items)):
            for y in range(x + 1, len(items)):
                if apart(items[x][1], items[y][1]) < MIN_GAP_DEG:
                    bad(w, f"{items[x][0]} at {items[x][1]} and {items[y][0]} at {items[y][1]} "
                           f"are closer than {MIN_GAP_DEG} degrees")
        pre_counts.append(len(knives))
    if stats is not None and rot:
        stats.append((where, total, pre_counts, rot))


def check_logs(stats):
    data = load("logs.json")
    if data is None:
        return
    if not isinstance(data, dict) or not isinstance(data.get("logs"), list) \
            or not isinstance(data.get("bosses"), list):
        bad("logs.json", 'must be { "logs": [...], "bosses": [...] }')
        return
    logs, bosses = data["logs"], data["bosses"]
    if len(logs) < 50:
        bad("logs.json", f"only {len(logs)} logs (at least 50)")
    for i, log in enumerate(logs):
        check_log(f"logs.json logs[{i}] (stage {i + 1})", log, stage=i + 1, stats=stats)
    if len(bosses) < 5:
        bad("logs.json", f"only {len(bosses)} bosses (at least 5)")
    names, patterns = set(), set()
    for i, b in enumerate(bosses):
        w = f"logs.json bosses[{i}]"
        if not isinstance(b, dict) or set(b) != {"name", "log"}:
            bad(w, "must be { name, log }")
            continue
        if not isinstance(b["name"], str) or not b["name"].strip():
            bad(w, "name must be a non-empty string")
        elif b["name"] in names:
            bad(w, f"name {b['name']!r} used twice")
        names.add(b["name"])
        check_log(f"{w} ({b['name']})", b["log"], boss=True, stats=stats)
        if isinstance(b["log"], dict):
            pat = json.dumps(b["log"].get("rotation"), sort_keys=True)
            if pat in patterns:
                bad(w, "turns exactly like another boss")
            patterns.add(pat)
    sprites = [b["log"].get("sprite") for b in bosses if isinstance(b, dict) and isinstance(b.get("log"), dict)]
    if len(set(sprites)) != len(sprites):
        bad("logs.json", "two bosses share a sprite")


# ---------------------------------------------------------------- knives, apple, effects, colours

MIN_KNIVES = 24


def check_knife(where, k):
    if not isinstance(k, dict) or set(k) != {"name", "sprite", "speed", "colliders"}:
        bad(where, "must have exactly name, sprite, speed, colliders")
        return None
    if not isinstance(k["name"], str) or not k["name"]:
        bad(where, "name must be a non-empty string")
    sprite = sprite_ref(where, k["sprite"])
    if not is_num(k["speed"]) or not 10 <= k["speed"] <= 100:
        bad(where, "speed must be a number in 10..100")
    cs = k["colliders"]
    if not isinstance(cs, list) or len(cs) != 2:
        bad(where, "needs two colliders (blade, handle)")
        return sprite
    if sprite is None:
        return None  # the missing picture is reported already; its size is unknown
    if sprite not in svg_sizes:
        bad(where, f"picture Sprites/{sprite}.svg has no size (width/height or viewBox): "
                   "its colliders cannot be placed")
        return sprite
    w, h = svg_sizes[sprite]
    for i, c in enumerate(cs):
        cw = f"{where} colliders[{i}]"
        if not isinstance(c, dict) or set(c) != {"sizePx", "offsetPx"} \
                or not num_list(c.get("sizePx"), 2) or not num_list(c.get("offsetPx"), 2):
            bad(cw, "must be { sizePx: [w,h], offsetPx: [x,y] }")
            continue
        (sw, sh), (ox, oy) = c["sizePx"], c["offsetPx"]
        if sw <= 0 or sh <= 0:
            bad(cw, "size must be positive")
        if abs(ox) + sw / 2 > w / 2 + 0.01 or abs(oy) + sh / 2 > h / 2 + 0.01:
            bad(cw, f"box reaches outside the {w}x{h} sprite")
    if all(isinstance(c, dict) and num_list(c.get("offsetPx"), 2) and num_list(c.get("sizePx"), 2) for c in cs):
        blade, handle = cs
        top = blade["offsetPx"][1] + blade["sizePx"][1] / 2
        if blade["offsetPx"][1] <= handle["offsetPx"][1]:
            bad(where, "the first collider (blade) must sit above the second (handle)")
        if abs(top - h / 2) > 4:
            bad(where, f"the blade collider should reach the tip (+{h / 2:g}), it reaches {top:g}")
    return sprite


def check_knives():
    data = load("knives.json")
    if data is None:
        return
    if not isinstance(data, dict) or set(data) != {"default", "shop"} or not isinstance(data["shop"], list):
        bad("knives.json", 'must be { "default": KNIFE, "shop": [KNIFE, ...] }')
        return
    # The shop lists the default knife first (index 0), then the "shop" entries.
    sprites = [check_knife("knives.json default", data["default"])]
    if 1 + len(data["shop"]) < MIN_KNIVES:
        bad("knives.json", f"{1 + len(data['shop'])} knives with the default one "
                           f"(at least {MIN_KNIVES} wanted)")
    for i, k in enumerate(data["shop"]):
        sprites.append(check_knife(f"knives.json shop[{i}] (knife {i + 1})", k))
    seen = set()
    for k in [data["default"]] + data["shop"]:
        name = k.get("name") if isinstance(k, dict) else None
        if isinstance(name, str):
            if name.strip().casefold() in seen:
                bad("knives.json", f"knife name {name!r} used twice")
            seen.add(name.strip().casefold())
    named = [s for s in sprites if s is not None]
    for s in sorted({s for s in named if named.count(s) > 1}):
        bad("knives.json", f"Sprites/{s} is the picture of more than one knife")
    # Every knife is drawn to the default knife's size: the hand, the stick depth and the shop
    # cell are laid out for it.
    size = svg_sizes.get(sprites[0])
    for s in named[1:]:
        if size and s in svg_sizes and svg_sizes[s] != size:
            bad(f"Sprites/{s}.svg", f"size {svg_sizes[s]} differs from the default knife's {size}")
    for fn in sorted(os.listdir(SPRITES)) if os.path.isdir(SPRITES) else []:
        if re.fullmatch(r"knife_\d+\.svg", fn) and fn[:-4] not in named:
            bad(f"Sprites/{fn}", "no knife in knives.json uses this picture")


EFFECT_NAMES = ["wood_hit", "wood_splash", "wood_splat", "blue_wood_splat", "boss_splat",
                "apple_splat", "knife_sparks"]
EFFECT_KEYS = {"sprite", "burstCount", "lifetime", "speed", "spreadDegrees", "direction", "gravity",
               "startSize", "spin", "startColor", "endColor", "fadeOut", "sortingOrder"}


def colour(v):
    return num_list(v, 4) and all(0 <= x <= 1 for x in v)


def check_effects():
    data = load("effects.json")
    if data is None:
        return set()
    if not isinstance(data, dict):
        bad("effects.json", "must be an object of effects by name")
        return set()
    for name in EFFECT_NAMES:
        if name not in data:
            bad("effects.json", f"missing effect {name}")
    for name, e in data.items():
        w = f"effects.json {name}"
        if not isinstance(e, dict) or set(e) != EFFECT_KEYS:
            bad(w, f"must have exactly {', '.join(sorted(EFFECT_KEYS))}")
            continue
        sprite_ref(w, e["sprite"])
        if not is_int(e["burstCount"]) or not 1 <= e["burstCount"] <= 200:
            bad(w, "burstCount must be an integer 1..200")
        for key, lo in (("lifetime", 0.01), ("speed", 0), ("startSize", 0.001), ("spin", -3600)):
            r = e[key]
            if not num_list(r, 2) or r[0] > r[1] or r[0] < lo:
                bad(w, f"{key} must be [min, max] with min <= max")
        if not is_num(e["spreadDegrees"]) or not 0 <= e["spreadDegrees"] <= 360:
            bad(w, "spreadDegrees must be 0..360")
        for key in ("direction", "gravity"):
            if not is_num(e[key]):
                bad(w, f"{key} must be a number")
        for key in ("startColor", "endColor"):
            if not colour(e[key]):
                bad(w, f"{key} must be [r,g,b,a] in 0..1")
        if not isinstance(e["fadeOut"], bool):
            bad(w, "fadeOut must be true or false")
        if not is_int(e["sortingOrder"]):
            bad(w, "sortingOrder must be an integer")
    if isinstance(data.get("wood_splat"), dict) and is_int(data["wood_splat"].get("burstCount")):
        if not 30 <= data["wood_splat"]["burstCount"] <= 50:
            bad("effects.json wood_splat", "a log break should burst 30..50 chips")
    if isinstance(data.get("wood_hit"), dict) and is_int(data["wood_hit"].get("burstCount")):
        if not 5 <= data["wood_hit"]["burstCount"] <= 8:
            bad("effects.json wood_hit", "a hit should be a small puff of 5..8 chips")
    return set(data)


def check_apple(effects):
    data = load("apple.json")
    if data is None:
        return
    if not isinstance(data, dict) or set(data) != {"sprite", "radiusPx", "splat"}:
        bad("apple.json", "must have exactly sprite, radiusPx, splat")
        return
    sprite_ref("apple.json", data["sprite"])
    if not is_num(data["radiusPx"]) or data["radiusPx"] <= 0:
        bad("apple.json", "radiusPx must be positive")
    if data["splat"] not in effects:
        bad("apple.json", f"splat {data['splat']!r} is not an effect in effects.json")


def check_colors():
    data = load("colors.json")
    if data is None:
        return
    if not isinstance(data, dict):
        bad("colors.json", "must be an object")
        return
    for key in ("stageIconActive", "stageIconNormal"):
        if not colour(data.get(key)):
            bad("colors.json", f"{key} must be [r,g,b,a] in 0..1")
    bg = data.get("background")
    if not isinstance(bg, list) or len(bg) < 8:
        bad("colors.json", "background needs at least 8 colours")
        return
    ids, cols = set(), []
    for i, b in enumerate(bg):
        w = f"colors.json background[{i}]"
        if not isinstance(b, dict) or set(b) != {"id", "color"} or not is_int(b["id"]) or not colour(b["color"]):
            bad(w, 'must be { "id": int, "color": [r,g,b,a] }')
            continue
        if b["id"] in ids:
            bad(w, f"id {b['id']} used twice")
        ids.add(b["id"])
        r, g, bl, a = b["color"]
        lum = 0.2126 * r + 0.7152 * g + 0.0722 * bl
        if lum > 0.6:
            bad(w, f"too bright for the art to read on (luminance {lum:.2f})")
        if a < 1:
            bad(w, "background colours should be opaque")
        for j, c in cols:
            if math.dist(c[:3], b["color"][:3]) < 0.06:
                bad(w, f"too close to background[{j}]")
        cols.append((i, b["color"]))


# ---------------------------------------------------------------- other files

def check_no_absolute_paths():
    pat = re.compile(r"(?<![\w.:/])/(?:home|root|tmp|work|usr|opt|var|Users|mnt)/|[A-Za-z]:\\\\")
    for dirpath, _, files in os.walk(ASSETS):
        for fn in files:
            if fn.endswith((".json", ".svg")):
                path = os.path.join(dirpath, fn)
                with open(path, encoding="utf-8", errors="replace") as f:
                    if pat.search(f.read()):
                        bad(os.path.relpath(path, ASSETS), "contains an absolute path")


def print_stats(stats):
    print(f"{'log':52} {'knives':>6} {'pre-stuck':>10} {'avg':>5} {'peak':>5} rev")
    for where, total, pre, (peak, avg, rev) in stats:
        print(f"{where[:52]:52} {total:6} {','.join(map(str, pre)):>10} {avg:5.0f} {peak:5.0f} {'yes' if rev else ''}")


def main():
    stats = []
    check_sprites()
    check_logs(stats)
    check_knives()
    effects = check_effects()
    check_apple(effects)
    check_colors()
    check_no_absolute_paths()
    if "--stats" in sys.argv[1:]:
        print_stats(stats)
    if problems:
        for p in problems:
            print(p)
        print(f"{len(problems)} problem(s)")
        return 1
    print("assets ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
