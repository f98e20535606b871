#!/usr/bin/env python3
"""Writes the shipped kits into content/kits: one folder per kit with its art (SVG) and kit.json,
and content/kits/kits.json listing them in shop order.

A kit gives every slot a picture (the six kinds of level object, the background, the ground, the
drawing cursor, the line and the two customizable characters), the ground pieces a shape profile,
the drawn line a material, and the characters Simba and Marmon their four looks. "Base" is what a
new player wears: it keeps the levels' own art (content/art) and adds what the levels leave
empty. Run from the repository root: python3 tools/make_kits.py. The output is deterministic.
"""
import importlib.util
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
KITS = os.path.join(ROOT, "kits")

_spec = importlib.util.spec_from_file_location("character_art", os.path.join(os.path.dirname(__file__), "make_character_art.py"))
character_art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(character_art)

SLOTS = ["Bomb", "BG", "Hingle", "HinglePendulum", "HinglePendulumLine", "Clockwise", "Falling", "Ground", "Drow",
         "Line", "CharacterSimba", "CharacterMarmon"]
STAGES = [("normal", "Stage1"), ("damaged", "Stage2"), ("destroyed", "Stage3"), ("emotion", "StageEmotion")]

# Sizes in world units, used only where the wearer has no sprite of its own (the background).
SIZES = {"Bomb": [0.8, 0.8], "BG": [5.8, 10.4], "Hingle": [0.24, 0.24], "HinglePendulum": [0.8, 0.8],
         "HinglePendulumLine": [0.1, 2.0], "Clockwise": [2.4, 0.3], "Falling": [0.7, 0.7], "Ground": [1.0, 1.0],
         "Drow": [0.35, 0.35], "Line": [1.0, 1.0], "CharacterSimba": [1.0, 1.0], "CharacterMarmon": [1.0, 1.0]}


def doc(width, height, parts, defs=""):
    head = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
    body = ([f"  <defs>{defs}</defs>"] if defs else []) + ["  " + p for p in parts]
    return "\n".join([head] + body + ["</svg>"]) + "\n"


def gradient(name, top, bottom):
    return (f'<linearGradient id="{name}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


# Each kit: its palette and the small variations of its shapes.
KIT_STYLES = {
    "Base": {
        "sky": ("#cfe6f7", "#eef6fb"), "far": "#b9d9c4", "near": "#a3cdb0", "deco": "clouds",
        "ground": {"fill": None, "edge": [0.25, 0.4, 0.15, 1]},
        "line": None,
        "bomb": ("#2f3440", "#161a22", "#ff8a2a"), "metal": ("#7d8794", "#3e4650"),
        "crate": None, "cursor": None, "rope": ("#8a6a44", "#5b4329"),
        "simba": None, "marmon": None,
    },
    "Candy": {
        "sky": ("#ffd6ea", "#f3e4ff"), "far": "#f7b8d9", "near": "#e9a6e0", "deco": "sprinkles",
        "ground": {"fill": ("#7b4a2e", "#93603f", "#f6a5c8"), "edge": [0.98, 0.55, 0.75, 1]},
        "line": ("#ff5fa2", "#ffffff", "#ffc2dd"),
        "bomb": ("#ff6fae", "#c23d7c", "#fff07a"), "metal": ("#ffd1e6", "#c86a9a"),
        "crate": ("#ff8cc0", "#b3407a", "#fff3a8"), "cursor": "#e0418a", "rope": ("#ffffff", "#ff6fae"),
        "simba": ("#ffb3d1", "#a8426e", "bow", "#7ad0ff"), "marmon": ("#d7a6ff", "#6d3d9a", "bow", "#ff6fae"),
    },
    "Night": {
        "sky": ("#0d1430", "#28305e"), "far": "#1c2450", "near": "#232d63", "deco": "stars",
        "ground": {"fill": ("#2a2f45", "#363c57", "#4c5474"), "edge": [0.62, 0.45, 1.0, 1]},
        "line": ("#3ff2ff", "#e8ffff", "#1aa6c4"),
        "bomb": ("#4b2a7a", "#22113f", "#9dffea"), "metal": ("#8d96c9", "#3b4270"),
        "crate": ("#2c3157", "#9a7bff", "#3ff2ff"), "cursor": "#3ff2ff", "rope": ("#c7ccff", "#6d74b8"),
        "simba": ("#5b6ee8", "#1f2a78", "nightcap", "#ffe45e"), "marmon": ("#8a5be8", "#3c1f7a", "nightcap", "#7affd6"),
    },
    "Jungle": {
        "sky": ("#bfe8b5", "#eaf7d8"), "far": "#8fcf86", "near": "#6fb86a", "deco": "leaves",
        "ground": {"fill": ("#4a3322", "#5d4130", "#3b6b2a"), "edge": [0.3, 0.62, 0.2, 1]},
        "line": ("#3f8f2f", "#a6e07a", "#2b5f20"),
        "bomb": ("#7a5230", "#4a3019", "#ffcf3a"), "metal": ("#b59a6a", "#6b5532"),
        "crate": ("#c9a25a", "#6b4a1e", "#5fae3f"), "cursor": "#2f7a26", "rope": ("#6fa83f", "#3f6b22"),
        "simba": ("#e0c24a", "#6b5a12", "leaves", "#4caf50"), "marmon": ("#c98a3a", "#6b420f", "leaves", "#2e8b3a"),
    },
    "Winter": {
        "sky": ("#d8ecff", "#f7fbff"), "far": "#e6f1fb", "near": "#ffffff", "deco": "snow",
        "ground": {"fill": ("#6e8fb0", "#84a4c3", "#b9d3ea"), "edge": [0.97, 0.99, 1.0, 1]},
        "line": ("#7cc7ff", "#ffffff", "#3f8fd0"),
        "bomb": ("#e9f4ff", "#7aa7cf", "#ff5a4a"), "metal": ("#cfe3f5", "#6f93b8"),
        "crate": ("#bfe3ff", "#6aa6d8", "#ffffff"), "cursor": "#3f8fd0", "rope": ("#ffffff", "#9cc3e6"),
        "simba": ("#f5f0e6", "#8a7d66", "beanie", "#e84a4a"), "marmon": ("#e8d2b0", "#8a6a3a", "beanie", "#3a7be8"),
    },
}
ORDER = ["Base", "Candy", "Night", "Jungle", "Winter"]


def background(style):
    top, bottom = style["sky"]
    parts = ['<rect width="580" height="1040" fill="url(#sky)"/>']
    deco = style["deco"]
    if deco == "clouds":
        for cx, cy, s in [(110, 170, 1.0), (420, 300, 0.8), (250, 470, 0.6)]:
            parts.append(f'<g fill="#ffffff" opacity="0.85"><ellipse cx="{cx}" cy="{cy}" rx="{70*s}" ry="{26*s}"/>'
                         f'<ellipse cx="{cx-30*s}" cy="{cy-14*s}" rx="{36*s}" ry="{26*s}"/>'
                         f'<ellipse cx="{cx+24*s}" cy="{cy-20*s}" rx="{40*s}" ry="{30*s}"/></g>')
    elif deco == "sprinkles":
        colours = ["#ff6fae", "#7ad0ff", "#fff07a", "#9be37a", "#c38cff"]
        for i in range(38):
            x = (i * 137) % 560 + 10
            y = (i * 251) % 760 + 30
            c = colours[i % len(colours)]
            parts.append(f'<rect x="{x}" y="{y}" width="22" height="7" rx="3.5" fill="{c}" opacity="0.75" '
                         f'transform="rotate({(i * 47) % 180} {x + 11} {y + 3})"/>')
        parts.append('<circle cx="470" cy="150" r="54" fill="#ffffff" opacity="0.7"/>')
        parts.append('<path d="M470 96 A54 54 0 0 1 470 204" fill="none" stroke="#ff6fae" stroke-width="14" opacity="0.6"/>')
    elif deco == "stars":
        for i in range(60):
            x = (i * 97) % 570 + 5
            y = (i * 173) % 720 + 10
            r = 1.5 + (i % 3)
            parts.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="{0.45 + 0.15 * (i % 4)}"/>')
        parts.append('<circle cx="440" cy="160" r="60" fill="#fff6c8"/>')
        parts.append('<circle cx="466" cy="140" r="56" fill="url(#sky)"/>')
    elif deco == "leaves":
        for i, (x, y, r) in enumerate([(40, 80, -30), (540, 140, 200), (20, 420, -10), (560, 520, 190), (80, 650, 20),
                                       (520, 40, 160)]):
            parts.append(f'<path d="M0 0 C40 -60 120 -60 160 0 C120 60 40 60 0 0 Z" fill="#4f9e46" opacity="0.35" '
                         f'transform="translate({x} {y}) rotate({r})"/>')
            parts.append(f'<path d="M0 0 L150 0" stroke="#2f6b2a" stroke-width="4" opacity="0.3" '
                         f'transform="translate({x} {y}) rotate({r})"/>')
    elif deco == "snow":
        for i in range(46):
            x = (i * 113) % 566 + 7
            y = (i * 197) % 780 + 12
            r = 3 + (i % 4)
            parts.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.9"/>')
    parts.append(f'<path d="M0 820 Q120 740 250 800 T580 760 L580 1040 L0 1040 Z" fill="{style["far"]}"/>')
    parts.append(f'<path d="M0 900 Q160 840 320 890 T580 870 L580 1040 L0 1040 Z" fill="{style["near"]}"/>')
    return doc(580, 1040, parts, gradient("sky", top, bottom))


def bomb(style):
    body, dark, spark = style["bomb"]
    return doc(128, 128, [
        f'<circle cx="60" cy="72" r="46" fill="{body}" stroke="{dark}" stroke-width="6"/>',
        '<ellipse cx="44" cy="56" rx="12" ry="8" fill="#ffffff" opacity="0.45"/>',
        f'<rect x="72" y="18" width="22" height="18" rx="4" fill="{dark}" transform="rotate(35 83 27)"/>',
        f'<path d="M92 22 Q104 8 114 14" fill="none" stroke="{dark}" stroke-width="4" stroke-linecap="round"/>',
        f'<circle cx="114" cy="13" r="8" fill="{spark}"/>',
        '<circle cx="114" cy="13" r="3.5" fill="#ffffff"/>',
    ])


def pin(style):
    light, dark = style["metal"]
    return doc(64, 64, [
        f'<circle cx="32" cy="32" r="27" fill="{light}" stroke="{dark}" stroke-width="6"/>',
        f'<circle cx="32" cy="32" r="8" fill="{dark}"/>',
    ])


def pendulum(style):
    body, dark, _ = style["bomb"]
    light, metal = style["metal"]
    return doc(128, 128, [
        f'<circle cx="64" cy="68" r="52" fill="{light}" stroke="{metal}" stroke-width="7"/>',
        f'<circle cx="64" cy="68" r="30" fill="{body}" stroke="{dark}" stroke-width="5"/>',
        '<ellipse cx="48" cy="50" rx="12" ry="8" fill="#ffffff" opacity="0.5"/>',
        f'<rect x="54" y="4" width="20" height="18" rx="5" fill="{metal}"/>',
    ])


def rope(style):
    light, dark = style["rope"]
    parts = [f'<rect x="4" y="0" width="8" height="256" rx="4" fill="{light}" stroke="{dark}" stroke-width="2"/>']
    for y in range(8, 256, 24):
        parts.append(f'<path d="M4 {y} L12 {y + 10}" stroke="{dark}" stroke-width="2.5"/>')
    return doc(16, 256, parts)


def rotor(style):
    body, dark, spark = style["bomb"]
    light, metal = style["metal"]
    return doc(256, 32, [
        f'<rect x="2" y="4" width="252" height="24" rx="12" fill="{light}" stroke="{metal}" stroke-width="4"/>',
        f'<rect x="16" y="12" width="224" height="8" rx="4" fill="{body}" opacity="0.8"/>',
        f'<circle cx="128" cy="16" r="11" fill="{dark}"/>',
        f'<circle cx="128" cy="16" r="4" fill="{spark}"/>',
    ])


def crate(style):
    body, dark, accent = style["crate"]
    return doc(128, 128, [
        f'<rect x="4" y="4" width="120" height="120" rx="12" fill="{body}" stroke="{dark}" stroke-width="8"/>',
        f'<rect x="54" y="4" width="20" height="120" fill="{accent}"/>',
        f'<rect x="4" y="54" width="120" height="20" fill="{accent}"/>',
        f'<circle cx="64" cy="64" r="14" fill="{accent}" stroke="{dark}" stroke-width="4"/>',
    ])


def ground_fill(style):
    base, light, speck = style["ground"]["fill"]
    return doc(64, 64, [
        f'<rect width="64" height="64" fill="{base}"/>',
        f'<circle cx="16" cy="18" r="7" fill="{light}"/>',
        f'<circle cx="46" cy="44" r="9" fill="{light}"/>',
        f'<circle cx="50" cy="12" r="3" fill="{speck}"/>',
        f'<circle cx="22" cy="50" r="2.5" fill="{speck}"/>',
    ])


def rgb(colour):
    return "#" + "".join(f"{round(c * 255):02x}" for c in colour[:3])


def ground_icon(style, fill_path):
    edge = rgb(style["ground"]["edge"])
    fill = style["ground"]["fill"][0] if style["ground"]["fill"] else "#7a5a3a"
    return doc(128, 128, [
        f'<path d="M6 52 Q40 36 70 48 T122 44 L122 122 L6 122 Z" fill="{fill}"/>',
        f'<path d="M6 52 Q40 36 70 48 T122 44" fill="none" stroke="{edge}" stroke-width="12" stroke-linecap="round"/>',
        '<circle cx="36" cy="84" r="8" fill="#000000" opacity="0.15"/>',
        '<circle cx="88" cy="96" r="10" fill="#000000" opacity="0.15"/>',
    ])


def line_texture(style):
    main, core, edge = style["line"]
    return doc(64, 16, [
        f'<rect x="0" y="0" width="64" height="16" fill="{main}"/>',
        f'<rect x="0" y="0" width="64" height="3" fill="{edge}"/>',
        f'<rect x="0" y="13" width="64" height="3" fill="{edge}"/>',
        f'<rect x="0" y="6" width="64" height="4" fill="{core}"/>',
    ])


def line_icon(style):
    main, core, edge = style["line"] if style["line"] else ("#2b2b33", "#4a4a57", "#1c1c22")
    return doc(128, 128, [
        f'<path d="M14 96 C34 40 58 40 66 70 S100 104 116 34" fill="none" stroke="{edge}" stroke-width="22" stroke-linecap="round"/>',
        f'<path d="M14 96 C34 40 58 40 66 70 S100 104 116 34" fill="none" stroke="{main}" stroke-width="15" stroke-linecap="round"/>',
        f'<path d="M14 96 C34 40 58 40 66 70 S100 104 116 34" fill="none" stroke="{core}" stroke-width="4" stroke-linecap="round"/>',
    ])


def cursor(style):
    colour = style["cursor"]
    return doc(64, 64, [
        f'<circle cx="32" cy="32" r="26" fill="none" stroke="{colour}" stroke-width="6"/>',
        f'<circle cx="32" cy="32" r="6" fill="{colour}"/>',
        '<circle cx="32" cy="32" r="26" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.6"/>',
    ])


def accessory(kind, colour, line):
    if kind == "bow":
        return [f'<path d="M64 22 L40 8 L40 36 Z M64 22 L88 8 L88 36 Z" fill="{colour}" stroke="{line}" stroke-width="3" stroke-linejoin="round"/>',
                f'<circle cx="64" cy="22" r="7" fill="{colour}" stroke="{line}" stroke-width="3"/>']
    if kind == "nightcap":
        return [f'<path d="M30 30 Q64 -4 100 26 L118 4 L112 30 Z" fill="{colour}" stroke="{line}" stroke-width="3" stroke-linejoin="round"/>',
                '<circle cx="118" cy="6" r="7" fill="#ffffff"/>',
                '<rect x="28" y="24" width="76" height="10" rx="5" fill="#ffffff"/>']
    if kind == "leaves":
        return [f'<path d="M64 20 C52 0 36 4 32 14 C44 14 54 18 64 20 Z" fill="{colour}" stroke="{line}" stroke-width="2"/>',
                f'<path d="M64 20 C76 0 92 4 96 14 C84 14 74 18 64 20 Z" fill="{colour}" stroke="{line}" stroke-width="2"/>',
                f'<path d="M64 20 C60 2 66 -4 70 2 C70 8 68 14 64 20 Z" fill="{colour}" stroke="{line}" stroke-width="2"/>']
    if kind == "beanie":
        return [f'<path d="M28 34 Q64 -10 100 34 Z" fill="{colour}" stroke="{line}" stroke-width="3"/>',
                '<rect x="24" y="28" width="80" height="12" rx="6" fill="#ffffff"/>',
                '<circle cx="64" cy="6" r="8" fill="#ffffff"/>']
    return []


def character(kind, look, stage):
    fill, line, extra, colour = look
    if stage == "destroyed":
        fill, line = "#9aa0a6", "#4d5156"
    parts = character_art.body("ears", fill, line) + character_art.face(stage, line)
    if stage != "destroyed":
        parts += accessory(extra, colour, line)
    return doc(128, 128, parts)


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def make_kit(key):
    style = KIT_STYLES[key]
    folder = key.lower()
    out = os.path.join(KITS, folder)
    os.makedirs(out, exist_ok=True)
    rel = lambda name: f"kits/{folder}/{name}"
    art = {}
    write(os.path.join(out, "bg.svg"), background(style)); art["BG"] = rel("bg.svg")
    write(os.path.join(out, "bomb.svg"), bomb(style)); art["Bomb"] = rel("bomb.svg")
    write(os.path.join(out, "pendulum.svg"), pendulum(style)); art["HinglePendulum"] = rel("pendulum.svg")
    write(os.path.join(out, "rope.svg"), rope(style)); art["HinglePendulumLine"] = rel("rope.svg")
    write(os.path.join(out, "rotor.svg"), rotor(style)); art["Clockwise"] = rel("rotor.svg")
    write(os.path.join(out, "line-icon.svg"), line_icon(style)); art["Line"] = rel("line-icon.svg")
    if key == "Base":
        # The levels' own art, so that a Base level looks as it was authored.
        art["Hingle"] = "art/ball.svg"
        art["Falling"] = "art/crate.svg"
        art["Drow"] = "art/cursor.svg"
        fill_texture, line_texture_path = "art/ground-fill.svg", "art/ink.svg"
        views = {kind: {stage_key: f"art/characters/{kind.lower()}-{stage}.svg" for stage, stage_key in STAGES}
                 for kind in ("Simba", "Marmon")}
    else:
        write(os.path.join(out, "pin.svg"), pin(style)); art["Hingle"] = rel("pin.svg")
        write(os.path.join(out, "crate.svg"), crate(style)); art["Falling"] = rel("crate.svg")
        write(os.path.join(out, "cursor.svg"), cursor(style)); art["Drow"] = rel("cursor.svg")
        write(os.path.join(out, "ground-fill.svg"), ground_fill(style)); fill_texture = rel("ground-fill.svg")
        write(os.path.join(out, "line.svg"), line_texture(style)); line_texture_path = rel("line.svg")
        views = {}
        for kind in ("Simba", "Marmon"):
            views[kind] = {}
            for stage, stage_key in STAGES:
                name = f"{kind.lower()}-{stage}.svg"
                write(os.path.join(out, name), character(kind, style[kind.lower()], stage))
                views[kind][stage_key] = rel(name)
    write(os.path.join(out, "ground.svg"), ground_icon(style, fill_texture)); art["Ground"] = rel("ground.svg")
    art["CharacterSimba"] = views["Simba"]["Stage1"]
    art["CharacterMarmon"] = views["Marmon"]["Stage1"]

    kit = {
        "format": 1,
        "CustomKey": key,
        "CustomElements": [{"CustomType": slot, "Sprite": {"texture": art[slot], "size": SIZES[slot]}} for slot in SLOTS],
        "CustomShape": {"fillTexture": fill_texture, "fillColor": [1, 1, 1, 1], "fillTileSize": 1.25,
                        "edgeColor": style["ground"]["edge"], "edgeWidth": 0.16},
        "CustomMaterial": {"texture": line_texture_path, "tint": [1, 1, 1, 1]},
        "SimbaData": {k: {"texture": v, "size": [1.0, 1.0]} for k, v in views["Simba"].items()},
        "MarmonData": {k: {"texture": v, "size": [1.0, 1.0]} for k, v in views["Marmon"].items()},
    }
    lines = ['{', '  "format": 1,', f'  "CustomKey": {json.dumps(key)},', '  "CustomElements": [']
    lines.append(",\n".join("    " + json.dumps(e) for e in kit["CustomElements"]))
    lines.append("  ],")
    for field in ("CustomShape", "CustomMaterial", "SimbaData", "MarmonData"):
        lines.append(f'  "{field}": {json.dumps(kit[field])}' + ("," if field != "MarmonData" else ""))
    lines.append("}")
    write(os.path.join(out, "kit.json"), "\n".join(lines) + "\n")
    return f"kits/{folder}/kit.json"


def main():
    os.makedirs(KITS, exist_ok=True)
    paths = [make_kit(key) for key in ORDER]
    write(os.path.join(KITS, "kits.json"),
          '{\n  "format": 1,\n  "kits": [\n' + ",\n".join(f'    "{p}"' for p in paths) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
