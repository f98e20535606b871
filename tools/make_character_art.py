#!/usr/bin/env python3
"""Writes the character sprites into content/art/characters: four stages (normal, damaged,
destroyed, emotion) for every character kind, and content/characters/views.json naming them.

Run from the repository root: python3 tools/make_character_art.py. The output is deterministic.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
ART = os.path.join(ROOT, "art", "characters")

# kind: (body colour, outline colour, shape)
KINDS = {
    "Bully": ("#d9534f", "#7a2320", "square"),
    "Mursday": ("#8e6bd1", "#43306e", "round"),
    "Melon": ("#6cc36a", "#2f6b2e", "round"),
    "Bench": ("#c58b4c", "#6b4520", "square"),
    "Marmon": ("#f2a93b", "#86560f", "ears"),
    "Tigra": ("#f07f2e", "#7d3a0c", "ears"),
    "Simba": ("#e8c547", "#7d6510", "ears"),
}
STAGES = ["normal", "damaged", "destroyed", "emotion"]


def body(shape, fill, line):
    parts = []
    if shape == "ears":
        parts.append(f'<path d="M18 36 L26 8 L46 28 Z M110 36 L102 8 L82 28 Z" fill="{fill}" stroke="{line}" stroke-width="5" stroke-linejoin="round"/>')
    if shape == "square":
        parts.append(f'<rect x="14" y="18" width="100" height="100" rx="22" fill="{fill}" stroke="{line}" stroke-width="6"/>')
    else:
        parts.append(f'<circle cx="64" cy="68" r="50" fill="{fill}" stroke="{line}" stroke-width="6"/>')
    return parts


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
    fill, line, shape = KINDS[kind]
    if stage == "destroyed":
        fill, line = "#9aa0a6", "#4d5156"
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">']
    parts += ["  " + p for p in body(shape, fill, line) + face(stage, line)]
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
