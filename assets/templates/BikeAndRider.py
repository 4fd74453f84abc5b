#!/usr/bin/env python3
"""Writes BikeAndRider.json, the bike-and-rider template, from the geometry below.

Units are the frame's: the origin lies between the axles, the front axle at (4.4, 0), the
rear axle at (-4.4, -0.3), the ground 2.1 below the origin when the bike stands. The rider's
chest spring anchors (-3, 9), (3.5, 9) and (0.66, 8.5) are in this space. See docs/bike.md.
"""
import json, math, os

FRONT = (4.4, 0.0)
BACK = (-4.4, -0.3)
GROUND = ["Ground", "GroundColliding", "Spikes"]

def comp(type_, **kw):
    d = {"type": type_}
    d.update(kw)
    return d

def particles(name, at, look, direction=None, order=8):
    c = comp("ParticleSystem", look=look, sortingOrder=order)
    if direction is not None:
        c["directionDegrees"] = direction
    return {"name": name, "position": list(at), "components": [c]}

# Rider joints: proximal point P, distal point D of each limb in frame space.
LIMBS = {
    "Torso":    dict(P=(0.7, 8.9), D=(-0.8, 4.7), w=1.7, sprite="torso", mass=2.0, order=12),
    "UpperArm": dict(P=(0.7, 8.5), D=(2.2, 6.9), w=0.75, sprite="upperarm", mass=0.3, order=15),
    "LowerArm": dict(P=(2.2, 6.9), D=(2.9, 5.1), w=0.65, sprite="lowerarm", mass=0.3, order=16),
    "UpperLeg": dict(P=(-0.8, 4.7), D=(1.3, 3.2), w=0.95, sprite="upperleg", mass=0.5, order=13),
    "LowerLeg": dict(P=(1.3, 3.2), D=(-0.2, 0.9), w=0.85, sprite="lowerleg", mass=0.5, order=14),
}
HEAD = dict(center=(1.3, 10.3), r=1.1, neck=(0.9, 9.3), mass=0.5)

def limb_pose(l):
    (px, py), (dx, dy) = l["P"], l["D"]
    length = math.hypot(px - dx, py - dy)
    angle = math.degrees(math.atan2(py - dy, px - dx)) - 90.0
    return ((px + dx) / 2, (py + dy) / 2), angle, length

def to_local(center, angle, point):
    a = math.radians(angle)
    x, y = point[0] - center[0], point[1] - center[1]
    return [round(x * math.cos(a) + y * math.sin(a), 4), round(-x * math.sin(a) + y * math.cos(a), 4)]

def r(v):
    return [round(v[0], 4), round(v[1], 4)]

POSES = {name: limb_pose(l) for name, l in LIMBS.items()}

def hinge(point, own, parent, parent_path, lower=-60, upper=60):
    """A hinge on limb `own` at frame-space `point` to the body at parent_path."""
    c, a, _ = POSES[own] if own != "Head" else (HEAD["center"], 0.0, 0)
    j = comp("HingeJoint2D", connectedBody=parent_path, anchor=to_local(c, a, point),
             useLimits=True, lowerAngle=lower, upperAngle=upper)
    if parent is None:
        j["connectedAnchor"] = r(point)
    else:
        pc, pa, _ = POSES[parent]
        j["connectedAnchor"] = to_local(pc, pa, point)
    return j

FRAME = "/BikeAndRider/Bike"
CH = "/BikeAndRider/Character/"

def limb_object(name):
    l = LIMBS[name]
    center, angle, length = POSES[name]
    inertia = round(l["mass"] * (l["w"] ** 2 + length ** 2) / 12.0, 4)
    # Explicit inertia: the limbs ride with their colliders off and must still turn.
    comps = [comp("Rigidbody2D", mass=l["mass"], inertia=inertia, angularDrag=0.5),
             comp("BoxCollider2D", size=[l["w"], round(length, 4)], friction=0.6),
             comp("SpriteRenderer", sprite=l["sprite"], sortingOrder=l["order"]),
             comp("RewinderForRigidBody2D", RecordInertia=True)]
    return {"name": name, "position": r(center), "rotation": round(angle, 3), "components": comps}

torso = limb_object("Torso")
tc, ta, tl = POSES["Torso"]
chest = (0.6, 8.4)
torso["components"] += [
    # Hip pinned to the seat; the chest may swing within a rope's length of its place, pulled
    # by the spring to the anchor the tilt chooses.
    comp("DistanceJoint2D", connectedBody=FRAME, anchor=to_local(tc, ta, LIMBS["Torso"]["D"]),
         connectedAnchor=r(LIMBS["Torso"]["D"]), distance=0.05, autoConfigureDistance=False),
    comp("DistanceJoint2D", connectedBody=FRAME, anchor=to_local(tc, ta, chest),
         connectedAnchor=[0.66, 8.5], distance=3.0, autoConfigureDistance=False,
         maxDistanceOnly=True),
    comp("SpringJoint2D", connectedBody=FRAME, anchor=to_local(tc, ta, chest),
         connectedAnchor=[0.66, 8.5], distance=0.05, autoConfigureDistance=False,
         frequency=2.5, dampingRatio=0.6),
]
upper_arm = limb_object("UpperArm")
upper_arm["components"].append(hinge(LIMBS["UpperArm"]["P"], "UpperArm", "Torso", CH + "Torso", -120, 60))
lower_arm = limb_object("LowerArm")
lower_arm["components"] += [
    hinge(LIMBS["LowerArm"]["P"], "LowerArm", "UpperArm", CH + "UpperArm", -10, 140),
    hinge(LIMBS["LowerArm"]["D"], "LowerArm", None, FRAME, -180, 180),
]
upper_leg = limb_object("UpperLeg")
upper_leg["components"].append(hinge(LIMBS["UpperLeg"]["P"], "UpperLeg", "Torso", CH + "Torso", -30, 120))
lower_leg = limb_object("LowerLeg")
lower_leg["components"] += [
    hinge(LIMBS["LowerLeg"]["P"], "LowerLeg", "UpperLeg", CH + "UpperLeg", -140, 10),
    hinge(LIMBS["LowerLeg"]["D"], "LowerLeg", None, FRAME, -180, 180),
]
head = {"name": "Head", "position": r(HEAD["center"]), "components": [
    comp("Rigidbody2D", mass=HEAD["mass"], inertia=round(HEAD["mass"] * HEAD["r"] ** 2 / 2, 4),
         angularDrag=0.5),
    comp("CircleCollider2D", radius=HEAD["r"], friction=0.6),
    comp("CircleCollider2D", radius=HEAD["r"] + 0.15, isTrigger=True),
    comp("GameOverTrigger"),
    hinge(HEAD["neck"], "Head", "Torso", CH + "Torso", -40, 40),
    comp("RewinderForRigidBody2D", RecordInertia=True),
], "children": [
    {"name": "HeadSprite", "components": [comp("SpriteRenderer", sprite="head-1", sortingOrder=17)]},
    {"name": "DecoHatCtn", "position": [0, 0.6]},
]}

character = {"name": "Character", "layer": "Rider",
             "components": [comp("Character"),
                            comp("RewinderForScript", IRewindable="/BikeAndRider/Character:Character")],
             "children": [torso, head, upper_arm, lower_arm, upper_leg, lower_leg]}

def wheel(name, at, radius, mass, sprite):
    inner = name + "InnerGroundTouchTrigger"
    return {"name": name, "position": list(at), "components": [
        comp("Rigidbody2D", mass=mass, inertia=1.5, angularDrag=0.05),
        comp("CircleCollider2D", radius=radius, friction=5.0, bounciness=0.0),
        comp("RewinderForRigidBody2D"),
    ] + ([comp("SpriteRenderer", sprite=sprite, sortingOrder=6)] if name == "FrontWheel" else []),
        "children": [
        {"name": inner, "components": [
            comp("CircleCollider2D", radius=radius + 0.25, isTrigger=True),
            comp("GroundTouchTrigger", groundLayers=GROUND)]},
    ] + ([{"name": "BackWheelSprite", "components": [
            comp("SpriteRenderer", sprite=sprite, sortingOrder=6)]}] if name == "BackWheel" else [])}

bike = {"name": "Bike", "layer": "Bike", "components": [
    comp("Rigidbody2D", mass=30, inertia=150, angularDrag=0.3),
    comp("PolygonCollider2D", points=[[-1.4, 0.3], [1.2, 0.3], [3.2, 4.5], [-4.8, 4.3], [-4.8, 3.4]],
         friction=0.5),
    comp("WheelJoint2D", connectedBody=FRAME + "/FrontWheel", anchor=list(FRONT),
         connectedAnchor=[0, 0], suspensionAngle=90, frequency=3.5, dampingRatio=0.7),
    comp("WheelJoint2D", connectedBody=FRAME + "/BackWheel", anchor=list(BACK),
         connectedAnchor=[0, 0], suspensionAngle=90, frequency=3.5, dampingRatio=0.7,
         useMotor=True, maxMotorTorque=550),
    comp("Bike"),
    comp("RewinderForRigidBody2D"),
    comp("RewinderForScript", IRewindable=FRAME + ":Bike"),
    comp("BikeDefaultSprites", Body=FRAME + "/BodySprite:SpriteRenderer",
         Back=FRAME + "/BikeBack:SpriteRenderer",
         FrontWheel=FRAME + "/FrontWheel:SpriteRenderer",
         BackWheel=FRAME + "/BackWheel/BackWheelSprite:SpriteRenderer"),
], "children": [
    {"name": "BodySprite", "components": [comp("SpriteRenderer", sprite="bike-1", sortingOrder=10)]},
    {"name": "BikeBack", "position": [-0.6, 1.2],
     "components": [comp("SpriteRenderer", sprite="swingarm-1", sortingOrder=5)]},
    {"name": "CenterOfMass", "position": [0.0, 1.0]},
    {"name": "BackWheelForceLocation", "position": [-4.4, -0.3]},
    {"name": "GroundTouchTrigger", "components": [
        comp("BoxCollider2D", size=[13.6, 3.6], offset=[0.2, -0.8], isTrigger=True),
        comp("GroundTouchTrigger", groundLayers=GROUND)]},
    {"name": "BoostCollider", "components": [
        comp("BoxCollider2D", size=[12, 6], offset=[0, 2], isTrigger=True)]},
    {"name": "FrontParticleSpawnPoint", "position": [4.4, -2.1]},
    {"name": "BackParticleSpawnPoint", "position": [-4.4, -2.1]},
    particles("ExhaustParticleSystem", (-4.7, 2.7), "exhaust", 170),
    particles("BoosterParticleSystem", (-4.9, 2.9), "flame", 180, 9),
    particles("DirtParticleSystemForward", (-5.0, -1.9), "dust", 160),
    particles("DirtParticleSystemBackward", (-3.8, -1.9), "dust", 20),
    particles("DirtParticleSystemFastForward", (-5.0, -1.9), "fastdust", 150),
    particles("DirtParticleSystemChargeSpeedup", (-5.2, -1.8), "chargedust", 165),
    particles("ImpactParticlesFront", (4.4, -2.1), "impact", 90),
    particles("ImpactParticlesBack", (-4.4, -2.1), "impact", 90),
    particles("FrontBrakeParticlesForward", (5.0, -2.0), "brakedust", 30),
    particles("BackBrakeParticlesForward", (-3.8, -2.0), "brakedust", 30),
    particles("FrontBrakeParticlesBackward", (3.8, -2.0), "brakedust", 150),
    particles("BackBrakeParticlesBackward", (-5.0, -2.0), "brakedust", 150),
    particles("FrontBike6Particles", (4.4, -2.0), "sparks", 160),
    particles("BackBike6Particles", (-4.4, -2.0), "sparks", 160),
    wheel("FrontWheel", FRONT, 2.1, 3.0, "wheel-front-1"),
    wheel("BackWheel", BACK, 1.8, 3.0, "wheel-back-1"),
]}

doc = {"format": 1, "objects": [{"name": "BikeAndRider", "children": [bike, character]}]}
here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "BikeAndRider.json"), "w") as f:
    json.dump(doc, f, indent=1)
    f.write("\n")
