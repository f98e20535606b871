#!/usr/bin/env python3
"""Writes the art of the screens into content/ui: backgrounds, cards, buttons and icons, in one
palette. Every file is drawn at the aspect it is shown at in the 1080x1920 reference layout
(content/scenes/main.json), so nothing is stretched out of shape. Text is never part of the art:
labels draw it, in the player's language.

Run from the repository root: python3 tools/make_ui_art.py. The output is deterministic.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "ui")

NAVY = "#26324a"
CREAM = "#fff7ea"
CREAM_EDGE = "#e6d3b3"
ORANGE = "#f29b38"
ORANGE_DARK = "#c8731a"
GREEN = "#43b86b"
GREEN_DARK = "#2e8b4e"
BLUE = "#4a90d9"
BLUE_DARK = "#2f6db0"
PINK = "#e5576a"
PINK_DARK = "#b23a4c"
GOLD = "#f6c431"
GOLD_DARK = "#c98a12"
PURPLE = "#8e6bd1"
PURPLE_DARK = "#6a4aa8"
TEAL = "#2fb3a6"
TEAL_DARK = "#1f8579"
WHITE = "#ffffff"


def svg(name, w, h, body):
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + "\n".join("  " + line for line in body) + "\n</svg>\n")
    with open(os.path.join(OUT, name), "w", encoding="utf-8") as f:
        f.write(text)


def star(cx, cy, r, fill, stroke, width):
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.48
        a = -math.pi / 2 + i * math.pi / 5
        points.append(f"{cx + radius * math.cos(a):.1f},{cy + radius * math.sin(a):.1f}")
    return (f'<polygon points="{" ".join(points)}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" '
            f'stroke-linejoin="round"/>')


def pill(name, color, dark, w=560, h=160):
    r = (h - 14) / 2
    svg(name, w, h, [
        f'<rect x="4" y="14" width="{w - 8}" height="{h - 16}" rx="{r}" fill="{dark}"/>',
        f'<rect x="4" y="2" width="{w - 8}" height="{h - 16}" rx="{r}" fill="{color}"/>',
        f'<rect x="{r * 0.6:.0f}" y="12" width="{w - r * 1.2:.0f}" height="{(h - 16) * 0.3:.0f}" rx="{(h - 16) * 0.15:.0f}" '
        f'fill="{WHITE}" fill-opacity="0.25"/>',
    ])


def round_button(name, color, dark, icon):
    svg(name, 150, 150, [
        f'<circle cx="75" cy="81" r="67" fill="{dark}"/>',
        f'<circle cx="75" cy="73" r="67" fill="{color}"/>',
        f'<path d="M30 52 A52 52 0 0 1 120 52" fill="none" stroke="{WHITE}" stroke-opacity="0.25" stroke-width="10" '
        f'stroke-linecap="round"/>',
    ] + icon)


def gear(cx, cy):
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        x, y = cx + 30 * math.cos(a), cy + 30 * math.sin(a)
        teeth.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="{WHITE}"/>')
    return teeth + [f'<circle cx="{cx}" cy="{cy}" r="27" fill="{WHITE}"/>',
                    f'<circle cx="{cx}" cy="{cy}" r="11" fill="{ORANGE}"/>']


def card(name, w, h, ribbon, ribbon_dark, ribbon_width=None):
    rw = ribbon_width or int(w * 0.86)
    rx0 = (w - rw) / 2
    return svg(name, w, h, [
        f'<rect x="10" y="86" width="{w - 20}" height="{h - 96}" rx="48" fill="{NAVY}" fill-opacity="0.25"/>',
        f'<rect x="10" y="70" width="{w - 20}" height="{h - 96}" rx="48" fill="{CREAM}" stroke="{CREAM_EDGE}" '
        f'stroke-width="8"/>',
        # the ribbon across the top edge, with folded ends
        f'<path d="M{rx0 - 30:.0f} 40 L{rx0 + 20:.0f} 40 L{rx0 + 20:.0f} 150 L{rx0 - 30:.0f} 150 L{rx0 - 6:.0f} 95 Z" '
        f'fill="{ribbon_dark}"/>',
        f'<path d="M{w - rx0 + 30:.0f} 40 L{w - rx0 - 20:.0f} 40 L{w - rx0 - 20:.0f} 150 L{w - rx0 + 30:.0f} 150 '
        f'L{w - rx0 + 6:.0f} 95 Z" fill="{ribbon_dark}"/>',
        f'<rect x="{rx0:.0f}" y="8" width="{rw}" height="128" rx="26" fill="{ribbon}"/>',
        f'<rect x="{rx0 + 24:.0f}" y="20" width="{rw - 48}" height="26" rx="13" fill="{WHITE}" fill-opacity="0.25"/>',
    ])


def main():
    os.makedirs(OUT, exist_ok=True)

    # Backgrounds.
    clouds = []
    for cx, cy, s in ((200, 240, 1.0), (900, 170, 0.7), (130, 800, 0.7), (920, 930, 0.6)):
        clouds.append(f'<g transform="translate({cx} {cy}) scale({s})" fill="{WHITE}" fill-opacity="0.85">'
                      '<circle cx="-70" cy="10" r="55"/><circle cx="0" cy="-20" r="75"/><circle cx="80" cy="12" r="55"/>'
                      '<rect x="-125" y="10" width="260" height="55" rx="27"/></g>')
    svg("loading-bg.svg", 1080, 1920, [
        '<defs><linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1600">'
        '<stop offset="0" stop-color="#9fd3f5"/><stop offset="1" stop-color="#eef7fd"/></linearGradient></defs>',
        '<rect width="1080" height="1920" fill="url(#sky)"/>',
    ] + clouds + [
        # hills
        '<path d="M0 1560 Q270 1440 540 1540 T1080 1500 L1080 1920 L0 1920 Z" fill="#8fd07f"/>',
        '<path d="M0 1660 Q300 1580 620 1670 T1080 1640 L1080 1920 L0 1920 Z" fill="#6cbf62"/>',
        # a falling bomb...
        '<g transform="translate(700 1000) rotate(20)">'
        f'<circle cx="0" cy="0" r="62" fill="{NAVY}"/>'
        f'<rect x="-16" y="-84" width="32" height="28" rx="6" fill="{NAVY}"/>'
        f'<path d="M0 -84 Q18 -120 44 -118" fill="none" stroke="{ORANGE_DARK}" stroke-width="8" stroke-linecap="round"/>'
        f'<circle cx="48" cy="-118" r="14" fill="{GOLD}"/>'
        '<circle cx="-20" cy="-20" r="14" fill="#ffffff" fill-opacity="0.3"/></g>',
        # ...stopped by a drawn ink line over a happy character
        f'<path d="M300 1330 Q540 1110 800 1310" fill="none" stroke="{NAVY}" stroke-width="34" stroke-linecap="round"/>',
        f'<path d="M328 1300 Q540 1130 770 1284" fill="none" stroke="#4b5d80" stroke-width="8" stroke-linecap="round" '
        'stroke-opacity="0.6"/>',
        '<g transform="translate(540 1455)">'
        f'<path d="M-78 -40 L-62 -112 L-18 -70 Z M78 -40 L62 -112 L18 -70 Z" fill="{ORANGE}"/>'
        f'<circle cx="0" cy="0" r="92" fill="{ORANGE}"/>'
        f'<circle cx="-32" cy="-12" r="12" fill="{NAVY}"/><circle cx="32" cy="-12" r="12" fill="{NAVY}"/>'
        f'<path d="M-34 26 Q0 62 34 26" fill="none" stroke="{NAVY}" stroke-width="10" stroke-linecap="round"/></g>',
    ])

    # The loading bar's track; the fill is a plain rectangle laid inside it.
    svg("bar-track.svg", 840, 84, [
        f'<rect x="0" y="6" width="840" height="78" rx="39" fill="{NAVY}" fill-opacity="0.3"/>',
        f'<rect x="0" y="0" width="840" height="76" rx="38" fill="{NAVY}"/>',
        '<rect x="10" y="10" width="820" height="56" rx="28" fill="#3a4868"/>',
    ])

    # Buttons.
    pill("pill-green.svg", GREEN, GREEN_DARK)
    pill("pill-blue.svg", BLUE, BLUE_DARK)
    pill("pill-orange.svg", ORANGE, ORANGE_DARK)
    pill("pill-blue-wide.svg", BLUE, BLUE_DARK, 420, 120)
    round_button("round-settings.svg", ORANGE, ORANGE_DARK, gear(75, 73))
    round_button("round-shop.svg", ORANGE, ORANGE_DARK, [
        f'<path d="M42 58 L108 58 L100 112 L50 112 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" '
        'stroke-linejoin="round"/>',
        f'<path d="M58 60 L58 50 A17 17 0 0 1 92 50 L92 60" fill="none" stroke="{WHITE}" stroke-width="8" '
        'stroke-linecap="round"/>',
        f'<circle cx="75" cy="84" r="9" fill="{ORANGE}"/>',
    ])
    round_button("round-retry.svg", BLUE, BLUE_DARK, [
        f'<path d="M104 73 A29 29 0 1 1 94 51" fill="none" stroke="{WHITE}" stroke-width="13" stroke-linecap="round"/>',
        f'<path d="M80 36 L108 40 L100 66 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="4" stroke-linejoin="round"/>',
    ])
    round_button("round-apps.svg", ORANGE, ORANGE_DARK, [
        f'<rect x="{x}" y="{y}" width="26" height="26" rx="7" fill="{WHITE}"/>'
        for x in (44, 80) for y in (42, 78)
    ])
    round_button("round-close.svg", PINK, PINK_DARK, [
        f'<path d="M52 50 L98 96 M98 50 L52 96" stroke="{WHITE}" stroke-width="16" stroke-linecap="round"/>',
    ])
    round_button("round-back.svg", BLUE, BLUE_DARK, [
        f'<path d="M104 73 L52 73 M74 48 L48 73 L74 98" fill="none" stroke="{WHITE}" stroke-width="15" '
        'stroke-linecap="round" stroke-linejoin="round"/>',
    ])

    # Icons laid on buttons.
    svg("icon-video.svg", 96, 96, [
        f'<rect x="6" y="22" width="62" height="52" rx="12" fill="{WHITE}"/>',
        f'<path d="M70 40 L92 28 L92 68 L70 56 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="4" stroke-linejoin="round"/>',
        f'<path d="M28 36 L48 48 L28 60 Z" fill="{BLUE}"/>',
    ])
    svg("icon-skip.svg", 96, 96, [
        f'<path d="M10 22 L46 48 L10 74 Z M46 22 L82 48 L46 74 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" '
        'stroke-linejoin="round"/>',
        f'<rect x="80" y="20" width="10" height="56" rx="5" fill="{WHITE}"/>',
    ])

    # The in-game bar along the top edge.
    svg("game-bar.svg", 1080, 230, [
        f'<path d="M0 0 L1080 0 L1080 170 Q1080 214 1036 214 L44 214 Q0 214 0 170 Z" fill="{NAVY}" fill-opacity="0.18"/>',
        f'<path d="M0 0 L1080 0 L1080 160 Q1080 200 1040 200 L40 200 Q0 200 0 160 Z" fill="{WHITE}" fill-opacity="0.82"/>',
        f'<rect x="380" y="52" width="320" height="100" rx="50" fill="{NAVY}"/>',
    ])

    # Cards of the overlays.
    card("card-victory.svg", 900, 1220, GOLD, GOLD_DARK)
    card("card-lose.svg", 900, 1040, PINK, PINK_DARK)
    card("card-rate.svg", 880, 980, BLUE, BLUE_DARK)
    card("card-list.svg", 980, 1300, ORANGE, ORANGE_DARK)
    # The message canvas: a short sentence and one button.
    card("card-message.svg", 860, 720, GREEN, GREEN_DARK)

    svg("stars-three.svg", 600, 220, [
        '<path d="M60 200 Q300 150 540 200" fill="none" stroke="#f3e2c0" stroke-width="14" stroke-linecap="round"/>',
        star(120, 132, 70, GOLD, GOLD_DARK, 8),
        star(480, 132, 70, GOLD, GOLD_DARK, 8),
        star(300, 104, 96, GOLD, GOLD_DARK, 10),
    ])
    svg("stars-five.svg", 720, 150, [star(72 + i * 144, 78, 62, GOLD, GOLD_DARK, 7) for i in range(5)])
    svg("burst.svg", 400, 400, [
        f'<path d="M200 200 L{200 + 200 * math.cos(a):.1f} {200 + 200 * math.sin(a):.1f} '
        f'L{200 + 200 * math.cos(a + 0.2):.1f} {200 + 200 * math.sin(a + 0.2):.1f} Z" fill="{GOLD}" fill-opacity="0.35"/>'
        for a in (i * math.pi / 6 for i in range(12))
    ])

    # The other-apps list: a row per app and the apps' own icons.
    svg("list-row.svg", 860, 230, [
        f'<rect x="4" y="16" width="852" height="210" rx="40" fill="{NAVY}" fill-opacity="0.15"/>',
        f'<rect x="4" y="4" width="852" height="210" rx="40" fill="{WHITE}" stroke="{CREAM_EDGE}" stroke-width="6"/>',
    ])
    svg("app-boats.svg", 160, 160, [
        '<rect width="160" height="160" rx="36" fill="#5bc0de"/>',
        '<path d="M0 118 Q40 104 80 118 T160 118 L160 124 Q160 160 124 160 L36 160 Q0 160 0 124 Z" fill="#2f8fb8"/>',
        f'<path d="M34 96 L126 96 L108 120 L52 120 Z" fill="{WHITE}"/>',
        f'<path d="M80 32 L80 92 L44 92 Z" fill="{CREAM}"/><path d="M86 42 L86 92 L116 92 Z" fill="{ORANGE}"/>',
    ])
    svg("app-marbles.svg", 160, 160, [
        '<rect width="160" height="160" rx="36" fill="#8e6bd1"/>',
        f'<path d="M20 50 L120 70 M40 100 L140 120" stroke="{CREAM}" stroke-width="10" stroke-linecap="round"/>',
        f'<circle cx="52" cy="40" r="16" fill="{GOLD}"/><circle cx="104" cy="94" r="16" fill="{PINK}"/>',
        f'<circle cx="72" cy="132" r="14" fill="{GREEN}"/>',
    ])
    svg("app-colors.svg", 160, 160, [
        '<rect width="160" height="160" rx="36" fill="#fdf1dc"/>',
        f'<circle cx="58" cy="62" r="34" fill="{PINK}" fill-opacity="0.9"/>',
        f'<circle cx="102" cy="62" r="34" fill="{BLUE}" fill-opacity="0.9"/>',
        f'<circle cx="80" cy="100" r="34" fill="{GOLD}" fill-opacity="0.9"/>',
    ])

    # The loader blocker's spinner and the toast's card.
    dots = []
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        dots.append(f'<circle cx="{80 + 56 * math.cos(a):.1f}" cy="{80 + 56 * math.sin(a):.1f}" r="{6 + i * 1.6:.1f}" '
                    f'fill="{WHITE}" fill-opacity="{0.3 + i * 0.1:.1f}"/>')
    svg("spinner.svg", 160, 160, dots)
    svg("toast.svg", 840, 190, [
        f'<rect x="6" y="20" width="828" height="166" rx="46" fill="{NAVY}" fill-opacity="0.25"/>',
        f'<rect x="6" y="6" width="828" height="166" rx="46" fill="{WHITE}" stroke="{CREAM_EDGE}" stroke-width="6"/>',
        f'<circle cx="100" cy="89" r="64" fill="{CREAM}"/>',
    ])

    # The settings panel: its card, the volume sliders, the language arrows, the vibration switch.
    card("card-settings.svg", 900, 1500, GREEN, GREEN_DARK)
    svg("slider-track.svg", 620, 40, [
        f'<rect x="0" y="4" width="620" height="32" rx="16" fill="{CREAM_EDGE}"/>',
        f'<rect x="6" y="10" width="608" height="10" rx="5" fill="{NAVY}" fill-opacity="0.12"/>',
    ])
    svg("slider-fill.svg", 620, 40, [
        f'<rect x="0" y="4" width="620" height="32" rx="16" fill="{ORANGE}"/>',
        f'<rect x="10" y="10" width="600" height="8" rx="4" fill="{WHITE}" fill-opacity="0.3"/>',
    ])
    svg("slider-knob.svg", 84, 84, [
        f'<circle cx="42" cy="46" r="36" fill="{NAVY}" fill-opacity="0.25"/>',
        f'<circle cx="42" cy="41" r="36" fill="{WHITE}" stroke="{ORANGE_DARK}" stroke-width="6"/>',
        f'<circle cx="42" cy="41" r="12" fill="{ORANGE}"/>',
    ])
    svg("icon-music.svg", 96, 96, [
        f'<path d="M36 70 L36 20 L80 10 L80 60" fill="none" stroke="{NAVY}" stroke-width="9" stroke-linejoin="round"/>',
        f'<ellipse cx="26" cy="72" rx="15" ry="12" fill="{NAVY}"/><ellipse cx="70" cy="62" rx="15" ry="12" fill="{NAVY}"/>',
    ])
    svg("icon-sound.svg", 96, 96, [
        f'<path d="M10 36 L30 36 L54 14 L54 82 L30 60 L10 60 Z" fill="{NAVY}" stroke="{NAVY}" stroke-width="4" '
        'stroke-linejoin="round"/>',
        f'<path d="M66 34 Q76 48 66 62 M76 24 Q92 48 76 72" fill="none" stroke="{NAVY}" stroke-width="7" '
        'stroke-linecap="round"/>',
    ])
    svg("icon-vibration.svg", 96, 96, [
        f'<rect x="30" y="12" width="36" height="72" rx="8" fill="{NAVY}"/>',
        f'<rect x="36" y="22" width="24" height="46" rx="3" fill="{CREAM}"/>',
        f'<path d="M18 30 L10 40 L18 50 L10 60 M78 30 L86 40 L78 50 L86 60" fill="none" stroke="{NAVY}" '
        'stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>',
    ])
    round_button("round-prev.svg", BLUE, BLUE_DARK, [
        f'<path d="M88 44 L58 73 L88 102" fill="none" stroke="{WHITE}" stroke-width="16" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
    ])
    round_button("round-next.svg", BLUE, BLUE_DARK, [
        f'<path d="M62 44 L92 73 L62 102" fill="none" stroke="{WHITE}" stroke-width="16" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
    ])
    svg("switch-track.svg", 290, 110, [
        f'<rect x="0" y="6" width="290" height="104" rx="52" fill="{NAVY}" fill-opacity="0.2"/>',
        f'<rect x="0" y="0" width="290" height="104" rx="52" fill="{CREAM_EDGE}"/>',
    ])
    svg("switch-fill.svg", 290, 110, [
        f'<rect x="0" y="0" width="290" height="104" rx="52" fill="{GREEN}"/>',
        f'<rect x="30" y="12" width="230" height="20" rx="10" fill="{WHITE}" fill-opacity="0.25"/>',
    ])
    svg("switch-knob.svg", 110, 110, [
        f'<circle cx="55" cy="60" r="46" fill="{NAVY}" fill-opacity="0.25"/>',
        f'<circle cx="55" cy="53" r="46" fill="{WHITE}"/>',
    ])
    svg("icon-switch-on.svg", 48, 48, [
        f'<path d="M10 25 L20 35 L38 13" fill="none" stroke="{WHITE}" stroke-width="8" stroke-linecap="round" '
        'stroke-linejoin="round"/>',
    ])
    svg("icon-switch-off.svg", 48, 48, [
        f'<circle cx="24" cy="24" r="14" fill="none" stroke="{NAVY}" stroke-opacity="0.45" stroke-width="7"/>',
    ])
    # The daily gift beside its title.
    svg("icon-gift.svg", 96, 96, [
        f'<rect x="12" y="40" width="72" height="48" rx="8" fill="{PINK}"/>',
        f'<rect x="6" y="28" width="84" height="20" rx="6" fill="{PINK_DARK}"/>',
        f'<rect x="42" y="28" width="12" height="60" fill="{GOLD}"/>',
        f'<path d="M48 28 Q30 4 20 18 Q16 28 48 28 Q80 28 76 18 Q66 4 48 28 Z" fill="none" stroke="{GOLD}" '
        'stroke-width="7" stroke-linejoin="round"/>',
    ])


    end_screens()
    shop_art()


def end_screens():
    """The end screen with its record picture, the rating screen and the booster popup."""
    card("card-end.svg", 900, 1600, GREEN, GREEN_DARK)
    card("card-rating.svg", 900, 1240, PURPLE, PURPLE_DARK)
    card("card-booster.svg", 900, 1220, TEAL, TEAL_DARK)

    # The record picture's frame: the picture is fitted inside, on the dark mat.
    svg("picture-frame.svg", 560, 700, [
        f'<rect x="4" y="14" width="552" height="682" rx="36" fill="{NAVY}" fill-opacity="0.25"/>',
        f'<rect x="4" y="4" width="552" height="682" rx="36" fill="{NAVY}"/>',
        '<rect x="20" y="20" width="520" height="650" rx="22" fill="#3a4868"/>',
    ])
    # The banner the language's "new record" words sit on, a star at each end.
    svg("badge-record.svg", 620, 130, [
        f'<rect x="40" y="22" width="540" height="100" rx="50" fill="{GOLD_DARK}"/>',
        f'<rect x="40" y="12" width="540" height="100" rx="50" fill="{GOLD}"/>',
        f'<rect x="90" y="22" width="440" height="24" rx="12" fill="{WHITE}" fill-opacity="0.3"/>',
        star(62, 62, 56, GOLD, GOLD_DARK, 7),
        star(558, 62, 56, GOLD, GOLD_DARK, 7),
    ])
    # Saving the picture: a picture with an arrow into a tray.
    svg("icon-save.svg", 96, 96, [
        f'<path d="M48 10 L48 58 M30 42 L48 60 L66 42" fill="none" stroke="{WHITE}" stroke-width="10" '
        'stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="M14 56 L14 80 Q14 86 20 86 L76 86 Q82 86 82 80 L82 56" fill="none" stroke="{WHITE}" '
        'stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
    ])
    # The rating button: a podium.
    round_button("round-rating.svg", PURPLE, PURPLE_DARK, [
        f'<rect x="58" y="52" width="34" height="58" rx="5" fill="{WHITE}"/>',
        f'<rect x="26" y="72" width="34" height="38" rx="5" fill="{WHITE}" fill-opacity="0.85"/>',
        f'<rect x="90" y="84" width="34" height="26" rx="5" fill="{WHITE}" fill-opacity="0.85"/>',
        star(75, 36, 14, GOLD, GOLD, 1),
    ])

    # Leaderboard rows: the rank sits on the round plate at the left; the player's own row is gold.
    def row(name, fill, edge, plate):
        svg(name, 700, 130, [
            f'<rect x="4" y="14" width="692" height="112" rx="38" fill="{NAVY}" fill-opacity="0.15"/>',
            f'<rect x="4" y="4" width="692" height="112" rx="38" fill="{fill}" stroke="{edge}" stroke-width="6"/>',
            f'<circle cx="72" cy="60" r="42" fill="{plate}"/>',
        ])
    row("row-default.svg", WHITE, CREAM_EDGE, PURPLE)
    row("row-this.svg", "#fde9a8", GOLD_DARK, ORANGE)
    # The marker beside the rows: a shiny sphere.
    svg("sphere.svg", 90, 90, [
        f'<circle cx="45" cy="49" r="40" fill="{GOLD_DARK}"/>',
        f'<circle cx="45" cy="45" r="40" fill="{GOLD}"/>',
        f'<circle cx="33" cy="31" r="12" fill="{WHITE}" fill-opacity="0.55"/>',
    ])

    # The boosters' pictures, each on a round plate.
    def booster(name, body):
        svg(name, 240, 240, [
            f'<circle cx="120" cy="128" r="110" fill="{TEAL_DARK}"/>',
            f'<circle cx="120" cy="120" r="110" fill="{TEAL}"/>',
            f'<circle cx="120" cy="120" r="92" fill="{WHITE}" fill-opacity="0.18"/>',
        ] + body)
    booster("booster-destroy.svg", [
        f'<path d="M{120 + 96 * math.cos(a):.1f} {128 + 96 * math.sin(a):.1f} L{120 + 60 * math.cos(a + 0.26):.1f} '
        f'{128 + 60 * math.sin(a + 0.26):.1f}" stroke="{GOLD}" stroke-width="12" stroke-linecap="round"/>'
        for a in (i * math.pi / 4 for i in range(8))
    ] + [
        f'<circle cx="120" cy="128" r="48" fill="{NAVY}"/>',
        f'<rect x="108" y="68" width="24" height="20" rx="5" fill="{NAVY}"/>',
        f'<path d="M120 68 Q132 44 152 46" fill="none" stroke="{ORANGE_DARK}" stroke-width="7" stroke-linecap="round"/>',
        f'<circle cx="155" cy="45" r="11" fill="{GOLD}"/>',
        '<circle cx="104" cy="112" r="11" fill="#ffffff" fill-opacity="0.3"/>',
    ])
    booster("booster-upgrade.svg", [
        f'<path d="M120 46 L178 112 L142 112 L142 184 L98 184 L98 112 L62 112 Z" fill="{WHITE}" stroke="{WHITE}" '
        'stroke-width="8" stroke-linejoin="round"/>',
        star(120, 140, 22, GOLD, GOLD_DARK, 4),
    ])
    booster("booster-reroll.svg", [
        f'<path d="M178 112 A60 60 0 0 0 68 96" fill="none" stroke="{WHITE}" stroke-width="16" stroke-linecap="round"/>',
        f'<path d="M50 80 L74 118 L92 80 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" stroke-linejoin="round"/>',
        f'<path d="M62 132 A60 60 0 0 0 172 148" fill="none" stroke="{WHITE}" stroke-width="16" stroke-linecap="round"/>',
        f'<path d="M190 164 L166 126 L148 164 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="6" stroke-linejoin="round"/>',
    ])


# The shop: its background and header, the balance plate, the two tab looks, the cards of the
# full sets and of the category rows, a row's carousel window and tiles, its arrows and the
# smaller pills of the cards' buttons.
def shop_art():
    dots = [f'<circle cx="{x}" cy="{y}" r="10" fill="{WHITE}" fill-opacity="0.35"/>'
            for y in range(330, 1920, 140) for x in range(70 if (y // 140) % 2 else 140, 1080, 140)]
    svg("shop-bg.svg", 1080, 1920, [
        '<defs><linearGradient id="shop" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1920">'
        '<stop offset="0" stop-color="#ffd9a8"/><stop offset="1" stop-color="#ffeedd"/></linearGradient></defs>',
        '<rect width="1080" height="1920" fill="url(#shop)"/>',
    ] + dots)
    svg("shop-header.svg", 1080, 240, [
        f'<path d="M0 0 L1080 0 L1080 190 Q1080 236 1034 236 L46 236 Q0 236 0 190 Z" fill="{NAVY}" fill-opacity="0.2"/>',
        f'<path d="M0 0 L1080 0 L1080 180 Q1080 224 1036 224 L44 224 Q0 224 0 180 Z" fill="{ORANGE}"/>',
        f'<path d="M40 30 L1040 30" stroke="{WHITE}" stroke-opacity="0.25" stroke-width="14" stroke-linecap="round"/>',
    ])
    svg("coin-plate.svg", 320, 110, [
        f'<rect x="4" y="12" width="312" height="94" rx="47" fill="{NAVY}" fill-opacity="0.3"/>',
        f'<rect x="4" y="4" width="312" height="94" rx="47" fill="{WHITE}" stroke="{GOLD_DARK}" stroke-width="6"/>',
    ])
    for name, color, dark in (("tab-on.svg", ORANGE, ORANGE_DARK), ("tab-off.svg", CREAM, CREAM_EDGE)):
        svg(name, 440, 130, [
            f'<rect x="4" y="14" width="432" height="112" rx="56" fill="{dark}"/>',
            f'<rect x="4" y="4" width="432" height="112" rx="56" fill="{color}"/>',
            f'<rect x="40" y="16" width="360" height="26" rx="13" fill="{WHITE}" fill-opacity="0.3"/>',
        ])
    for name, stripe in (("card-set.svg", GOLD), ("card-row.svg", BLUE)):
        svg(name, 980, 330, [
            f'<rect x="6" y="18" width="968" height="308" rx="44" fill="{NAVY}" fill-opacity="0.2"/>',
            f'<rect x="6" y="6" width="968" height="308" rx="44" fill="{CREAM}" stroke="{CREAM_EDGE}" stroke-width="6"/>',
            f'<rect x="24" y="24" width="16" height="272" rx="8" fill="{stripe}"/>',
        ])
    svg("row-window.svg", 340, 230, [
        f'<rect x="3" y="3" width="334" height="224" rx="30" fill="#dcecf9" stroke="{BLUE_DARK}" stroke-width="6"/>',
    ])
    svg("row-tile.svg", 300, 210, [
        f'<rect x="6" y="6" width="288" height="198" rx="26" fill="{WHITE}" stroke="{CREAM_EDGE}" stroke-width="4"/>',
    ])
    for name, path in (("round-arrow-left.svg", "M58 26 L34 48 L58 70"), ("round-arrow-right.svg", "M38 26 L62 48 L38 70")):
        svg(name, 96, 96, [
            f'<circle cx="48" cy="52" r="44" fill="{BLUE_DARK}"/>',
            f'<circle cx="48" cy="46" r="44" fill="{BLUE}"/>',
            f'<path d="{path}" fill="none" stroke="{WHITE}" stroke-width="12" stroke-linecap="round" '
            'stroke-linejoin="round"/>',
        ])
    pill("pill-green-s.svg", GREEN, GREEN_DARK, 340, 110)
    pill("pill-blue-s.svg", BLUE, BLUE_DARK, 340, 110)
    pill("pill-orange-s.svg", ORANGE, ORANGE_DARK, 340, 110)
    pill("pill-pink-s.svg", PINK, PINK_DARK, 340, 110)


if __name__ == "__main__":
    main()
