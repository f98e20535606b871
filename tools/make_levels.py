#!/usr/bin/env python3
"""Writes the shipped level files content/levels/levelNN.json from the compact descriptions below.

Every level shares the same frame: the drawing area (a sensor tagged "Plane" with the line
creator), the line object, a fall zone below the view and a background slot; the descriptions add
grounds, characters, balls, crates, ledges, sleeping props and hinged planks. Run from the
repository root: python3 tools/make_levels.py. The solutions (levelNN.solution.json) are recorded
by hand with tools/levelplay and are not written here.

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


def ledge(id_, cx, cy, w, h=0.25, rotation=0, tag=None):
    """A static bar (a plain object, not ground: characters may stand on it at any speed)."""
    return obj(id_.capitalize(), id_, tag=tag, position=[cx, cy], rotation=rotation, components=[
        comp("SpriteShapeRenderer", outline=box_outline(0, 0, w, h), profile=LEDGE_PROFILE, sortingOrder=1),
        comp("BoxCollider2D", size=[w, h]),
    ])


def character(id_, name, kind, position, positive, hp=50, speed_to_died=3.0, size=(0.8, 0.9)):
    return obj(name, id_, tag="Character", position=position, components=[
        comp("SpriteRenderer", sprite=None, sortingOrder=10),
        comp("Rigidbody2D", bodyType="Dynamic", mass=1),
        comp("BoxCollider2D", size=list(size), friction=0.8),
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
    """A crate asleep until tapped: static, half transparent, tagged "Inactive"; awake it is a "Ball"."""
    return obj(id_.capitalize(), id_, tag="Inactive", position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/crate.svg", "size": [size, size]}, color=[1, 1, 1, 0.5],
             sortingOrder=5),
        comp("Rigidbody2D", bodyType="Static", mass=mass),
        comp("BoxCollider2D", size=[size, size]),
        comp("FallingProp", _isActivated=True, particles=[FX_PROP_START, FX_PROP_END], _rb=ref(id_),
             _collider=ref(id_), _spriteRenderer=ref(id_), _customType="Falling"),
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
        ledge("ramp", -1.2, 1.4, 3.2, rotation=-14),
        ball("ball", [-2.3, 2.1]),
        character("hero", "Hero", "Marmon", [1.1, -3.55], True),
    ]),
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


if __name__ == "__main__":
    main()
