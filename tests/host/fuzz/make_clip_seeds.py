#!/usr/bin/env python3
"""Writes the seeds of asset_check_fuzz and asset_clip_fuzz from clips of the pack: each seed is the target's
compact description of a few real clips (a level map with its walk points, spots and
candies, popups, a page clip and a scene made from their templates, a clip with looks per
frame range), trimmed to what the description holds. Run from the top of the tree:
    tests/host/fuzz/make_clip_seeds.py tests/host/fuzz/check_corpus
    tests/host/fuzz/make_clip_seeds.py tests/host/fuzz/clip_corpus
The tables are those of pack_builder.h; a name not in them takes the first, a clip's
name gfx_walk_point."""
import json
import os
import sys

CLIP_NAMES = ["gfx_level_1", "gfx_challenge_level_2", "gfx_level_3_2", "popup_Lost", "popup_note", "page_intro",
              "gfx_spot", "gfx_candy", "gfx_walk_point", "do_hit", "level_block_up", "movie_scene_1"]
LABELS = ["end", "start", "ready", "go", "idle", "loop", "hit", "open", "p1", "p2", "25", ""]
CHILD_NAMES = ["hl_spot", "wp_0_right_left", "wp_1_front_left", "wp_2_back_front", "wp_1_left_right",
               "wq_0_left_right", "wp_x_left", "spot_1", "spot_2", "spot_3_rock", "spot_0", "candy_1", "candy_2",
               "candy_3", "candy_x", "actual", "butt_skip", "butt_close", "your_Name", "s", "w", "x"]
TEXTS = ["", "OK", "What is your name?", "The cave's candies were carried off", "CANCEL", "{n}",
         "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"]
COLOURS = ["#000000", "#ffffff", "#5a6a7a", "#ffd000", "none", "#fff"]
SHAPES = ["rect", "ellipse", "circle", "polygon", "line"]


def index(table, value):
    return table.index(value) if value in table else 0


def i8(v, scale):
    return max(-128, min(127, round(float(v) / scale))) & 0xff


def u8(v, scale):
    return max(0, min(255, round(float(v) / scale)))


def frames_of(c):
    f = c.get("frames", 1)
    return min(16, f) if isinstance(f, int) else 1


def frame_byte(key, frames):
    f = int(key) if str(key).isdigit() else frames
    return (min(max(f, 1), frames) - 1) & 0xff


def shape(s):
    kind = s.get("shape", "rect")
    out = [index(SHAPES, kind)]
    if kind == "circle":
        out += [i8(s.get("cx", 0), 4), i8(s.get("cy", 0), 4), u8(s.get("r", 10), 4), 0]
    elif kind in ("polygon", "line"):
        p = s.get("points", [0, 0, 0, 0]) + [0, 0, 0, 0]
        out += [i8(p[0], 4), i8(p[1], 4), u8(abs(p[2] - p[0]), 4), u8(abs(p[3] - p[1]), 4)]
    else:
        out += [i8(s.get("x", 0), 4), i8(s.get("y", 0), 4), u8(s.get("w", 0), 4), u8(s.get("h", 0), 4)]
    fill = s.get("fill", "#000000")
    out.append(index(COLOURS, fill) if fill in COLOURS else 1)
    alpha = s.get("alpha", 1)
    out.append(1 | (round(alpha * 127) << 1) & 0xfe if alpha != 1 else 0)
    return out


def look(l, shapes=3):
    s = [x for x in l.get("shapes", []) if isinstance(x, dict)][:shapes]
    out = [len(s)] + [b for x in s for b in shape(x)]
    cap = l.get("caption")
    if isinstance(cap, str):
        out += [1, index(TEXTS, cap)]
    elif isinstance(cap, dict):
        out += [2, index(TEXTS, cap.get("text", "")), max(0, int(cap.get("size", 12)) - 8) % 40,
                i8(cap.get("x", 0), 8), i8(cap.get("y", 0), 8)]
    else:
        out.append(0)
    return out


def body(c, depth=0, children=6):
    frames = frames_of(c)
    out = [frames - 1, 0]
    flags = 0
    if c.get("labels"):
        flags |= 1
        items = list(c["labels"].items())[:4]
        out += [len(items) - 1] + [b for k, v in items for b in (frame_byte(k, frames), index(LABELS, v))]
    if c.get("actions"):
        flags |= 2
        items = list(c["actions"].items())[:3]
        out.append(len(items) - 1)
        for k, v in items:
            out.append(frame_byte(k, frames))
            if v == "stop":
                out.append(0)
            else:
                verb, target = v.split(":", 1)
                stop = 2 if verb == "goto_and_stop" else 0
                if target.startswith("#"):
                    out += [3 | stop, (int(target[1:]) - 1) % (frames + 1)]
                else:
                    out += [1 | stop, index(LABELS, target)]
    if isinstance(c.get("look"), dict):
        flags |= 4
        out += look(c["look"])
    if c.get("looks"):
        flags |= 8
        ranges = c["looks"][:2]
        out.append(len(ranges) - 1)
        for r in ranges:
            out += [r.get("from", 1) % (frames + 1), r.get("to", 0) % (frames + 1)]
            out += shape((r.get("shapes") or [{}])[0])
    kids = [k for k in c.get("children", []) if isinstance(k, dict)][:children]
    if kids:
        flags |= 16
        out.append(len(kids) - 1)
        for k in kids:
            out.append(index(CHILD_NAMES, k.get("name", "")))
            if "def" in k and depth < 2:
                out.append(1)
                out += body(k["def"], depth + 1, 3)
            elif "text" in k:
                t = k["text"]
                out.append(2 | (4 if t.get("input") else 0) | (8 if t.get("password") else 0) |
                           (min(15, t.get("max_chars", 0)) << 4))
                out += [index(TEXTS, t.get("text", "")), max(0, int(t.get("size", 14)) - 8) % 40,
                        u8(t.get("w", 100), 4), int(t.get("h", 20)) % 64]
            elif "clip" in k:
                out += [0, CLIP_NAMES.index(k["clip"]) if k["clip"] in CLIP_NAMES else CLIP_NAMES.index("gfx_walk_point")]
            else:
                out.append(3)
            rng = 0
            if "from" in k:
                rng |= 1 | ((k["from"] - 1) % frames) << 2
            out += [i8(k.get("x", 0), 8), i8(k.get("y", 0), 8), rng & 0xff]
    if c.get("off_centre"):
        flags |= 64
    out[1] = flags
    return out


def template(t, use=None):
    req = t.get("requires", {})
    labels, children = req.get("labels", [])[:3], req.get("children", [])[:3]
    r = len(labels) | len(children) << 2 | (16 if req.get("every_frame_labelled") else 0)
    if use is not None:
        r |= 32 | use << 6
    return [r] + [index(LABELS, l) for l in labels] + [index(CHILD_NAMES, c) for c in children]


def pack(templates, clips):
    head = len(templates) + 3 * (len(clips) - 1)
    out = [head]
    for t in templates:
        out += template(t)
    for name, c, use in clips:
        out.append(index(CLIP_NAMES, name))
        out.append(1 | use << 1 if use is not None else 0)
        out += body(c)
    return bytes(out)


def load(f, sec="clips"):
    return json.load(open(os.path.join("assets", f)))[sec]


def keep(c, *names):
    return dict(c, children=[k for k in c.get("children", []) if k.get("name") in names])


def main():
    out = sys.argv[1]
    field = load("field.json")
    templates = load("templates.json", "templates")
    seeds = {
        "challenge_2_map": pack([], [
            ("gfx_challenge_level_2", keep(load("challenge_2.json")["gfx_challenge_level_2"], "hl_spot",
                                            "wp_0_right_left", "wp_1_front_left", "spot_1", "candy_1"), None),
            ("gfx_spot", field["gfx_spot"], None), ("gfx_walk_point", field["gfx_walk_point"], None)]),
        "level_1_map": pack([], [("gfx_level_1", keep(load("level_1.json")["gfx_level_1"], "hl_spot",
                                                      "wp_0_right_left", "wp_1_front_left", "candy_1", "candy_2",
                                                      "candy_3"), None),
                                 ("gfx_candy", field["gfx_candy"], None), ("gfx_walk_point", field["gfx_walk_point"], None)]),
        "challenge_4_popup": pack([], [("popup_Lost", load("challenge_4.json")["popup_Lost_challenge_4"], None)]),
        "choose_name_popup": pack([], [("popup_note", load("menus.json")["popup_Choose_Name"], None)]),
        "page_clip": pack([templates["page_clip"]], [
            ("page_intro", {"frames": 3, "labels": {"1": "p1", "2": "p2"}}, 0)]),
        "scene": pack([templates["scene"]], [
            ("movie_scene_1", keep(load("challenge_4.json")["movie_scene_Challenge_Intro_4"], "butt_skip"), 0)]),
        "block_looks": pack([], [("level_block_up", load("level.json")["level_block_up"], None)]),
        "rollout_loop": pack([], [("do_hit", load("effects_glides.json")["do_rollout"], None)]),
    }
    os.makedirs(out, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


main()
