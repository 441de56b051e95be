#!/usr/bin/env python3
"""Writes the fighter templates (assets/templates/fighters/*.json) and the rig resources
("Fixleg/*", "TriggerFixWeapon", "PosFixLeg") from one list of parts, so every variant keeps the
same part names, joints and sizes. Run from anywhere: python3 make_fighters.py"""

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATES = os.path.dirname(HERE)

# One part: name, local position under the root, box size (width, height), mass, the part it is
# welded to ("" = the root's main body), weld anchor in its own space, and its role.
#   role: ("body", nameTag) | ("attack", TYPE_ATTACK)
# What the parts' set-up gives a part by its name (weld stiffness and damping, the knee's point,
# limits and thigh, the bumper colliders, ignored collisions, the leg separation) lives in the rig
# table, src/combat/RigDefinition.cpp, and is not written here. The shins' anchor is the knee point
# of that table (None); the head's weld keeps the stiffness given here, the only one the set-up
# leaves alone.
HEAD_WELD_FREQUENCY = 10.0
PARTS = [
    # name                    pos            size          mass  joined to                  anchor        role
    ("HeadPlayer",            (0.0, 0.0),    (1.1, 1.1),   0.6, "1Quad_Nect ",             (0.0, -0.6),  ("body", "HEAD")),
    ("1Quad_Nect ",           (0.0, -0.95),  (0.34, 0.55), 0.3, "2Quad_NECT (2)_1_top",    (0.0, -0.25), ("body", "BODY")),
    ("2Quad_NECT (2)_1_top",  (0.0, -1.75),  (0.95, 1.2),  1.2, "",                        (0.0, 0.0),   ("body", "BODY")),
    ("1Quad_Nect (1)_2_bot",  (0.0, -2.85),  (0.85, 1.0),  1.0, "2Quad_NECT (2)_1_top",    (0.0, 0.5),   ("body", "BODY")),
    ("2Quad_Hand_Left",       (-0.72, -1.85), (0.34, 1.1), 0.4, "2Quad_NECT (2)_1_top",    (0.0, 0.5),   ("body", "ARM")),
    ("2Quad_Hand_Right",      (0.72, -1.85), (0.34, 1.1),  0.4, "2Quad_NECT (2)_1_top",    (0.0, 0.5),   ("body", "ARM")),
    ("2Quad_Hand_Left (1)",   (-0.72, -2.95), (0.32, 1.05), 0.35, "2Quad_Hand_Left",       (0.0, 0.5),   ("attack", "PUNCH")),
    ("2Quad_Hand_Right(1)",   (0.72, -2.95), (0.32, 1.05), 0.35, "2Quad_Hand_Right",       (0.0, 0.5),   ("attack", "PUNCH")),
    ("3Quad_Leg_Left",        (-0.28, -3.95), (0.4, 1.2),  0.7, "1Quad_Nect (1)_2_bot",    (0.0, 0.55),  ("body", "LEG")),
    ("3Quad_Leg_Right",       (0.28, -3.95), (0.4, 1.2),   0.7, "1Quad_Nect (1)_2_bot",    (0.0, 0.55),  ("body", "LEG")),
    ("3Quad_Leg_Left (1)",    (-0.28, -5.5), (0.36, 1.9),  0.5, "3Quad_Leg_Left",          None,         ("attack", "KICK")),
    ("3Quad_Leg_Right (1)",   (0.28, -5.5),  (0.36, 1.9),  0.5, "3Quad_Leg_Right",         None,         ("attack", "KICK")),
]
ATTACK_PARTS = {"2Quad_Hand_Left (1)", "2Quad_Hand_Right(1)", "3Quad_Leg_Left (1)", "3Quad_Leg_Right (1)"}
HANDS = {"2Quad_Hand_Left (1)": ("2Quad_Hand_Right(1)", True), "2Quad_Hand_Right(1)": ("2Quad_Hand_Left (1)", False)}
THIGHS = {"3Quad_Leg_Left", "3Quad_Leg_Right"}

VARIANTS = {
    # name: side, layer, tag, steering, colours, face, movement, health, boxer gloves. The resting
    # colour tints the whole figure (the art is drawn in white and greys): the player light, the
    # second player blue, enemies warm, the stronger enemy a darker red with a mask.
    "Player": dict(side="Player", layer="Player1", tag="Player", steering="PlayerMovement",
                   normal="#F4F6FB", hit="#FF3B3B", hitA="#FFE040", face="player", power=260.0,
                   moveSpeed=9.0, health=20, gloves=False),
    "PlayerTwo": dict(side="Enemy", layer="Player2", tag="Enemy", steering="PlayerNumberTwoMovement",
                      normal="#8CC8FF", hit="#FF3B3B", hitA="#FFE040", face="rival", power=260.0,
                      moveSpeed=9.0, health=20, gloves=False),
    "Enemy": dict(side="Enemy", layer="Enemy1", tag="Enemy", steering="EnemyMovement",
                  normal="#FFA04A", hit="#FF3030", hitA="#FFFFFF", face="enemy", power=240.0,
                  moveSpeed=6.5, health=10, gloves=False),
    "EnemyRed": dict(side="Enemy", layer="Enemy2", tag="Enemy", steering="EnemyMovement",
                     normal="#CC3A30", hit="#FFFFFF", hitA="#FFE040", face="brute", power=250.0,
                     moveSpeed=7.0, health=12, gloves=False),
    "PlayerBoxer": dict(side="Player", layer="Player1", tag="Player", steering="PlayerMovement",
                        normal="#F4F6FB", hit="#FF3B3B", hitA="#FFE040", face="player", power=260.0,
                        moveSpeed=9.0, health=24, gloves=True),
    "EnemyBoxer": dict(side="Enemy", layer="Enemy1", tag="Enemy", steering="EnemyMovement",
                       normal="#FFA04A", hit="#FF3030", hitA="#FFFFFF", face="enemy", power=240.0,
                       moveSpeed=6.5, health=14, gloves=True),
}

# The drawing of each part: SVG art under assets/art/ and the size it is drawn at (the physics
# shapes do not change with it). Limbs are drawn longer than their boxes, so that neighbouring
# parts overlap in round joints; each file has the shape it is drawn in. The head's art is the
# variant's face.
ART = {
    "1Quad_Nect ": ("art/fighter/neck.svg", (0.34, 0.7)),
    "2Quad_NECT (2)_1_top": ("art/fighter/chest.svg", (0.95, 1.2)),
    "1Quad_Nect (1)_2_bot": ("art/fighter/hips.svg", (0.85, 1.0)),
    "2Quad_Hand_Left": ("art/fighter/limb.svg", (0.34, 1.38)),
    "2Quad_Hand_Right": ("art/fighter/limb.svg", (0.34, 1.38)),
    "2Quad_Hand_Left (1)": ("art/fighter/forearm.svg", (0.34, 1.3)),
    "2Quad_Hand_Right(1)": ("art/fighter/forearm.svg", (0.34, 1.3)),
    "3Quad_Leg_Left": ("art/fighter/thigh.svg", (0.4, 1.5)),
    "3Quad_Leg_Right": ("art/fighter/thigh.svg", (0.4, 1.5)),
    "3Quad_Leg_Left (1)": ("art/fighter/shin.svg", (0.36, 2.06)),
    "3Quad_Leg_Right (1)": ("art/fighter/shin.svg", (0.36, 2.06)),
}


def box_sprite(size, color_key="#FFFFFF", order=0, shape="RoundedBox"):
    w, h = size
    return {"type": "SpriteRenderer", "shape": shape, "size": [w, h], "cornerRadius": min(w, h) * 0.5,
            "color": color_key, "sortingOrder": order}


def art_sprite(size, art, color="#FFFFFF", order=0, flip_y=False):
    s = {"type": "SpriteRenderer", "art": art, "size": list(size), "color": color, "sortingOrder": order}
    if flip_y:
        s["flipY"] = True
    return s


def part(p, v):
    name, pos, size, mass, joined, anchor, role = p
    kind, value = role
    head = name == "HeadPlayer"
    comps = [{"type": "RigidBody", "mass": mass, "linearDamping": 0.2, "angularDamping": 0.5}]
    if head:
        comps.append({"type": "CircleCollider", "radius": size[0] * 0.5, "friction": 0.3})
        comps.append(art_sprite(size, "art/fighter/head_%s.svg" % v["face"]))
    else:
        comps.append({"type": "BoxCollider", "size": [size[0], size[1]], "friction": 0.3})
        art, drawn = ART[name]
        comps.append(art_sprite(drawn, art))
    joint = {"type": "FixedJoint", "connectedBody": joined}
    if anchor is not None:
        joint["anchor"] = [anchor[0], anchor[1]]
    joint["autoConfigureConnectedAnchor"] = True
    if head:
        joint["frequency"] = HEAD_WELD_FREQUENCY
    comps.append(joint)
    if name in ("3Quad_Leg_Left (1)", "3Quad_Leg_Right (1)"):
        # The knee. The set-up fits it from the rig table; the template only makes sure it exists when
        # the fighter is created, so that the health component gathers it with the other joints.
        comps.append({"type": "HingeJoint"})
    swap = {"type": "SwapColorOnHit"}
    if kind == "body":
        swap["nameTag"] = value
    else:
        swap["nameTagAttack"] = "Attack"
        attack = value
        if v["gloves"] and name in HANDS:
            attack = "GLOVES"
        comps.append({"type": "TypeAttack", "typeAttack": attack})
    if name in HANDS:
        swap["isLeg"] = True
        swap["LegLess"] = HANDS[name][0]
    if v["gloves"] and (name in THIGHS or name in ("3Quad_Leg_Left (1)", "3Quad_Leg_Right (1)")):
        swap["modeBoxer_Fix"] = True  # boxers fight with their gloves only
    comps.append(swap)
    children = []
    if name in ATTACK_PARTS or name in THIGHS:
        tip = -size[1] * 0.4 if name in ATTACK_PARTS else 0.0
        children.append({"name": "PointForce", "position": [0.0, tip]})
    if name in HANDS:
        comps.append({"type": "PickUpWeapon", "pointWeapon": name + "/PointWeapon", "isLeft": HANDS[name][1]})
        children.append({"name": "PointWeapon", "position": [0.0, -size[1] * 0.45]})
        if v["gloves"]:
            # Drawn in its own colours (never tinted), the cuff towards the elbow.
            children.append({"name": "Glove", "tag": "BLOCKCOLOR", "position": [0.0, -size[1] * 0.45],
                             "components": [art_sprite((0.78, 0.78), "art/fighter/glove.svg", order=2,
                                                       flip_y=True)]})
    if name == "2Quad_NECT (2)_1_top":
        area = "SLOW_PLAYER" if v["side"] == "Player" else "SLOWTRIGGER"
        children.append({"name": "SlowArea", "tag": area, "position": [0.0, -0.4],
                         "components": [{"type": "CircleCollider", "radius": 2.6, "isTrigger": True}]})
    if name in ("2Quad_NECT (2)_1_top", "HeadPlayer"):
        overlay_size = (size[0] * 0.84, size[1] * 0.84)  # inside the art's outline
        children.append({"name": "Overlay", "tag": "BLOCKCOLOR",
                         "components": [box_sprite(overlay_size, "#00000000", 3,
                                                   "Circle" if head else "RoundedBox")]})
    obj = {"name": name, "position": [pos[0], pos[1]], "components": comps}
    if children:
        obj["children"] = children
    return obj


def fighter(key, v):
    comps = [
        {"type": "RigidBody", "mass": 2.0, "inertia": 0.6, "linearDamping": 0.3, "angularDamping": 2.0},
        {"type": "SetupScript", "colorNormal": v["normal"], "colorHit": v["hit"], "coloHitA": v["hitA"],
         "nameLayer_body": v["side"], "timedelay": 0.12, "fix_nameOfLayer": v["layer"],
         "autoAttack": True, "ratioAttack": 100},
        {"type": "HealthScript", "health": v["health"],
         "SPR_S_C": ["2Quad_NECT (2)_1_top/Overlay", "HeadPlayer/Overlay"]},
        {"type": "MovementScript", "rigi2d": "", "moveSpeed": v["moveSpeed"], "gravity": 1.0,
         "power": v["power"], "timeLockControl": 0.45},
    ]
    steering = {"type": v["steering"], "movement": ""}
    if v["steering"] == "EnemyMovement":
        steering["rangeAttack"] = 2.2
    comps.append(steering)
    center = "FollowPoint" if v["side"] == "Player" and v["steering"] == "PlayerMovement" else "CenterPoint"
    if v["steering"] == "PlayerNumberTwoMovement":
        center = "CenterPoint"
    children = [part(p, v) for p in PARTS]
    children.append({"name": center, "position": [0.0, -2.71], "components": [{"type": "AutoCheckOut"}]})
    return {"_about": "A stick-figure fighter (generated by make_fighters.py; edit the script, not this file).",
            "name": key, "tag": v["tag"], "layer": v["layer"], "components": comps, "children": children}


def write(path, data):
    full = os.path.join(TEMPLATES, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=4 if path.startswith("fighters/") else 1)
        f.write("\n")


def main():
    for key, v in VARIANTS.items():
        write("fighters/" + key, fighter(key, v))
    # Auxiliary colliders: small bumpers at the joint end of the part they travel with.
    write("Fixleg/BoxCollider", {"name": "BoxCollider", "position": [0.0, 0.0], "components": [
        {"type": "BoxCollider", "size": [0.46, 0.5], "offset": [0.0, -0.45], "friction": 0.3}]})
    write("Fixleg/BoxCollider_HandLeft", {"name": "BoxCollider_HandLeft", "components": [
        {"type": "BoxCollider", "size": [0.38, 0.4], "offset": [0.0, -0.4], "friction": 0.3}]})
    write("Fixleg/BoxCollider_HandRight", {"name": "BoxCollider_HandRight", "components": [
        {"type": "BoxCollider", "size": [0.38, 0.4], "offset": [0.0, -0.4], "friction": 0.3}]})
    write("Fixleg/BoxCollider_Body", {"name": "BoxCollider_Body", "components": [
        {"type": "BoxCollider", "size": [0.9, 0.4], "offset": [0.0, -0.55], "friction": 0.3}]})
    write("TriggerFixWeapon", {"name": "TriggerFixWeapon", "components": [
        {"type": "CircleCollider", "radius": 0.9, "isTrigger": True}]})
    write("PosFixLeg", {"name": "PosFixLeg"})


if __name__ == "__main__":
    main()
