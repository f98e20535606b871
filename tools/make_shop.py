#!/usr/bin/env python3
"""Writes the shop into the main scene (content/scenes/main.json): the shop panel with its header,
coin balance, two tabs and their scroll areas, a full-set card for every kit the shop sells and a
category row for each of the four categories, each row's carousel holding every kit sold. It also
lists the cards and rows among the start-up's booters and the shop among the state machine's panels.

The shop is one object of the canvas (id "shop", before the loading screen); running the script
again replaces it and leaves the rest of the file as it is. Prices live in content/shop/prices.json,
the art in content/ui (tools/make_ui_art.py), the terms in content/localization.

Run from the repository root: python3 tools/make_shop.py. The output is deterministic.
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(__file__), "..")
SCENE = os.path.join(ROOT, "content", "scenes", "main.json")

# The kits the shop sells, in shop order ("Base" is everyone's from the start), with their folders.
KITS = [("Candy", "candy"), ("Night", "night"), ("Jungle", "jungle"), ("Winter", "winter")]
PRICES = "shop/prices.json"

# The category rows: name, PartialType, the slots they sell, their title's term and the two
# pictures each carousel card shows ((file, width, height) of the kit's art).
ROWS = [
    ("Objects", "Objects", ["Bomb", "Hingle", "HinglePendulum", "HinglePendulumLine", "Clockwise", "Falling"],
     "ShopObjects", [("bomb.svg", 120, 120), ("crate.svg", 90, 90)]),
    ("Envir", "Envir", ["BG", "Ground"], "ShopScenery", [("bg.svg", 80, 143), ("ground.svg", 120, 120)]),
    ("Line", "Line", ["Drow", "Line"], "ShopLine", [("line-icon.svg", 130, 130), ("cursor.svg", 70, 70)]),
    ("Characters", "Characters", ["CharacterSimba", "CharacterMarmon"], "ShopHeroes",
     [("simba-normal.svg", 120, 120), ("marmon-normal.svg", 120, 120)]),
]

NAVY = [0.15, 0.2, 0.29, 1]
MUTED = [0.35, 0.4, 0.5, 1]
WHITE = [1, 1, 1, 1]

CARD_HEIGHT = 330
CARD_GAP = 26
AREA_TOP = 420  # below the header and the tabs
# The areas end above the bottom banner (168 units high), so the last card scrolls into full view.
AREA_HEIGHT = 1920 - AREA_TOP - 168 - 12
CAROUSEL_SIDE = 350  # where the carousel keeps the cards out of view (PartialCustomElement's poses)


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=(0, 0), pos=(0, 0)):
    return rect(pos, [-inset[0], -inset[1]], (0, 0), (0.5, 0.5), (1, 1))


def image(sprite, color=None, raycast=True, **extra):
    fields = {"color": color or WHITE, "sprite": sprite}
    if not raycast:
        fields["raycastTarget"] = False
    fields.update(extra)
    return {"type": "Image", "fields": fields}


def label(size, color, term=None, text=None, horizontal=None):
    fields = {"fontSize": size, "color": color}
    if text is not None:
        fields["text"] = text
    if horizontal:
        fields["horizontal"] = horizontal
    components = [{"type": "TextLabel", "fields": fields}]
    if term:
        components.append({"type": "LocalizedLabel", "fields": {"term": term}})
    return components


def obj(name, components, children=None, oid=None, active=None):
    o = {}
    if oid:
        o["id"] = oid
    o["name"] = name
    if active is not None:
        o["active"] = active
    o["components"] = components
    if children:
        o["children"] = children
    return o


def pill_button(name, oid, pos, sprite, label_children, anchor=(1, 0.5), active=True):
    return obj(name, [rect(pos, [340, 110], anchor), image(sprite), {"type": "Button"}, {"type": "ButtonClicker"}],
               label_children, oid, None if active else False)


def pill_label(name, term=None, oid=None, inset=40, shift=0):
    return obj(name, [stretch((inset, 0), (shift, 5))] + label(44, WHITE, term=term), oid=oid)


def reward_children(prefix):
    return [obj(prefix + "Icon", [rect([54, 5], [64, 64], (0, 0.5)), image("ui/icon-video.svg", raycast=False)]),
            pill_label(prefix + "Label", "Free", inset=110, shift=40)]


def set_card(index, key, folder):
    cid = "set" + key
    top = -(CARD_GAP + index * (CARD_HEIGHT + CARD_GAP))
    art = f"kits/{folder}"
    preview = obj(key + "SetPreview", [rect([150, 0], [160, 286], (0, 0.5)), image(f"{art}/bg.svg", raycast=False)], [
        obj(key + "SetPreviewBomb", [rect([-30, 40], [80, 80]), image(f"{art}/bomb.svg", raycast=False)]),
        obj(key + "SetPreviewHero", [rect([20, -70], [100, 100]), image(f"{art}/simba-normal.svg", raycast=False)]),
    ])
    buttons = [
        pill_button(key + "SetBuy", cid + "Buy", [-200, 40], "ui/pill-green-s.svg",
                    [pill_label(key + "SetPrice", oid=cid + "Price")], active=False),
        pill_button(key + "SetReward", cid + "Reward", [-200, -80], "ui/pill-blue-s.svg", reward_children(key + "SetReward"),
                    active=False),
        pill_button(key + "SetEquip", cid + "Equip", [-200, 0], "ui/pill-orange-s.svg",
                    [pill_label(key + "SetEquipLabel", "ShopPutOn")], active=False),
        pill_button(key + "SetTakeOff", cid + "TakeOff", [-200, 0], "ui/pill-pink-s.svg",
                    [pill_label(key + "SetTakeOffLabel", "ShopTakeOff")], active=False),
    ]
    card = {"type": "CustomBuyBtn", "fields": {
        "DelayInMS": 0, "_customKey": key, "_buy": {"ref": cid + "Buy"}, "_reward": {"ref": cid + "Reward"},
        "_equip": {"ref": cid + "Equip"}, "_unEquip": {"ref": cid + "TakeOff"}, "_price": {"ref": cid + "Price"},
        "_priceConfig": PRICES, "IsBuyWithCoins": True, "customizationController": {"ref": "kits"}}}
    return obj(key + "Set", [rect([0, top], [980, CARD_HEIGHT], (0.5, 1), (0.5, 1)), image("ui/card-set.svg"), card], [
        preview,
        obj(key + "SetName", [rect([260, -80], [340, 90], (0, 1), (0, 0.5))] + label(54, NAVY, term="Kit" + key,
                                                                                       horizontal="Left")),
        obj(key + "SetInfo", [rect([260, -160], [340, 70], (0, 1), (0, 0.5))] + label(34, MUTED, term="ShopFullSet",
                                                                                        horizontal="Left")),
    ] + buttons, cid)


def row_card(index, name, partial_type, slots, title, pictures):
    rid = "row" + name
    top = -(CARD_GAP + index * (CARD_HEIGHT + CARD_GAP))
    cards = []
    ui_data = []
    for i, (key, folder) in enumerate(KITS):
        tid = rid + key
        first, second = pictures
        cards.append(obj(name + key, [rect([0 if i == 0 else CAROUSEL_SIDE, 0], [300, 210]), image("ui/row-tile.svg",
                                                                                                   raycast=False)], [
            obj(name + key + "Picture", [rect([-60, 24], first[1:]),
                                         image(f"kits/{folder}/{first[0]}", raycast=False)]),
            obj(name + key + "Picture2", [rect([70, 24], second[1:]), image(f"kits/{folder}/{second[0]}", raycast=False)]),
            obj(name + key + "Name", [rect([0, -74], [280, 50])] + label(34, NAVY, term="Kit" + key)),
        ], tid))
        ui_data.append({"Transform": {"ref": tid}, "Key": key})
    # Right of the carousel: buy above the reward, or equip and take off in their place.
    buttons = [
        pill_button(name + "Buy", rid + "Buy", [-200, 32], "ui/pill-green-s.svg",
                    [pill_label(name + "Price", oid=rid + "Price")], active=False),
        pill_button(name + "Reward", rid + "Reward", [-200, -92], "ui/pill-blue-s.svg", reward_children(name + "Reward"),
                    active=False),
        pill_button(name + "Equip", rid + "Equip", [-200, -30], "ui/pill-orange-s.svg",
                    [pill_label(name + "EquipLabel", "ShopPutOn")], active=False),
        pill_button(name + "TakeOff", rid + "TakeOff", [-200, -30], "ui/pill-pink-s.svg",
                    [pill_label(name + "TakeOffLabel", "ShopTakeOff")], active=False),
    ]
    row = {"type": "PartialCustomElement", "fields": {
        "DelayInMS": 0, "_partialType": partial_type, "_types": slots, "_key": name, "_uiData": ui_data,
        "_buyBtn": {"ref": rid + "Buy"}, "_rewardBtn": {"ref": rid + "Reward"}, "_equipBtn": {"ref": rid + "Equip"},
        "_unEquipBtn": {"ref": rid + "TakeOff"}, "_preview": {"ref": rid + "Window"}, "_priceText": {"ref": rid + "Price"},
        "_priceConfig": PRICES, "_customizationController": {"ref": "kits"}, "_left": {"ref": rid + "Left"},
        "_right": {"ref": rid + "Right"}}}

    def arrow(side, x):
        return obj(name + side, [rect([x, -30], [96, 96], (0, 0.5)), image(f"ui/round-arrow-{side.lower()}.svg"),
                                 {"type": "Button"}, {"type": "ButtonClicker"}], oid=rid + side)

    return obj(name + "Row", [rect([0, top], [980, CARD_HEIGHT], (0.5, 1), (0.5, 1)), image("ui/card-row.svg"), row], [
        obj(name + "Title", [rect([70, -52], [520, 70], (0, 1), (0, 0.5))] + label(44, NAVY, term=title,
                                                                                     horizontal="Left")),
        arrow("Left", 106),
        obj(name + "Window", [rect([330, -30], [340, 230], (0, 0.5)), image("ui/row-window.svg", raycast=False),
                              {"type": "RectMask"}], cards, rid + "Window"),
        arrow("Right", 554),
    ] + buttons, rid)


def scroll_area(name, sid, content_children, active):
    height = CARD_GAP + len(content_children) * (CARD_HEIGHT + CARD_GAP)
    return obj(name, [rect([0, -AREA_TOP], [1020, AREA_HEIGHT], (0.5, 1), (0.5, 1)),
                      {"type": "ScrollRect", "fields": {"content": {"ref": sid + "Content"}, "horizontal": False,
                                                        "vertical": True, "movementType": "Elastic"}}],
               [obj(name + "Content", [rect([0, 0], [1020, height], (0.5, 1), (0.5, 1))], content_children,
                    sid + "Content")], sid, None if active else False)


def tab(name, tid, x, category, term, selected):
    scale = 1 if selected else 0.87
    fields = {"_category": category, "_shineOn": {"ref": tid + "On"}, "_shineOff": {"ref": tid + "Off"},
              "_screen": {"ref": "shop"}, "_selected": selected}
    o = obj(name, [rect([x, -330], [440, 130], (0, 1)), {"type": "Button"}, {"type": "ButtonClicker"},
                   {"type": "CategoryButton", "fields": fields}], [
        obj(name + "Off", [stretch(), image("ui/tab-off.svg", [1, 1, 1, 0 if selected else 1])], oid=tid + "Off"),
        obj(name + "On", [stretch(), image("ui/tab-on.svg", [1, 1, 1, 1 if selected else 0])], oid=tid + "On"),
        obj(name + "Label", [stretch((40, 0), (0, 5))] + label(46, NAVY, term=term)),
    ], tid)
    o["scale"] = [scale, scale]
    return o


def shop():
    sets = [set_card(i, key, folder) for i, (key, folder) in enumerate(KITS)]
    rows = [row_card(i, *row) for i, row in enumerate(ROWS)]
    screen = {"type": "ShopScreen", "fields": {
        "State": "Shop", "_return": {"ref": "shopReturn"}, "_coins": {"ref": "shopCoins"},
        "_scrolls": [{"ShopCategory": "Shop", "ScrollRect": {"ref": "shopSets"}},
                     {"ShopCategory": "Custom", "ScrollRect": {"ref": "shopParts"}}],
        "_btns": [{"ref": "shopSetsTab"}, {"ref": "shopPartsTab"}]}}
    header = obj("ShopHeader", [rect([0, 0], [0, 240], (0, 1), (0.5, 1), (1, 1)), image("ui/shop-header.svg")], [
        obj("ShopReturn", [rect([100, -112], [150, 150], (0, 1)), image("ui/round-back.svg"), {"type": "Button"},
                           {"type": "ButtonClicker"}], oid="shopReturn"),
        obj("ShopTitle", [rect([-30, -112], [420, 110], (0.5, 1))] + label(64, WHITE, term="ShopTitle")),
        obj("ShopCoinsPlate", [rect([-190, -112], [320, 110], (1, 1)), image("ui/coin-plate.svg")], [
            obj("ShopCoins", [stretch((40, 0), (0, 4))] + label(48, NAVY), oid="shopCoins"),
        ]),
    ])
    return obj("Shop", [stretch(), {"type": "CanvasGroup", "fields": {"alpha": 0}}, image("ui/shop-bg.svg"), screen], [
        header,
        tab("SetsTab", "shopSetsTab", 280, "Shop", "ShopSets", True),
        tab("PartsTab", "shopPartsTab", 800, "Custom", "ShopParts", False),
        scroll_area("SetsScroll", "shopSets", sets, True),
        scroll_area("PartsScroll", "shopParts", rows, False),
    ], "shop", False)


def booter_ids():
    return ["set" + key for key, _ in KITS] + ["row" + row[0] for row in ROWS]


# The scene's own layout: a value on one line when it fits, else one member per line.
WIDTH = 120


def fmt(value, indent, prefix):
    text = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if not isinstance(value, (dict, list)) or not value or indent + prefix + len(text) <= WIDTH:
        return text
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        lines = [pad + json.dumps(k, ensure_ascii=False) + ": " + fmt(v, indent + 2, len(json.dumps(k)) + 2)
                 for k, v in value.items()]
        return "{\n" + ",\n".join(lines) + "\n" + " " * indent + "}"
    lines = [pad + fmt(v, indent + 2, 0) for v in value]
    return "[\n" + ",\n".join(lines) + "\n" + " " * indent + "]"


def object_span(text, oid):
    """The start and end offsets of the object whose "id" is oid, or None."""
    at = text.find(f'"id": "{oid}"')
    if at < 0:
        return None
    start = text.rfind("{", 0, at)
    depth, i, in_string = 0, start, False
    while i < len(text):
        c = text[i]
        if in_string:
            if c == "\\":
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return start, i + 1
        i += 1
    raise SystemExit(f"unbalanced object {oid}")


def with_refs(text, field, ids, after=None):
    """Adds {"ref": id} entries missing from the array of `field`, one per line when it is long:
    after the entry `after` when given (away from the end, where other screens add theirs), else
    at the end."""
    match = re.search(r'"' + field + r'": (\[[^\]]*\])', text)
    if match is None:
        raise SystemExit(f"no {field} in the scene")
    refs = json.loads(match.group(1))
    named = {r["ref"] for r in refs}
    added = [{"ref": i} for i in ids if i not in named]
    at = next((n + 1 for n, r in enumerate(refs) if r["ref"] == after), len(refs))
    refs[at:at] = added
    line_start = text.rfind("\n", 0, match.start()) + 1
    indent = match.start() - line_start
    array = fmt(refs, indent, len(field) + 4)
    return text[:match.start(1)] + array + text[match.end(1):]


def main():
    with open(SCENE, encoding="utf-8") as f:
        text = f.read()
    span = object_span(text, "shop")
    if span is None:
        before = object_span(text, "loading")
        if before is None:
            raise SystemExit("no loading screen to put the shop before")
        line_start = text.rfind("\n", 0, before[0]) + 1
        indent = before[0] - line_start
        text = text[:before[0]] + fmt(shop(), indent, 0) + ",\n" + " " * indent + text[before[0]:]
    else:
        line_start = text.rfind("\n", 0, span[0]) + 1
        indent = span[0] - line_start
        text = text[:span[0]] + fmt(shop(), indent, 0) + text[span[1]:]
    text = with_refs(text, "_booters", booter_ids(), after="wallet")
    text = with_refs(text, "_panels", ["shop"])
    json.loads(text)
    with open(SCENE, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
