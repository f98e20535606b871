#!/usr/bin/env python3
"""Writes the shipped level files content/levels/levelNN.json from the compact descriptions below.

Every level shares the same frame: the drawing area (a sensor tagged "Plane" with the line
creator), the line object, a fall zone below the view and a background slot; the descriptions add
grounds, characters, balls, crates, ledges and shelves, sleeping props, hinged planks, bombs,
pendulums and rotors. Run from the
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
FX_DEATH, FX_PROP_START, FX_PROP_END, FX_FUSE, FX_BLAST = 0, 1, 2, 3, 4

# The drawing area of the first levels reaches past the view; later levels keep it inside.
DRAW_SIZE_WIDE = [5.7, 10.2]
DRAW_SIZE_IN_VIEW = [5.6, 9.9]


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


def frame(weight_cap=25, draw_size=DRAW_SIZE_WIDE):
    return [
        obj("Background", "bg", components=[
            comp("SpriteRenderer", sprite=None, sortingOrder=-100),
            comp("OtherCustomObject", _customType="BG", _spriteRenderer=ref("bg")),
        ]),
        obj("DrawArea", "draw", tag="Plane", components=[
            comp("BoxCollider2D", size=draw_size, isTrigger=True),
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


def round_prop(id_, position, radius=0.3, mass=2.0):
    """A ball that waits for a tap (as falling_prop, on a circle): awake, it rolls as a "Ball"."""
    return obj(id_.capitalize(), id_, position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/ball.svg", "size": [radius * 2, radius * 2]}, sortingOrder=5),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("CircleCollider2D", radius=radius),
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


def level(number, children, before_fail_delay=7, weight_cap=25, draw_size=DRAW_SIZE_WIDE):
    return {"format": 1, "root": obj(f"Level{number:02d}", components=[
        comp("LevelData", _levelnumber=number, _characterViewData=VIEWS, _beforeFailDelay=before_fail_delay),
    ], children=frame(weight_cap, draw_size) + children)}


def shelf(id_, cx, cy, w, h=0.25, rotation=0, friction=0.4):
    """A static bar tagged "Ground": strokes stop on it, and characters die on it only when they
    land too fast."""
    return ledge(id_, cx, cy, w, h, rotation, tag="Ground", friction=friction)


def bomb(id_, position, explode_radius=1.0, fuse_ms=1000, asleep=False, body="Static", mass=None, radius=0.25):
    """A bomb on a circle. Awake it is tagged "Bomb" on a body of `body` (a static one stays where
    a blast would throw it); asleep the authoring step makes it wait for a tap, then it falls."""
    rb = {"bodyType": "Dynamic" if asleep else body}
    if mass is not None:
        rb["mass"] = mass
    return obj(id_.capitalize(), id_, tag=None if asleep else "Bomb", position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/bomb.svg", "size": [radius * 2.4, radius * 2.4]}, sortingOrder=6),
        comp("Rigidbody2D", **rb),
        comp("CircleCollider2D", radius=radius),
        comp("BombObject", _isActivated=asleep, particles=[FX_FUSE, FX_BLAST], _explodeRadius=explode_radius,
             _detonationTimeMilliseconds=fuse_ms, _customType="Bomb"),
    ])


def pendulum(id_, pivot, length, angle_range, max_speed, target_speed, riders=(), platform=1.0, mass=4.0,
             tag="Ground"):
    """An arm hanging from a pin at `pivot` with a platform at its foot; the motor swings it. The
    riders (objects placed relative to the platform's top middle, clear of the arm and the platform:
    a kinematic rider pressing into its carrier would shove it) ride along, made kinematic."""
    pose = id_ + "Pose"
    arm = [[-0.06, 0.0], [0.06, 0.0], [0.06, -length], [-0.06, -length]]
    deck = box_outline(0, -length - 0.08, platform, 0.16)
    return obj(id_.capitalize(), id_, tag=tag, position=pivot, components=[
        comp("SpriteShapeRenderer", outline=arm, profile=LEDGE_PROFILE, sortingOrder=4),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("BoxCollider2D", size=[0.12, length], offset=[0, -length / 2]),
        comp("BoxCollider2D", size=[platform, 0.16], offset=[0, -length - 0.08]),
        comp("HingeJoint2D", anchor=[0, 0]),
        comp("PendulumObject", _joint=ref(id_), _characterPose=ref(pose), _angleRange=angle_range,
             _maxSpeed=max_speed, _targetSpeed=target_speed, _customType="HinglePendulum"),
    ], children=[
        obj("Deck", id_ + "Deck", components=[
            comp("SpriteShapeRenderer", outline=deck, profile=LEDGE_PROFILE, sortingOrder=4),
        ]),
        obj("Pin", id_ + "Pin", components=[
            comp("SpriteRenderer", sprite={"texture": "art/ball.svg", "size": [0.24, 0.24]}, sortingOrder=7),
        ]),
        obj("Riders", pose, position=[0, -length], children=list(riders)),
    ])


def rotor(id_, position, direction="Clockwise", auto_rotate=True, speed=120, torque=20000, radius=0.5):
    """A hub that seizes the finished line when it lies within `radius` and turns it (or, without
    auto_rotate, only holds it). Its picture, as wide as the grab circle, turns with the line."""
    picture = id_ + "Picture"
    return obj(id_.capitalize(), id_, position=position, components=[
        comp("Rigidbody2D", bodyType="Static"),
        comp("HingeJoint2D", connectedBody=None),
        comp("RotatedObject", _joint=ref(id_), _objCollider=ref(id_), _radius=radius, maxMotorTorque=torque,
             motorSpeed=speed, _direction=direction, AutoRotate=auto_rotate, _spriteRenderer=ref(picture),
             _customType="Clockwise"),
    ], children=[
        obj("Picture", picture, components=[
            comp("SpriteRenderer", sprite={"texture": "art/rotor.svg", "size": [radius * 2, radius * 2]},
                 sortingOrder=3),
        ]),
    ])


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
    # The bombs: a chain in a bunker carries the blast from the one bomb in the open to the bully
    # (blasts pass through walls; what they throw does not); the hero waits in an alcove.
    9: level(9, [
        ground("ground", FLOOR),
        ground("step", [[1.5, -4.0], [2.85, -4.0], [2.85, -2.6], [1.5, -2.6]], name="Step"),
        shelf("roof", -1.19, -2.93, 3.22),
        shelf("wall", 0.37, -3.52, 0.1, h=0.96),
        shelf("alcove", 2.15, -1.2, 1.3),
        character("hero", "Hero", "Marmon", [2.3, -2.15], True),
        bomb("fuse", [0.9, -3.75]),
        bomb("chain1", [0.05, -3.75]),
        bomb("chain2", [-0.8, -3.75]),
        bomb("chain3", [-1.5, -3.75]),
        character("bully", "Bully", "Bully", [-2.35, -3.55], False),
    ], draw_size=DRAW_SIZE_IN_VIEW),
    # A gap in the chain: the sleeping bomb above it drops into it when tapped, and only then does the
    # blast from the open end reach the bully in the bunker. Heavy, it stays put when the blast
    # comes. The bunker's wall keeps out what the blasts throw.
    10: level(10, [
        ground("ground", FLOOR),
        shelf("roof", -1.875, -2.93, 1.85),
        shelf("wall", -1.0, -3.52, 0.1, h=0.96),
        character("bully", "Bully", "Bench", [-2.35, -3.55], False),
        bomb("chain3", [-1.4, -3.75]),
        bomb("sleeper", [-0.6, -1.6], asleep=True, mass=100000),
        bomb("chain2", [0.35, -3.75]),
        bomb("chain1", [1.2, -3.75]),
    ], draw_size=DRAW_SIZE_IN_VIEW),
    # A pendulum carries the bully to and fro under a sleeping crate; the crate that drops on it
    # falls on towards the hero.
    11: level(11, [
        ground("ground", FLOOR),
        pendulum("swing", [0.0, 4.4], 3.0, angle_range=18, max_speed=36, target_speed=36, platform=1.5, riders=[
            character("bully", "Bully", "Bully", [0.5, 0.48], False),
        ]),
        falling_prop("crate", [1.45, 3.7], size=0.6),
        character("hero", "Hero", "Simba", [1.45, -3.55], True),
    ], draw_size=DRAW_SIZE_IN_VIEW),
    # A bomb hangs under a swing and goes off at once when it meets the line: a stick left at the edge
    # of the bully's shelf, where the bomb's swing turns, brings it down on the bully. Lines dropped
    # from above land on the swing's deck or the shelf's cover; the bomb by the hero must stay
    # untouched.
    12: level(12, [
        ground("ground", FLOOR),
        pendulum("swing", [0.6, 4.6], 3.2, angle_range=8, max_speed=16, target_speed=16, riders=[
            bomb("hanging", [0.0, -0.45], fuse_ms=0),
        ]),
        shelf("shelf", 2.05, 0.575, 1.5),
        shelf("cover", 2.15, 2.1, 1.3),
        character("bully", "Bully", "Bench", [2.4, 1.15], False),
        bomb("trap", [-1.45, -3.75]),
        character("hero", "Hero", "Marmon", [-2.3, -3.55], True),
    ], draw_size=DRAW_SIZE_IN_VIEW),
    # The rotors. A line drawn through the hub turns clockwise: its free end comes over the top and
    # sweeps the bully off its ledge. The hub's room (a wall and a roof) keeps falling lines and long
    # strokes away from both.
    13: level(13, [
        ground("ground", FLOOR),
        shelf("wall", 0.0, 0.45, 0.2, h=2.9),
        shelf("roof", 1.5, 2.025, 2.6),
        shelf("ledge", 1.75, -0.125, 0.9),
        character("bully", "Bully", "Bully", [1.95, 0.45], False),
        rotor("rotor", [1.1, 0.25], direction="Clockwise"),
    ], draw_size=DRAW_SIZE_IN_VIEW),
    # The same room the other way round: counter-clockwise, the line's free end comes over to the
    # left. The hero waits on the roof.
    14: level(14, [
        ground("ground", FLOOR),
        shelf("wall", 0.0, 0.45, 0.2, h=2.9),
        shelf("roof", -1.5, 2.025, 2.6),
        shelf("ledge", -1.75, -0.125, 0.9),
        character("bully", "Bully", "Bench", [-1.95, 0.45], False),
        rotor("rotor", [-1.1, 0.25], direction="CounerClockwise"),
        character("hero", "Hero", "Simba", [-1.4, 2.6], True),
    ], draw_size=DRAW_SIZE_IN_VIEW),
    # A rotor that only holds: a stroke from its hub to the far ledge becomes a bridge pinned at the
    # hub, for the ball that a tap sets rolling towards the bully. Unpinned, the line would drop into
    # the gap.
    15: level(15, [
        ground("ground", FLOOR),
        shelf("start", -2.0, 0.3, 1.6, rotation=-12),
        shelf("end", 2.0, -0.7, 1.6),
        rotor("rotor", [-1.05, -0.05], auto_rotate=False, radius=0.4),
        round_prop("ball", [-2.45, 0.75]),
        character("bully", "Bully", "Bully", [2.2, -0.25], False),
    ], draw_size=DRAW_SIZE_IN_VIEW),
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
    9: solution("a short stroke over the gap by the roof: it drops onto the first bomb, and the chain runs to "
                "the bully", [(0.6, -1.7), (1.2, -1.7)], start_ms=1500),
    10: solution("tap the sleeping bomb into the gap, then drop a short stroke on the bombs in the open",
                 [(0.9, -2.3), (1.5, -2.3)], start_ms=1800, taps=[(300, (-0.6, -1.6))]),
    11: solution("a hood over the hero, then tap the crate while the bully swings under it",
                 [(0.6, -3.85), (0.65, -2.75), (2.4, -2.8)], start_ms=300, taps=[(1500, (1.45, 3.7))]),
    12: solution("a short stick on the shelf's edge, where the hanging bomb swings by the bully",
                 [(1.3, 0.95), (1.9, 0.95)], start_ms=200),
    13: solution("a stroke from the hub to the left: turning clockwise, it comes over and sweeps the bully off",
                 [(1.25, 0.25), (0.35, 0.25)], start_ms=600),
    14: solution("a stroke from the hub to the right: turning counter-clockwise, it sweeps the bully off",
                 [(-1.25, 0.25), (-0.35, 0.25)], start_ms=600),
    15: solution("a bridge from the hub to the far ledge, then tap the ball",
                 [(-1.05, -0.05), (1.4, -0.4)], start_ms=400, taps=[(1800, (-2.45, 0.75))]),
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
