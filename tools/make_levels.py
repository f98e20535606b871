#!/usr/bin/env python3
"""Writes the shipped level files content/levels/levelNN.json from the compact descriptions below.

Every level shares the same frame: the drawing area (a sensor tagged "Plane" with the line
creator), the line object, a fall zone below the view and a background slot; the descriptions add
grounds, characters, balls, crates, ledges, sleeping props and hinged planks. Run from the
repository root: python3 tools/make_levels.py. It also writes each level's recorded solution
(levelNN.solution.json): the stroke is given by a few waypoints and resampled every 0.15 world
units, one point per 20 ms frame. Check a change with build/tools/levelplay (--robust).

The view is 5.625 x 10 world units around the origin (x -2.81..2.81, y -5..5).
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "levels")
VIEWS = "characters/views.json"

GROUND_PROFILE = {"fillTexture": "art/ground-fill.svg", "fillColor": [1, 1, 1, 1], "fillTileSize": 1.25,
                  "edgeColor": [0.25, 0.4, 0.15, 1], "edgeWidth": 0.16}
LEDGE_PROFILE = {"fillTexture": "art/ground-fill.svg", "fillColor": [0.85, 0.85, 0.9, 1], "fillTileSize": 1.0,
                 "edgeColor": [0.3, 0.3, 0.35, 1], "edgeWidth": 0.1}

# Effect ids of the level host's effect player (content/scenes/levelhost.json).
FX_DEATH, FX_PROP_START, FX_PROP_END = 0, 1, 2


def comp(type_, **fields):
    return {"type": type_, "fields": fields} if fields else {"type": type_}


def ref(id_, component=None):
    r = {"ref": id_}
    if component:
        r["component"] = component
    return r


def obj(name, id_=None, tag=None, position=None, rotation=None, components=None, children=None, active=None):
    o = {}
    if id_:
        o["id"] = id_
    o["name"] = name
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if position is not None:
        o["position"] = position
    if rotation:
        o["rotation"] = rotation
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def frame(weight_cap=25):
    return [
        obj("Background", "bg", components=[
            comp("SpriteRenderer", sprite=None, sortingOrder=-100),
            comp("OtherCustomObject", _customType="BG", _spriteRenderer=ref("bg")),
        ]),
        obj("DrawArea", "draw", tag="Plane", components=[
            comp("BoxCollider2D", size=[5.7, 10.2], isTrigger=True),
            comp("LineCreator", _dotRange=0.1, _weightCap=weight_cap),
        ]),
        obj("Line", "line", tag="Line", components=[
            comp("LineRenderer", useWorldSpace=False, width=0.16,
                 material={"texture": "art/ink.svg", "tint": [1, 1, 1, 1]}, sortingOrder=20),
            comp("Rigidbody2D", bodyType="Static"),
            comp("EdgeCollider2D", points=[]),
        ]),
        obj("FallZone", "fall", tag="Fall", position=[0, -7], components=[
            comp("BoxCollider2D", size=[40, 1]),
            comp("FallDamageObj", _collider=ref("fall")),
        ]),
    ]


def ground(id_, outline, name="Ground", profile=GROUND_PROFILE):
    return obj(name, id_, tag="Ground", components=[
        comp("SpriteShapeRenderer", outline=outline, profile=profile, sortingOrder=0),
        comp("PolygonCollider2D", points=outline),
        comp("GroundCustomObject", _customType="Ground", _controller=ref(id_)),
    ])


def box_outline(cx, cy, w, h):
    return [[cx - w / 2, cy - h / 2], [cx + w / 2, cy - h / 2], [cx + w / 2, cy + h / 2], [cx - w / 2, cy + h / 2]]


def ledge(id_, cx, cy, w, h=0.25, rotation=0, tag=None, friction=0.4):
    """A static bar (a plain object, not ground: characters may stand on it at any speed)."""
    return obj(id_.capitalize(), id_, tag=tag, position=[cx, cy], rotation=rotation, components=[
        comp("SpriteShapeRenderer", outline=box_outline(0, 0, w, h), profile=LEDGE_PROFILE, sortingOrder=1),
        comp("BoxCollider2D", size=[w, h], friction=friction),
    ])


def character(id_, name, kind, position, positive, hp=50, speed_to_died=3.0, size=(0.8, 0.9), friction=0.8):
    return obj(name, id_, tag="Character", position=position, components=[
        comp("SpriteRenderer", sprite=None, sortingOrder=10),
        comp("Rigidbody2D", bodyType="Dynamic", mass=1),
        comp("BoxCollider2D", size=list(size), friction=friction),
        comp("BaseCharacter", _hp=hp, _charType=kind, _isPositiveCharacter=positive, _minDamageForCalck=0.1,
             _spriteRenderer=ref(id_), particles=[FX_DEATH], Rigidbody=ref(id_), _speedToDied=speed_to_died,
             _updateSpeedRate=200),
    ])


def ball(id_, position, radius=0.35, mass=2.0, tag="Ball", bounciness=0.0):
    return obj(id_.capitalize(), id_, tag=tag, position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/ball.svg", "size": [radius * 2, radius * 2]}, sortingOrder=5),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("CircleCollider2D", radius=radius, bounciness=bounciness),
    ])


def crate(id_, position, size=0.7, mass=2.0, tag="Object"):
    return obj(id_.capitalize(), id_, tag=tag, position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/crate.svg", "size": [size, size]}, sortingOrder=5),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("BoxCollider2D", size=[size, size]),
    ])


def falling_prop(id_, position, size=0.7, mass=3.0):
    """A crate that waits for a tap: _isActivated makes the level's authoring step put it to sleep
    (static, tagged "Inactive", half transparent) and fill its body, collider and renderer; awake it
    falls as a "Ball"."""
    return obj(id_.capitalize(), id_, position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/crate.svg", "size": [size, size]}, sortingOrder=5),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("BoxCollider2D", size=[size, size]),
        comp("FallingProp", _isActivated=True, particles=[FX_PROP_START, FX_PROP_END], _customType="Falling"),
    ])


def hinge(id_, position, length, thickness=0.2, offset=0.0, mass=2.0, rotation=0):
    """A plank on a pin: the pin is a static body, the plank a dynamic one hinged to it. `offset`
    moves the plank along its length from the pin (0: a seesaw balanced on its middle)."""
    plank = id_ + "Plank"
    outline = box_outline(offset, 0, length, thickness)
    return obj(id_.capitalize(), id_, position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/ball.svg", "size": [0.24, 0.24]}, sortingOrder=7),
        comp("Rigidbody2D", bodyType="Static"),
        comp("CircleCollider2D", radius=0.12, isTrigger=True),
        comp("HIngeObject", particles=[FX_PROP_START, FX_PROP_END], _rb=ref(id_), _spriteRb=ref(plank),
             _collider=ref(plank), _spriteRenderer=ref(id_), _customType="Hingle"),
    ], children=[
        obj("Plank", plank, rotation=rotation, components=[
            comp("SpriteShapeRenderer", outline=outline, profile=LEDGE_PROFILE, sortingOrder=6),
            comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
            comp("BoxCollider2D", size=[length, thickness], offset=[offset, 0]),
            comp("HingeJoint2D", connectedBody=ref(id_)),
        ]),
    ])


def level(number, children, before_fail_delay=7, weight_cap=25):
    return {"format": 1, "root": obj(f"Level{number:02d}", components=[
        comp("LevelData", _levelnumber=number, _characterViewData=VIEWS, _beforeFailDelay=before_fail_delay),
    ], children=frame(weight_cap) + children)}


FLOOR = [[-3.0, -5.2], [3.0, -5.2], [3.0, -4.0], [-3.0, -4.0]]

LEVELS = {
    1: level(1, [
        ground("ground", FLOOR),
        ledge("ramp", -1.75, -1.6, 3.6, rotation=-38),
        ball("ball", [-2.5, 0.1]),
        character("hero", "Hero", "Marmon", [1.1, -3.55], True),
    ]),
    2: level(2, [
        ground("groundLeft", [[-3.0, -5.2], [-0.2, -5.2], [-0.2, -4.0], [-3.0, -4.0]], name="GroundLeft"),
        ground("groundRight", [[0.2, -5.2], [3.0, -5.2], [3.0, -4.0], [0.2, -4.0]], name="GroundRight"),
        ledge("ramp", 1.75, -1.6, 3.6, rotation=38),
        ball("ball", [2.5, 0.1]),
        character("left", "Lefty", "Simba", [-1.0, -3.55], True),
        character("right", "Righty", "Marmon", [0.8, -3.55], True),
    ]),
    3: level(3, [
        ground("ground", FLOOR),
        ledge("ramp", -1.75, -1.6, 3.6, rotation=-38),
        ball("ball", [-2.5, 0.1]),
        character("hero", "Hero", "Melon", [0.75, -3.55], True),
        character("bully", "Bully", "Bully", [2.3, -3.55], False),
    ]),
    5: level(5, [
        ground("ground", FLOOR),
        ledge("ramp", -1.75, -1.6, 3.6, rotation=-38),
        ball("ball", [-2.5, 0.1]),
        ledge("shelf", 2.0, 0.0, 1.6),
        character("hero", "Hero", "Marmon", [1.1, -3.55], True),
        character("bully", "Bully", "Tigra", [2.0, 0.58], False),
        falling_prop("crate", [2.0, 2.4]),
    ]),
    4: level(4, [
        ground("ground", FLOOR),
        ledge("slope", -1.85, -1.55, 3.2, rotation=-36, friction=0.0),
        ledge("floor", 1.0, -3.2, 4.0, h=0.3, friction=0.6),
        character("bully", "Bully", "Bully", [-2.45, -0.55], False, hp=3, speed_to_died=1.0, friction=0.0),
        character("hero", "Hero", "Simba", [2.0, -2.6], True),
    ]),
    6: level(6, [
        ground("ground", FLOOR),
        hinge("seesaw", [-0.3, -2.0], 3.6, rotation=-6),
        ledge("stop", -1.88, -1.61, 0.3),
        ledge("shelf", -1.95, 2.0, 1.5, rotation=-8),
        ball("ball", [-2.4, 2.5]),
        character("hero", "Hero", "Marmon", [2.2, -3.55], True),
    ]),
    7: level(7, [
        ground("groundLeft", [[-3.0, -5.2], [-0.9, -5.2], [-0.9, -3.6], [-3.0, -3.6]], name="GroundLeft"),
        ground("groundRight", [[0.9, -5.2], [3.0, -5.2], [3.0, -3.6], [0.9, -3.6]], name="GroundRight"),
        ledge("slope", -2.1, -1.65, 2.0, rotation=-45, friction=0.0),
        ledge("runway", -1.0, -2.55, 1.3, h=0.3, friction=0.0),
        ledge("platform", 1.95, -3.15, 1.9, h=0.3, friction=0.6),
        character("bully", "Bully", "Tigra", [-2.45, -0.75], False, speed_to_died=1.0, friction=0.0),
        character("hero", "Hero", "Melon", [2.4, -2.55], True),
    ]),
    8: level(8, [
        ground("groundLeft", [[-3.0, -5.2], [-0.2, -5.2], [-0.2, -4.0], [-3.0, -4.0]], name="GroundLeft"),
        ground("groundRight", [[0.2, -5.2], [3.0, -5.2], [3.0, -4.0], [0.2, -4.0]], name="GroundRight"),
        ledge("ramp", 1.75, -1.6, 3.6, rotation=38),
        ball("ball", [2.5, 0.1]),
        ledge("shelf", -2.0, 0.4, 1.6),
        character("bully", "Bully", "Bench", [-2.0, 0.98], False),
        falling_prop("crate", [-2.0, 2.8]),
        character("left", "Lefty", "Simba", [-1.0, -3.55], True),
        character("right", "Righty", "Marmon", [0.8, -3.55], True),
    ]),
}


def stroke(waypoints, spacing=0.15):
    """Points every `spacing` along the polyline through the waypoints, the waypoints included."""
    points = [list(waypoints[0])]
    for (x0, y0), (x1, y1) in zip(waypoints, waypoints[1:]):
        length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
        steps = max(1, round(length / spacing))
        for i in range(1, steps + 1):
            t = i / steps
            points.append([round(x0 + (x1 - x0) * t, 3), round(y0 + (y1 - y0) * t, 3)])
    return points


def solution(note, waypoints, start_ms=600, taps=None):
    data = {"format": 1, "note": note}
    if waypoints:
        data["stroke"] = {"startMs": start_ms, "pointIntervalMs": 20, "points": stroke(waypoints)}
    if taps:
        data["taps"] = [{"atMs": at, "point": list(p)} for at, p in taps]
    return data


SOLUTIONS = {
    1: solution("a hood over the hero: its wall stops the ball, its roof rests on the hero's head",
                [(0.1, -3.85), (0.2, -2.75), (1.9, -2.8)]),
    2: solution("one long hood over both friends, its wall towards the ball",
                [(1.6, -3.85), (1.65, -2.75), (-1.7, -2.8)]),
    3: solution("a hood sloping to the right: the ball rolls over it and on into the bully",
                [(0.05, -3.85), (0.1, -2.55), (1.45, -2.95)]),
    5: solution("tap the sleeping crate onto the bully, then a hood over the hero",
                [(0.1, -3.85), (0.2, -2.75), (1.9, -2.8)], start_ms=700, taps=[(300, (2.0, 2.4))]),
    4: solution("a wall with a foot in front of the hero: the sliding bully breaks on it",
                [(0.9, -1.9), (0.9, -2.95), (1.6, -2.95)], start_ms=200),
    6: solution("a hood over the hero where the seesaw throws the ball",
                [(1.45, -3.85), (1.5, -2.75), (2.75, -2.8)]),
    7: solution("a wall at the far edge of the gap: the bully bounces back into the pit",
                [(1.15, -1.5), (1.15, -2.8), (1.8, -2.8)], start_ms=150),
    8: solution("drop the crate on the bully, then one long hood over both friends",
                [(1.6, -3.85), (1.65, -2.75), (-1.7, -2.8)], start_ms=300, taps=[(100, (-2.0, 2.8))]),
}


def dump(value, indent=0):
    """JSON with objects broken over lines and short arrays kept on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        flat = json.dumps(value)
        if len(flat) + len(pad) <= 110 and not any(isinstance(v, (dict, list)) and v and k in ("components", "children")
                                                   for k, v in value.items()):
            return flat
        items = [f'{pad}  {json.dumps(k)}: {dump(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        flat = json.dumps(value)
        if len(flat) + len(pad) <= 110:
            return flat
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def main():
    os.makedirs(OUT, exist_ok=True)
    for number, data in LEVELS.items():
        with open(os.path.join(OUT, f"level{number:02d}.json"), "w") as f:
            f.write(dump(data) + "\n")
    for number, data in SOLUTIONS.items():
        with open(os.path.join(OUT, f"level{number:02d}.solution.json"), "w") as f:
            f.write(dump(data) + "\n")


if __name__ == "__main__":
    main()
