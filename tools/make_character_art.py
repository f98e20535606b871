#!/usr/bin/env python3
"""Writes the character sprites into content/art/characters: four stages (normal, damaged,
destroyed, emotion) for every character kind, and content/characters/views.json naming them.

Two families that tell at a glance whom to protect: the friends (Marmon, Simba, Melon, Mursday)
are round, in warm light colours, and smile; the bullies (Bully, Bench, Tigra) are square, dark,
horned or spiked, and scowl. The levels put friends only on the protected side and bullies only on
the hostile one. The kits dress Marmon and Simba with the friendly body and face of this file.

Run from the repository root: python3 tools/make_character_art.py. The output is deterministic.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
ART = os.path.join(ROOT, "art", "characters")

# kind: (body colour, outline colour, shape, hostile)
KINDS = {
    "Bully": ("#8c2f39", "#3d0f15", "horns", True),
    "Mursday": ("#b99bf0", "#5b3f94", "round", False),
    "Melon": ("#7fd37a", "#2f6b2e", "round", False),
    "Bench": ("#4b4e8c", "#1c1d40", "horns", True),
    "Marmon": ("#f2a93b", "#86560f", "ears", False),
    "Tigra": ("#3f5a4a", "#15241b", "spikes", True),
    "Simba": ("#e8c547", "#7d6510", "ears", False),
}
STAGES = ["normal", "damaged", "destroyed", "emotion"]


def body(shape, fill, line):
    parts = []
    if shape == "ears":
        parts.append(f'<path d="M18 36 L26 8 L46 28 Z M110 36 L102 8 L82 28 Z" fill="{fill}" stroke="{line}" stroke-width="5" stroke-linejoin="round"/>')
    if shape == "horns":
        parts.append(f'<path d="M22 34 Q10 14 20 2 Q28 20 44 24 Z M106 34 Q118 14 108 2 Q100 20 84 24 Z" fill="#e8e0d0" stroke="{line}" stroke-width="5" stroke-linejoin="round"/>')
    if shape == "spikes":
        parts.append(f'<path d="M20 30 L30 4 L44 24 L56 2 L64 22 L72 2 L84 24 L98 4 L108 30 Z" fill="{line}" stroke="{line}" stroke-width="4" stroke-linejoin="round"/>')
    if shape in ("square", "horns", "spikes"):
        parts.append(f'<rect x="14" y="18" width="100" height="100" rx="16" fill="{fill}" stroke="{line}" stroke-width="6"/>')
    else:
        parts.append(f'<circle cx="64" cy="68" r="50" fill="{fill}" stroke="{line}" stroke-width="6"/>')
    if shape == "spikes":
        parts.append(f'<path d="M14 60 L34 66 M14 82 L32 84 M114 60 L94 66 M114 82 L96 84" stroke="{line}" stroke-width="6" stroke-linecap="round"/>')
    return parts


def angry_face(stage, line):
    """A scowl: brows down to the middle, red-rimmed eyes, a frown with teeth."""
    if stage == "destroyed":
        return face(stage, line)
    brows = '<path d="M28 42 L54 54 M100 42 L74 54" stroke="#15100f" stroke-width="8" stroke-linecap="round"/>'
    eyes = ['<circle cx="44" cy="64" r="9" fill="#ffe9a8"/>', '<circle cx="84" cy="64" r="9" fill="#ffe9a8"/>',
            '<circle cx="46" cy="66" r="5" fill="#15100f"/>', '<circle cx="82" cy="66" r="5" fill="#15100f"/>']
    if stage == "damaged":
        return [brows] + eyes + [
            '<path d="M44 100 L54 92 L64 100 L74 92 L84 100" fill="none" stroke="#15100f" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>',
            '<rect x="74" y="24" width="34" height="12" rx="4" fill="#fff4e0" stroke="#b8a07a" stroke-width="3" transform="rotate(25 91 30)"/>',
        ]
    if stage == "emotion":
        # A snarl: the mouth open on its teeth.
        return [brows] + eyes + [
            '<path d="M40 88 Q64 80 88 88 L84 106 Q64 112 44 106 Z" fill="#3b0d10" stroke="#15100f" stroke-width="4" stroke-linejoin="round"/>',
            '<path d="M46 90 L52 98 L58 90 L64 98 L70 90 L76 98 L82 90" fill="#ffffff" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>',
        ]
    return [brows] + eyes + [
        '<path d="M42 100 Q64 86 86 100" fill="none" stroke="#15100f" stroke-width="6" stroke-linecap="round"/>',
        '<path d="M54 95 L57 101 L60 94 M68 94 L71 101 L74 95" fill="#ffffff" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>',
    ]


def face(stage, line):
    if stage == "destroyed":
        return [
            f'<path d="M36 50 L52 66 M52 50 L36 66 M76 50 L92 66 M92 50 L76 66" stroke="{line}" stroke-width="6" stroke-linecap="round"/>',
            f'<path d="M44 94 Q64 84 84 94" fill="none" stroke="{line}" stroke-width="6" stroke-linecap="round"/>',
        ]
    if stage == "damaged":
        return [
            '<circle cx="44" cy="60" r="7" fill="#2b2b2b"/>',
            '<circle cx="84" cy="60" r="7" fill="#2b2b2b"/>',
            '<path d="M46 98 Q64 84 82 98" fill="none" stroke="#2b2b2b" stroke-width="6" stroke-linecap="round"/>',
            '<rect x="74" y="24" width="34" height="12" rx="4" fill="#fff4e0" stroke="#b8a07a" stroke-width="3" transform="rotate(25 91 30)"/>',
        ]
    if stage == "emotion":
        return [
            '<path d="M36 60 Q44 50 52 60" fill="none" stroke="#2b2b2b" stroke-width="6" stroke-linecap="round"/>',
            '<circle cx="84" cy="58" r="7" fill="#2b2b2b"/>',
            '<path d="M42 84 Q64 112 86 84 Z" fill="#7a1f2b"/>',
            '<ellipse cx="64" cy="98" rx="10" ry="6" fill="#e8707f"/>',
        ]
    return [
        '<circle cx="44" cy="60" r="7" fill="#2b2b2b"/>',
        '<circle cx="84" cy="60" r="7" fill="#2b2b2b"/>',
        '<path d="M44 86 Q64 104 84 86" fill="none" stroke="#2b2b2b" stroke-width="6" stroke-linecap="round"/>',
    ]


def svg(kind, stage):
    fill, line, shape, hostile = KINDS[kind]
    if stage == "destroyed":
        fill, line = "#9aa0a6", "#4d5156"
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">']
    parts += ["  " + p for p in body(shape, fill, line) + (angry_face if hostile else face)(stage, line)]
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    os.makedirs(ART, exist_ok=True)
    entries = []
    for kind in KINDS:
        entry = {"CharacterType": kind}
        for stage, key in zip(STAGES, ["Stage1", "Stage2", "Stage3", "StageEmotion"]):
            name = f"{kind.lower()}-{stage}.svg"
            with open(os.path.join(ART, name), "w") as f:
                f.write(svg(kind, stage))
            entry[key] = {"texture": f"art/characters/{name}", "size": [1.0, 1.0]}
        entries.append(entry)
    with open(os.path.join(ROOT, "characters", "views.json"), "w") as f:
        f.write('{\n  "format": 1,\n  "_charactersData": [\n')
        f.write(",\n".join("    " + json.dumps(e) for e in entries))
        f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
