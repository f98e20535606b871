#!/usr/bin/env python3
"""Writes the shipped levels content/levels/levelNN.json, their recorded solutions
(levelNN.solution.json) and the level list content/levels/levels.json from the descriptions below,
in play order: level N is the N-th of LEVELS.

Every level shares the same frame: the drawing area (a sensor tagged "Plane" with the line
creator, inside the view and below the in-game bar), the line object, a fall zone below the view
and a background slot; the descriptions add grounds, shelves, characters, balls, crates, sleeping
props, seesaws, bombs, pendulums, rotors and the tutorial hints of the first levels (objects tagged
"Tutor": a dotted stroke ending in an arrowhead, a ring on what to tap). The rules of a fair level:

- every solid a stroke must not enter is tagged (shelves and planks "Ground", crates "Object",
  balls "Ball"); the drawn line stops at them;
- friends (Marmon, Simba, Melon, Mursday) are the protected characters, bullies (Bully, Bench,
  Tigra) the hostile ones;
- a person has time: the hazards wait for the player (a tap, or the line that lights a bomb), or
  they travel so long that the stroke may end 4 s after the level appears;
- careless strokes do not win (no input, a dot, flat strokes across the area, a short stroke at
  the centre), and the solution still wins shifted by 0.15 units or started 100 ms apart.

A stroke is given by a few waypoints, resampled every 0.15 world units, one point per 20 ms frame.
Run from the repository root: python3 tools/make_levels.py, then check with
build/tools/levelplay --figures (docs/levels.md).

The view is 5.625 x 10 world units around the origin (x -2.81..2.81, y -5..5); the in-game bar
covers it above y 3.95.
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "levels")
VIEWS = "characters/views.json"

GROUND_PROFILE = {"fillTexture": "art/ground-fill.svg", "fillColor": [1, 1, 1, 1], "fillTileSize": 1.25,
                  "edgeColor": [0.25, 0.4, 0.15, 1], "edgeWidth": 0.16}
LEDGE_PROFILE = {"fillTexture": "art/ground-fill.svg", "fillColor": [0.85, 0.85, 0.9, 1], "fillTileSize": 1.0,
                 "edgeColor": [0.3, 0.3, 0.35, 1], "edgeWidth": 0.1}

# Effect ids of the level host's effect player (content/scenes/levelhost.json).
FX_DEATH, FX_PROP_START, FX_PROP_END, FX_FUSE, FX_BLAST = 0, 1, 2, 3, 4

# The drawing area: inside the view, below the in-game bar.
DRAW_CENTER = [0.0, -0.55]
DRAW_SIZE = [5.55, 8.8]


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
        obj("DrawArea", "draw", tag="Plane", position=DRAW_CENTER, components=[
            comp("BoxCollider2D", size=DRAW_SIZE, isTrigger=True),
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


def shelf(id_, cx, cy, w, h=0.25, rotation=0, friction=0.4, name=None):
    """A static bar tagged "Ground": strokes stop on it, and characters die on it only when they
    land too fast."""
    return obj(name or id_[0].upper() + id_[1:], id_, tag="Ground", position=[cx, cy], rotation=rotation, components=[
        comp("SpriteShapeRenderer", outline=box_outline(0, 0, w, h), profile=LEDGE_PROFILE, sortingOrder=1),
        comp("BoxCollider2D", size=[w, h], friction=friction),
    ])


FRIENDS = ("Marmon", "Simba", "Melon", "Mursday")
BULLIES = ("Bully", "Bench", "Tigra")


def character(id_, name, kind, position, positive, hp=50, speed_to_died=3.0, size=(0.8, 0.9), friction=0.8):
    assert kind in (FRIENDS if positive else BULLIES), f"{name}: {kind} is not a {'friend' if positive else 'bully'}"
    return obj(name, id_, tag="Character", position=position, components=[
        comp("SpriteRenderer", sprite=None, sortingOrder=10),
        comp("Rigidbody2D", bodyType="Dynamic", mass=1),
        comp("BoxCollider2D", size=list(size), friction=friction),
        comp("BaseCharacter", _hp=hp, _charType=kind, _isPositiveCharacter=positive, _minDamageForCalck=0.1,
             _spriteRenderer=ref(id_), particles=[FX_DEATH], Rigidbody=ref(id_), _speedToDied=speed_to_died,
             _updateSpeedRate=200),
    ])


def friend(id_, kind, position, name=None, **kw):
    return character(id_, name or id_[0].upper() + id_[1:], kind, position, True, **kw)


def bully(id_, kind, position, name=None, **kw):
    return character(id_, name or id_[0].upper() + id_[1:], kind, position, False, **kw)


def ball(id_, position, radius=0.35, mass=2.0, bounciness=0.0, friction=0.4):
    return obj(id_[0].upper() + id_[1:], id_, tag="Ball", position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/ball.svg", "size": [radius * 2, radius * 2]}, sortingOrder=5),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("CircleCollider2D", radius=radius, bounciness=bounciness, friction=friction),
    ])


def crate(id_, position, size=0.7, mass=2.0):
    return obj(id_[0].upper() + id_[1:], id_, tag="Object", position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/crate.svg", "size": [size, size]}, sortingOrder=5),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("BoxCollider2D", size=[size, size]),
    ])


def falling_prop(id_, position, size=0.7, mass=3.0):
    """A crate that waits for a tap: _isActivated makes the level's authoring step put it to sleep
    (static, tagged "Inactive", half transparent) and fill its body, collider and renderer; awake it
    falls as a "Ball"."""
    return obj(id_[0].upper() + id_[1:], id_, position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/crate.svg", "size": [size, size]}, sortingOrder=5),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("BoxCollider2D", size=[size, size]),
        comp("FallingProp", _isActivated=True, particles=[FX_PROP_START, FX_PROP_END], _customType="Falling"),
    ])


def round_prop(id_, position, radius=0.3, mass=2.0):
    """A ball that waits for a tap (as falling_prop, on a circle): awake, it rolls as a "Ball"."""
    return obj(id_[0].upper() + id_[1:], id_, position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/ball.svg", "size": [radius * 2, radius * 2]}, sortingOrder=5),
        comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
        comp("CircleCollider2D", radius=radius),
        comp("FallingProp", _isActivated=True, particles=[FX_PROP_START, FX_PROP_END], _customType="Falling"),
    ])


def seesaw(id_, position, length, thickness=0.2, offset=0.0, mass=10.0, rotation=0):
    """A plank on a pin: the pin a static body, the plank a dynamic one hinged to it, tagged
    "Ground" (strokes stop on it) and, at 10 kg, heavier than an ordinary stroke's line (a point a
    kilogram, a stroke of a unit or so 7 to 10 kg), so that a line landing on it tips it without
    slamming it over. `offset` moves the plank along its length from the pin."""
    plank = id_ + "Plank"
    outline = box_outline(offset, 0, length, thickness)
    return obj(id_[0].upper() + id_[1:], id_, position=position, components=[
        comp("SpriteRenderer", sprite={"texture": "art/ball.svg", "size": [0.24, 0.24]}, sortingOrder=7),
        comp("Rigidbody2D", bodyType="Static"),
        comp("CircleCollider2D", radius=0.12, isTrigger=True),
        comp("HIngeObject", particles=[FX_PROP_START, FX_PROP_END], _rb=ref(id_), _spriteRb=ref(plank),
             _collider=ref(plank), _spriteRenderer=ref(id_), _customType="Hingle"),
    ], children=[
        obj("Plank", plank, tag="Ground", rotation=rotation, components=[
            comp("SpriteShapeRenderer", outline=outline, profile=LEDGE_PROFILE, sortingOrder=6),
            comp("Rigidbody2D", bodyType="Dynamic", mass=mass),
            comp("BoxCollider2D", size=[length, thickness], offset=[offset, 0]),
            comp("HingeJoint2D", connectedBody=ref(id_)),
        ]),
    ])


def bomb(id_, position, explode_radius=1.0, fuse_ms=1000, asleep=False, body="Static", mass=None, radius=0.25):
    """A bomb on a circle. Awake it is tagged "Bomb" on a body of `body` (a static one stays where
    a blast would throw it); asleep the authoring step makes it wait for a tap, then it falls."""
    rb = {"bodyType": "Dynamic" if asleep else body}
    if mass is not None:
        rb["mass"] = mass
    return obj(id_[0].upper() + id_[1:], id_, tag=None if asleep else "Bomb", position=position, components=[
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
    return obj(id_[0].upper() + id_[1:], id_, tag=tag, position=pivot, components=[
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
    return obj(id_[0].upper() + id_[1:], id_, position=position, components=[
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


HINT_ORDER = 15  # above the level's objects and characters, below the drawn line


def resample(waypoints, spacing):
    """Points every `spacing` along the polyline through the waypoints, the waypoints included."""
    points = [list(waypoints[0])]
    for (x0, y0), (x1, y1) in zip(waypoints, waypoints[1:]):
        length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
        steps = max(1, round(length / spacing))
        for i in range(1, steps + 1):
            t = i / steps
            points.append([round(x0 + (x1 - x0) * t, 3), round(y0 + (y1 - y0) * t, 3)])
    return points


def hint_stroke(waypoints, name="HintStroke"):
    """A tutorial hint: the stroke to draw, dotted, with an arrowhead at its end."""
    dots = resample(waypoints, 0.3)[:-1]
    (x0, y0), (x1, y1) = waypoints[-2], waypoints[-1]
    angle = round(math.degrees(math.atan2(y1 - y0, x1 - x0)), 1)
    children = [obj(f"Dot{i}", position=p, components=[
        comp("SpriteRenderer", sprite={"texture": "art/hint-dot.svg", "size": [0.16, 0.16]}, color=[1, 1, 1, 0.8],
             sortingOrder=HINT_ORDER)]) for i, p in enumerate(dots)]
    children.append(obj("Head", position=[x1, y1], rotation=angle, components=[
        comp("SpriteRenderer", sprite={"texture": "art/hint-arrow.svg", "size": [0.36, 0.36]}, color=[1, 1, 1, 0.9],
             sortingOrder=HINT_ORDER)]))
    return obj(name, tag="Tutor", children=children)


def hint_tap(point, size=1.0, name="HintTap"):
    """A tutorial hint: a dashed ring on what to tap."""
    return obj(name, tag="Tutor", position=list(point), components=[
        comp("SpriteRenderer", sprite={"texture": "art/hint-tap.svg", "size": [size, size]}, color=[1, 1, 1, 0.9],
             sortingOrder=HINT_ORDER)])


def level(number, children, before_fail_delay=7, weight_cap=25):
    return {"format": 1, "root": obj(f"Level{number:02d}", components=[
        comp("LevelData", _levelnumber=number, _characterViewData=VIEWS, _beforeFailDelay=before_fail_delay),
    ], children=frame(weight_cap) + children)}


def solution(note, waypoints, start_ms=600, taps=None):
    data = {"format": 1, "note": note}
    if waypoints:
        data["stroke"] = {"startMs": start_ms, "pointIntervalMs": 20, "points": resample(waypoints, 0.15)}
    if taps:
        data["taps"] = [{"atMs": at, "point": list(p)} for at, p in taps]
    return data


FLOOR = [[-3.0, -5.2], [3.0, -5.2], [3.0, -4.0], [-3.0, -4.0]]


def floor():
    return ground("ground", FLOOR)


# Each level: (its objects, its recorded solution). Level N is the N-th entry.
LEVELS = []

# The ball run of the first levels: down two shelves into the right-hand corner, then along the
# floor to the left, reaching x 0.7 about 7 s after the start.
def ball_run(mass=2.0):
    return [
        ground("corner", [[3.0, -4.0], [3.0, -2.6], [1.75, -4.0]], name="Corner"),
        shelf("side", 2.9, -0.6, 0.2, h=4.2),
        shelf("upper", 1.3, 2.45, 3.0, rotation=6),
        shelf("lower", -0.6, 0.75, 3.9, rotation=-10),
        ball("ball", [1.9, 2.97], radius=0.3, mass=mass),
    ]


# The rotor's room: a wall and a roof keep falling lines and long strokes away from the hub and
# the bully on its ledge. side 1: the room on the right, the rotor turning clockwise; -1: mirrored.
def rotor_room(side, bully_kind):
    return [
        shelf("wall", 0.0, 0.45, 0.2, h=2.9),
        shelf("roof", 1.5 * side, 2.025, 2.6),
        shelf("ledge", 1.75 * side, -0.125, 0.9),
        bully("bully", bully_kind, [1.95 * side, 0.45]),
        rotor("rotor", [1.1 * side, 0.25], direction="Clockwise" if side > 0 else "CounerClockwise"),
    ]


# The swinging bomb's room: a pendulum swings a bomb that goes off at a touch past the edge of the
# bully's shelf; a cover over the bully takes lines dropped from above.
def swing_room():
    return [
        pendulum("swing", [0.6, 3.6], 3.2, angle_range=8, max_speed=16, target_speed=16, riders=[
            bomb("hanging", [0.0, -0.45], fuse_ms=0),
        ]),
        shelf("shelf", 2.05, -0.425, 1.5),
        shelf("cover", 2.15, 1.1, 1.3),
        bully("bully", "Bench", [2.45, 0.15]),
    ]


# A bridge to draw: a steep shelf on the left with a sleeping ball at its top, and a far ledge
# ending at the right-hand edge.
def bridge(end_x, end_width):
    return [
        shelf("start", -1.85, 1.0, 2.0, rotation=-25),
        shelf("end", end_x, -0.8, end_width),
        round_prop("sleeper", [-2.5, 1.72], radius=0.28),
    ]


# 1. A shield over the hero: a ball runs down two shelves, drops into the corner and rolls along
# the floor into the hero; a hood (a wall on the ball's side and a roof resting on the hero's head)
# takes it.
LEVELS.append(([
    floor(),
    *ball_run(),
    friend("hero", "Marmon", [0.7, -3.55]),
    hint_stroke([(1.5, -3.8), (1.45, -2.75), (-0.15, -2.8)]),
], solution("a hood over the hero: its wall stops the ball, its roof rests on the hero's head",
            [(1.5, -3.8), (1.45, -2.75), (-0.15, -2.8)])))

# 2. A wall: the ball that runs down takes the bully first and rolls on towards the friend; a wall
# between the two keeps it off.
LEVELS.append(([
    floor(),
    *ball_run(mass=3.0),
    bully("bully", "Bully", [1.2, -3.55]),
    friend("friend", "Simba", [-1.3, -3.55]),
    hint_stroke([(0.1, -2.1), (0.1, -3.82), (-0.6, -3.82)]),
], solution("a wall with a foot between the bully and the friend",
            [(0.1, -2.1), (0.1, -3.82), (-0.6, -3.82)])))

# 3. A tap wakes a prop: the ball asleep over the bully drops when tapped, takes the bully and rolls
# off the shelf onto the friend below; a roof over the friend first.
LEVELS.append(([
    floor(),
    shelf("shelf", 1.45, 0.3, 2.6, rotation=8),
    bully("bully", "Bench", [2.1, 1.06]),
    round_prop("sleeper", [2.1, 2.6], radius=0.3),
    friend("friend", "Melon", [-1.2, -3.55]),
    hint_stroke([(-2.0, -3.8), (-2.0, -2.7), (-0.4, -2.7), (-0.4, -3.8)]),
    hint_tap([2.1, 2.6], size=0.9),
], solution("an arch over the friend, then tap the sleeping ball",
            [(-2.0, -3.8), (-2.0, -2.7), (-0.4, -2.7), (-0.4, -3.8)], start_ms=600, taps=[(2400, (2.1, 2.6))])))

# 4. A seesaw: the bully balances on a seesaw over the pit, under a low roof; a line dropped on one
# end tips it, and the bully slides off.
LEVELS.append(([
    shelf("pillar", 0.0, -3.05, 0.3, h=4.3),
    seesaw("seesaw", [0.0, -0.55], 3.2),
    bully("bully", "Tigra", [0.0, 0.0], friction=0.2),
    shelf("roof", 0.0, 0.65, 1.4, h=0.2),
    hint_stroke([(-2.3, 0.05), (-0.9, 0.05)]),
], solution("a line dropped on one end of the seesaw, under the roof", [(-2.3, 0.05), (-0.9, 0.05)])))

# 5. A bomb: it waits under the bully's roof until the line touches it; a short stroke slipped under
# the roof lights it. The friend stands behind a wall, out of the blast and of what it throws.
LEVELS.append(([
    floor(),
    shelf("roof", -1.55, -2.55, 2.5, h=0.25),
    shelf("wall", 0.85, -3.0, 0.25, h=2.0),
    bully("bully", "Bully", [-2.1, -3.55]),
    bomb("bomb", [-1.05, -3.75], explode_radius=1.3),
    friend("friend", "Marmon", [1.9, -3.55]),
    hint_stroke([(0.45, -3.05), (-1.05, -3.05)]),
], solution("a short stroke slipped under the roof onto the bomb", [(0.45, -3.05), (-1.05, -3.05)])))

# 6. A pendulum: it swings a bomb that goes off at a touch; a stick laid on the edge of the bully's
# shelf, where the swing turns, brings the blast to the bully. Lines dropped from above land on the
# swing's deck or the shelf's cover.
LEVELS.append(([
    floor(),
    *swing_room(),
    friend("friend", "Simba", [-1.9, -3.55]),
    hint_stroke([(1.3, 0.05), (1.85, 0.05)]),
], solution("a short stick on the shelf's edge, where the hanging bomb swings by the bully",
            [(1.3, 0.05), (1.85, 0.05)], start_ms=200)))

# 7. A rotor: a line drawn through its hub is seized and turned clockwise; its free end comes over
# the top and sweeps the bully off its ledge. The hub's room (a wall and a roof) keeps falling lines
# and long strokes away from both.
LEVELS.append(([
    floor(),
    *rotor_room(1, "Bully"),
    hint_stroke([(1.25, 0.25), (0.35, 0.25)]),
], solution("a stroke from the hub to the left: turning clockwise, it comes over and sweeps the bully off",
            [(1.25, 0.25), (0.35, 0.25)])))

# 8. A ramp: the ball asleep over the friend would fall on it; a slope laid from post to post over
# the friend sends it rolling into the bully instead.
LEVELS.append(([
    floor(),
    shelf("high", 1.6, -3.1, 0.3, h=1.8),
    shelf("low", -0.35, -3.4, 0.3, h=1.2),
    friend("friend", "Mursday", [0.62, -3.55]),
    bully("bully", "Bench", [-1.7, -3.55]),
    round_prop("sleeper", [0.8, 1.6], radius=0.3),
], solution("a slope from the high post down to the low one, over the friend; then tap the ball",
            [(1.75, -1.75), (-0.45, -2.35)], taps=[(2200, (0.8, 1.6))])))

# 9. A wall for two: the ball takes the bully and rolls on towards two friends.
LEVELS.append(([
    floor(),
    *ball_run(mass=3.0),
    bully("bully", "Tigra", [1.25, -3.55]),
    friend("right", "Marmon", [-0.55, -3.55], name="Righty"),
    friend("left", "Simba", [-1.9, -3.55], name="Lefty"),
], solution("a wall with a foot between the bully and the friends", [(0.25, -2.1), (0.25, -3.82), (-0.1, -3.82)])))

# 10. A chain of bombs: in a bunker they carry the blast from the one bomb in the open to the bully
# (blasts pass through walls; what they throw does not); the friend waits in an alcove.
LEVELS.append(([
    floor(),
    ground("step", [[1.5, -4.0], [2.85, -4.0], [2.85, -2.6], [1.5, -2.6]], name="Step"),
    shelf("roof", -1.19, -2.93, 3.22),
    shelf("wall", 0.37, -3.52, 0.1, h=0.96),
    shelf("alcove", 2.15, -1.2, 1.3),
    friend("friend", "Marmon", [2.3, -2.15]),
    bomb("fuse", [0.9, -3.75]),
    bomb("chain1", [0.05, -3.75]),
    bomb("chain2", [-0.8, -3.75]),
    bomb("chain3", [-1.5, -3.75]),
    bully("bully", "Bully", [-2.35, -3.55]),
], solution("a short stroke over the gap by the roof: it drops onto the first bomb, and the chain runs to the bully",
            [(0.6, -1.7), (1.2, -1.7)], start_ms=1500)))

# 11. The rotor the other way round: counter-clockwise, the line's free end comes over to the left;
# the friend waits on the roof.
LEVELS.append(([
    floor(),
    *rotor_room(-1, "Bench"),
    friend("friend", "Simba", [-1.4, 2.6]),
], solution("a stroke from the hub to the right: turning counter-clockwise, it sweeps the bully off",
            [(-1.25, 0.25), (-0.35, 0.25)])))

# 12. A pendulum carries the bully to and fro under a sleeping crate; the crate that drops on it
# falls on towards the friend.
LEVELS.append(([
    floor(),
    pendulum("swing", [0.0, 3.2], 3.0, angle_range=18, max_speed=36, target_speed=36, platform=1.5, riders=[
        bully("bully", "Bully", [0.5, 0.48]),
    ]),
    falling_prop("crate", [1.45, 2.55], size=0.6),
    friend("friend", "Simba", [1.45, -3.55]),
], solution("an arch over the friend, then tap the crate while the bully swings under it",
            [(0.7, -3.8), (0.7, -2.7), (2.2, -2.7), (2.2, -3.8)], start_ms=300, taps=[(1500, (1.45, 2.55))])))

# 13. A gap in the chain: the sleeping bomb above it drops into it when tapped, and only then does the
# blast from the open end reach the bully in the bunker. Heavy, it stays put when the blast comes.
LEVELS.append(([
    floor(),
    shelf("roof", -1.875, -2.93, 1.85),
    shelf("wall", -1.0, -3.52, 0.1, h=0.96),
    bully("bully", "Bench", [-2.35, -3.55]),
    bomb("chain3", [-1.4, -3.75]),
    bomb("sleeper", [-0.6, -1.6], asleep=True, mass=100000),
    bomb("chain2", [0.35, -3.75]),
    bomb("chain1", [1.2, -3.75]),
], solution("tap the sleeping bomb into the gap, then drop a short stroke on the bombs in the open",
            [(0.9, -2.3), (1.5, -2.3)], start_ms=1800, taps=[(300, (-0.6, -1.6))])))

# 14. A rotor that only holds: a stroke from its hub to the far ledge becomes a bridge pinned at the
# hub, for the ball that a tap sets rolling towards the bully. Unpinned, the line would drop into the
# gap.
LEVELS.append(([
    floor(),
    shelf("start", -2.0, 0.3, 1.6, rotation=-12),
    shelf("end", 2.0, -0.7, 1.6),
    rotor("rotor", [-1.05, -0.05], auto_rotate=False, radius=0.4),
    round_prop("ball", [-2.45, 0.75]),
    bully("bully", "Bully", [2.2, -0.12]),
], solution("a bridge from the hub to the far ledge, then tap the ball",
            [(-1.05, -0.05), (1.4, -0.3)], start_ms=400, taps=[(1800, (-2.45, 0.75))])))

# 15. Crate and ball: tap the crate onto the bully on its shelf, and keep the ball off two friends with
# one long hood.
LEVELS.append(([
    floor(),
    *ball_run(),
    shelf("shelf", -2.0, -1.2, 1.6),
    bully("bully", "Bench", [-2.0, -0.62]),
    falling_prop("crate", [-2.0, 0.35], size=0.6),
    friend("right", "Marmon", [0.75, -3.55], name="Righty"),
    friend("left", "Simba", [-1.05, -3.55], name="Lefty"),
], solution("drop the crate on the bully, then one long hood over both friends",
            [(1.5, -3.8), (1.55, -2.75), (-1.85, -2.8)], start_ms=300, taps=[(100, (-2.0, 0.35))])))

# 16. A ramp into a bunker: the ball asleep over the friend, sent down a slope from post to post
# and over the wall, lights the bomb beside the bully. The wall takes what the blast throws back.
LEVELS.append(([
    floor(),
    shelf("high", 1.6, -3.1, 0.3, h=1.8),
    shelf("low", -0.35, -3.4, 0.3, h=1.2),
    shelf("roof", -2.15, -2.5, 1.6, h=0.25),
    bully("bully", "Tigra", [-2.35, -3.55]),
    bomb("bomb", [-1.45, -3.75], explode_radius=1.1),
    friend("friend", "Melon", [0.62, -3.55]),
    round_prop("sleeper", [0.8, 1.6], radius=0.3),
], solution("a slope from the high post down to the low one, over the friend; then tap the ball",
            [(1.75, -1.75), (-0.45, -2.35)], taps=[(2200, (0.8, 1.6))])))

# 17. Two bullies: the crate asleep over one falls when tapped; the other waits under a roof with a
# bomb that a stroke slipped under the roof lights. The friend watches from the shelf above.
LEVELS.append(([
    floor(),
    shelf("roof", -1.55, -2.55, 2.5, h=0.25),
    bully("low", "Bully", [-2.1, -3.55], name="LowBully"),
    bomb("bomb", [-1.05, -3.75], explode_radius=1.3),
    shelf("wall", 0.85, -3.0, 0.25, h=2.0),
    shelf("ledge", 2.0, -0.4, 1.5),
    bully("high", "Bench", [2.1, 0.17], name="HighBully"),
    falling_prop("crate", [2.1, 1.9], size=0.6),
    shelf("perch", -1.6, 0.9, 1.6),
    friend("friend", "Simba", [-1.6, 1.47]),
], solution("tap the crate onto one bully, then slip a stroke under the roof onto the bomb",
            [(0.45, -3.05), (-1.05, -3.05)], start_ms=800, taps=[(300, (2.1, 1.9))])))

# 18. A bridge: the ball set rolling by a tap must cross the gap to reach the bully; falling into it,
# it would land on the friend below.
LEVELS.append(([
    floor(),
    *bridge(1.95, 1.7),
    bully("bully", "Bully", [2.2, -0.22]),
    friend("friend", "Mursday", [0.0, -3.55]),
], solution("a bridge from the shelf to the far ledge, then tap the ball",
            [(-1.1, 1.35), (1.4, -0.45)], taps=[(2200, (-2.5, 1.72))])))

# 19. A sweep and a tap: the rotor's room as before, and a second bully in the corner under a
# sleeping crate.
LEVELS.append(([
    floor(),
    *rotor_room(1, "Bully"),
    bully("corner", "Tigra", [-2.2, -3.55], name="CornerBully"),
    falling_prop("crate", [-2.2, -1.4], size=0.6),
], solution("tap the crate onto the bully in the corner, then a stroke from the hub to the left",
            [(1.25, 0.25), (0.35, 0.25)], start_ms=800, taps=[(300, (-2.2, -1.4))])))

# 20. An arch for two: the crate that takes the bully on its shelf falls on towards two friends.
LEVELS.append(([
    floor(),
    shelf("shelf", 0.0, -1.3, 1.3, rotation=-10),
    bully("bully", "Bully", [-0.1, -0.65]),
    falling_prop("crate", [-0.1, 0.55], size=0.6),
    shelf("roof", 0.0, 1.1, 1.6),
    friend("left", "Marmon", [-0.75, -3.55], name="Lefty"),
    friend("right", "Simba", [0.85, -3.55], name="Righty"),
], solution("an arch over both friends, then tap the crate",
            [(-1.45, -3.8), (-1.45, -2.7), (1.6, -2.7), (1.6, -3.8)], taps=[(2400, (-0.1, 0.55))])))

# 21. The swinging bomb and a crate: a stick where the swing turns takes the bully on its shelf, a
# tap drops the crate on the other in the corner.
LEVELS.append(([
    floor(),
    *swing_room(),
    bully("corner", "Bully", [-2.25, -3.55], name="CornerBully"),
    falling_prop("crate", [-2.25, -1.2], size=0.6),
    friend("friend", "Simba", [-0.6, -3.55]),
], solution("tap the crate onto the bully in the corner, then a stick on the shelf's edge",
            [(1.3, 0.05), (1.85, 0.05)], start_ms=200, taps=[(800, (-2.25, -1.2))])))

# 22. A crate tips the seesaw: asleep over its left end, it drops when tapped and the bully slides
# off towards the friend below; an arch over the friend first.
LEVELS.append(([
    floor(),
    shelf("pillar", 0.3, -2.5, 0.3, h=3.0),
    seesaw("seesaw", [0.3, -0.65], 3.2),
    bully("bully", "Tigra", [0.3, -0.1], friction=0.2),
    shelf("roof", 0.3, 0.55, 1.4, h=0.2),
    falling_prop("crate", [-1.05, 0.6], size=0.6, mass=6.0),
    friend("friend", "Mursday", [-1.6, -3.55]),
], solution("an arch over the friend, then tap the crate onto the seesaw's end",
            [(-2.5, -3.8), (-2.5, -2.7), (-0.7, -2.7), (-0.7, -3.8)], taps=[(2400, (-1.05, 0.6))])))

# 23. Two gaps in the chain: both sleeping bombs must drop into place before the line lights the
# end of the chain.
LEVELS.append(([
    floor(),
    shelf("roof", -2.1, -2.93, 1.4),
    shelf("wall", -1.45, -3.52, 0.1, h=0.96),
    bully("bully", "Bench", [-2.45, -3.55]),
    bomb("chain3", [-1.75, -3.75]),
    bomb("sleeperA", [-1.05, -1.4], asleep=True, mass=100000),
    bomb("chain2", [-0.3, -3.75]),
    bomb("sleeperB", [0.45, -1.4], asleep=True, mass=100000),
    bomb("chain1", [1.2, -3.75]),
], solution("tap both sleeping bombs into the gaps, then drop a short stroke on the open end",
            [(1.0, -2.6), (1.6, -2.6)], start_ms=1800, taps=[(200, (-1.05, -1.4)), (600, (0.45, -1.4))])))

# 24. A bridge to a bomb: the rotor holds the line from its hub to the far ledge; the ball a tap sets
# rolling lights the bomb by the bully. The friend on the high shelf is out of the blast.
LEVELS.append(([
    floor(),
    shelf("start", -2.0, 0.3, 1.6, rotation=-12),
    shelf("end", 2.0, -0.7, 1.8),
    rotor("rotor", [-1.05, -0.05], auto_rotate=False, radius=0.4),
    round_prop("ball", [-2.45, 0.75]),
    bomb("bomb", [1.8, -0.325], explode_radius=1.1),
    bully("bully", "Bully", [2.55, -0.12]),
    shelf("perch", 1.6, 2.2, 1.6),
    friend("friend", "Melon", [1.6, 2.78]),
], solution("a bridge from the hub to the far ledge, then tap the ball",
            [(-1.05, -0.05), (1.35, -0.3)], start_ms=400, taps=[(1800, (-2.45, 0.75))])))

# 25. Two friends under the swing: the crate that drops on the swinging bully falls on between them;
# one arch over both.
LEVELS.append(([
    floor(),
    pendulum("swing", [0.0, 3.2], 3.0, angle_range=18, max_speed=36, target_speed=36, platform=1.5, riders=[
        bully("bully", "Bully", [0.5, 0.48]),
    ]),
    falling_prop("crate", [1.45, 2.55], size=0.6),
    friend("left", "Simba", [0.55, -3.55], name="Lefty"),
    friend("right", "Marmon", [1.55, -3.55], name="Righty"),
], solution("an arch over both friends, then tap the crate while the bully swings under it",
            [(-0.15, -3.8), (-0.15, -2.65), (2.4, -2.65), (2.4, -3.8)], start_ms=300, taps=[(1500, (1.45, 2.55))])))

# 26. A bridge to the bomb: the ball a tap sets rolling crosses the gap on the line and lights the
# bomb by the bully.
LEVELS.append(([
    floor(),
    *bridge(1.9, 2.0),
    bomb("bomb", [1.8, -0.425], explode_radius=1.1),
    bully("bully", "Bench", [2.55, -0.22]),
], solution("a bridge from the shelf down to the far ledge, then tap the ball",
            [(-1.1, 1.35), (1.3, -0.45)], taps=[(2200, (-2.5, 1.72))])))

# 27. The rotor turning the other way, and a crate: the friend on the roof, one bully swept off the
# ledge, the other crushed in the far corner.
LEVELS.append(([
    floor(),
    *rotor_room(-1, "Bench"),
    friend("friend", "Simba", [-1.4, 2.6]),
    bully("corner", "Bully", [2.25, -3.55], name="CornerBully"),
    falling_prop("crate", [2.25, -1.3], size=0.6),
], solution("tap the crate onto the bully in the corner, then a stroke from the hub to the right",
            [(-1.25, 0.25), (-0.35, 0.25)], start_ms=800, taps=[(300, (2.25, -1.3))])))

# 28. A falling bomb: asleep over the friend, it is lit by the slope it lands on and rolls down it
# towards the bully; its blast goes off far enough from the friend.
LEVELS.append(([
    floor(),
    shelf("high", 1.6, -3.1, 0.3, h=1.8),
    shelf("low", -0.35, -3.4, 0.3, h=1.2),
    friend("friend", "Melon", [0.62, -3.55]),
    bully("bully", "Tigra", [-1.9, -3.55]),
    bomb("sleeper", [0.8, 1.6], asleep=True, mass=2.0, fuse_ms=1300, explode_radius=1.1),
], solution("a slope from the high post down to the low one, over the friend; then tap the bomb",
            [(1.75, -1.75), (-0.45, -2.35)], taps=[(2200, (0.8, 1.6))])))

# The chain of the last levels: bombs down a stair on the right and along the floor into the
# bully's bunker; a wall keeps falling lines and flat strokes off the stair.
def chain_stair():
    return [
        shelf("stairWall", 1.3, -1.75, 0.2, h=2.5),
        shelf("stair1", 2.45, -1.275, 0.6),
        bomb("chain2", [2.45, -0.9]),
        shelf("stair2", 2.2, -2.125, 0.6),
        bomb("chain3", [2.2, -1.75]),
        shelf("stair3", 1.85, -2.95, 0.6),
        bomb("chain4", [1.85, -2.7]),
        bomb("chain5", [1.5, -3.75]),
        bomb("chain6", [0.75, -3.75]),
        shelf("roof", -1.19, -2.93, 3.22),
        shelf("wall", 0.37, -3.52, 0.1, h=0.96),
        bomb("chain7", [0.0, -3.75]),
        bomb("chain8", [-0.75, -3.75]),
        bomb("chain9", [-1.5, -3.75]),
        bully("bully", "Bully", [-2.35, -3.55]),
    ]


# 29. The swinging bomb starts a chain: a stick where the swing turns sets it off by the first bomb,
# and the chain carries the blast down the stair into the bully's bunker.
LEVELS.append(([
    floor(),
    pendulum("swing", [0.6, 3.6], 3.2, angle_range=8, max_speed=16, target_speed=16, riders=[
        bomb("hanging", [0.0, -0.45], fuse_ms=0),
    ]),
    shelf("shelf", 2.05, -0.425, 1.5),
    bomb("chain1", [2.45, -0.05]),
    *chain_stair(),
], solution("a stick on the shelf's edge, where the swinging bomb turns by the chain",
            [(1.3, 0.05), (1.85, 0.05)], start_ms=200)))

# 30. Everything at once: the rotor holds a bridge for the ball a tap sets rolling; the ball lights
# the chain that runs down the stair into the bully's bunker, while the friend waits on the high
# shelf.
LEVELS.append(([
    floor(),
    shelf("start", -2.0, 0.3, 1.6, rotation=-12),
    shelf("end", 2.0, -0.45, 1.8),
    rotor("rotor", [-1.05, -0.05], auto_rotate=False, radius=0.4),
    round_prop("ball", [-2.45, 0.75]),
    bomb("chain1", [2.45, -0.075]),
    *chain_stair(),
    shelf("perch", -1.8, 2.2, 1.6),
    shelf("screen", -0.9, 2.75, 0.2, h=1.1),
    friend("friend", "Marmon", [-1.8, 2.78]),
], solution("a bridge from the hub to the far ledge, then tap the ball",
            [(-1.05, -0.05), (1.6, -0.05)], start_ms=400, taps=[(1800, (-2.45, 0.75))])))

# LEVELS_HERE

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
    names = []
    for number, (children, answer) in enumerate(LEVELS, start=1):
        name = f"level{number:02d}"
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write(dump(level(number, children)) + "\n")
        with open(os.path.join(OUT, name + ".solution.json"), "w") as f:
            f.write(dump(answer) + "\n")
        names.append(f"levels/{name}.json")
    # Files of levels that no longer exist go.
    for entry in os.listdir(OUT):
        if entry.startswith("level") and entry[5:7].isdigit() and int(entry[5:7]) > len(LEVELS):
            os.remove(os.path.join(OUT, entry))
    with open(os.path.join(OUT, "levels.json"), "w") as f:
        f.write('{\n  "format": 1,\n  "levels": [\n' + ",\n".join(f'    "{n}"' for n in names) + "\n  ]\n}\n")


if __name__ == "__main__":
    main()
