/*
 * Registers the level pieces other than triggers, such as obstacles, chain roads, props, plants,
 * lights and texts, with readers that copy scene settings into them. Small helpers at the top
 * convert one kind of setting each, and readers for shared base parts keep keys alike across
 * related components. In most cases an absent key keeps the component's own default. A value that
 * cannot be used, such as an unknown sprite name or a bad colour, is reported through fail() with
 * the key it came from.
 */
#include "game/level/LevelPieceTypes.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ComponentSettings.h"
#include "game/level/AmbientMotion.h"
#include "game/level/ChainRoads.h"
#include "game/level/ExplosiveBarrel.h"
#include "game/level/LevelArt.h"
#include "game/level/LevelProps.h"
#include "game/level/Obstacles.h"
#include "game/level/ParallaxBackground.h"

namespace Trelvex {

namespace {

using engine::ComponentSettings;
using Sprite = std::shared_ptr<const engine::VectorSprite>;

// Points a handle at a component of type T. The type is deduced from the handle, so the field's
// declaration decides what kind of component the scene must name. The callback writes through a
// reference, so out must be a field of the component and not a local copy.
template <class T>
void handle(const ComponentSettings& s, std::string_view key, engine::Handle<T>& out) {
    s.component<T>(key, [&out](T* c) { out.reset(c); });
}

void objectHandle(const ComponentSettings& s, std::string_view key,
                  engine::Handle<engine::GameObject>& out) {
    s.object(key, [&out](engine::GameObject* o) { out.reset(o); });
}

// Null entries are kept as empty handles, so positions in the list match those in the scene.
void objectList(const ComponentSettings& s, std::string_view key,
                std::vector<engine::Handle<engine::GameObject>>& out) {
    s.objects(key, [&out](std::vector<engine::GameObject*> objects) {
        out.clear();
        for (auto* o : objects) out.emplace_back(o);
    });
}

// Collects the rigid bodies of a chain from a list of objects, in the order the scene gives them.
// Unlike objectList it accepts no gaps: an entry that is null or has no Rigidbody2D is reported as
// a failure.
void bodyList(const ComponentSettings& s, std::string_view key, ChainLinks& out) {
    s.objects(key, [&out, &s, key](std::vector<engine::GameObject*> objects) {
        // Clearing first makes the scene's list replace the links instead of extending them.
        out.bodies.clear();
        for (auto* o : objects) {
            auto* body = o != nullptr ? o->getComponent<engine::Rigidbody2D>() : nullptr;
            if (body == nullptr) {
                s.fail(key, "every link needs a Rigidbody2D");
            }
            out.bodies.emplace_back(body);
        }
    });
}

// Returns the level sprite named by the key, or the fallback when the key is absent. A name that
// is present but unknown fails instead of using the fallback, so a misspelt "gaol" shows up while
// the scene is read and not as a wrong picture in the ride.
Sprite sprite(const ComponentSettings& s, std::string_view key, Sprite fallback) {
    if (!s.has(key)) {
        return fallback;
    }
    const std::string name = s.string(key, "");
    Sprite found = levelSprite(name);
    if (!found) {
        s.fail(key, "no level sprite named \"" + name + "\"");
    }
    return found;
}

// "Force" gives 0 and "Impulse" 1, so the list must follow the order of engine::ForceMode.
engine::ForceMode forceMode(const ComponentSettings& s, std::string_view key,
                            engine::ForceMode fallback) {
    return static_cast<engine::ForceMode>(
        s.choice(key, {"Force", "Impulse"}, static_cast<int>(fallback)));
}

// Splits the text at spaces and parses each piece as a colour. An absent key gives an empty list,
// as there is no fallback parameter here. One bad piece fails the whole setting.
std::vector<engine::Color> colors(const ComponentSettings& s, std::string_view key) {
    std::vector<engine::Color> out;
    if (!s.has(key)) {
        return out;
    }
    // Written as one string of hex colours separated by spaces.
    const std::string text = s.string(key, "");
    size_t at = 0;
    while (at < text.size()) {
        // After the last colour find() returns npos, the largest size_t, and min() turns that into
        // the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        // Skips the empty pieces that doubled or leading spaces make. In "#FF0000  #00FF00" the
        // first piece is 0 to 7, the second starts and ends at 8 and is dropped, and the third is
        // 9 to 16.
        if (end > at) {
            const auto parsed = engine::Color::parseHex(text.substr(at, end - at));
            if (!parsed) {
                // fail() has to leave the function, because the code after it dereferences the
                // result.
                s.fail(key, "not a list of colours (#RRGGBB or #RRGGBBAA, space separated)");
            }
            out.push_back(*parsed);
        }
        // Steps over the space. After the last piece this is one past the size, which ends the
        // loop.
        at = end + 1;
    }
    return out;
}

// The fallback covers an absent key, while a key with an unreadable colour is a failure. As in
// colors(), the last line relies on fail() not returning.
engine::Color colorSetting(const ComponentSettings& s, std::string_view key,
                           engine::Color fallback) {
    if (!s.has(key)) {
        return fallback;
    }
    const auto parsed = engine::Color::parseHex(s.string(key, ""));
    if (!parsed) {
        s.fail(key, "not a colour (#RRGGBB or #RRGGBBAA)");
    }
    return *parsed;
}

// Takes the common renderer base, so lights and texts share the same two sorting keys.
void readSorting(engine::Renderer2D& r, const ComponentSettings& s) {
    r.sortingLayer = s.integer("sortingLayer", r.sortingLayer);
    r.sortingOrder = s.integer("sortingOrder", r.sortingOrder);
}

// Lights and world texts, which the level pieces drive.
void registerDrawing(engine::ComponentRegistry& r) {
    r.add<engine::Light2D>("Light2D", [](engine::Light2D& l, const ComponentSettings& s) {
        l.color = colorSetting(s, "color", l.color);
        l.intensity = s.number("intensity", l.intensity);
        l.radius = s.number("radius", l.radius);
        l.innerRadius = s.number("innerRadius", l.innerRadius);
        readSorting(l, s);
    });
    r.add<engine::TextRenderer>("TextRenderer",
                                [](engine::TextRenderer& t, const ComponentSettings& s) {
                                    t.color = colorSetting(s, "color", t.color);
                                    t.fontSize = s.number("fontSize", t.fontSize);
                                    t.size = s.vec2("size", t.size);
                                    t.pivot = s.vec2("pivot", t.pivot);
                                    // Text goes through setText() and not a plain field, so it is
                                    // touched just when the scene gives one. Without the key the
                                    // renderer keeps the text it has.
                                    if (s.has("text")) {
                                        t.setText(s.string("text", ""));
                                    }
                                    readSorting(t, s);
                                });
}

// Reads the part common to the obstacles registered below. VanishAfterAutoDeactivation is not here
// because the round and square obstacles do not take it.
void readObstacle(TimedObstacle& o, const ComponentSettings& s) {
    o.Delay = s.number("Delay", o.Delay);
    o.AutoDeactivation = s.boolean("AutoDeactivation", o.AutoDeactivation);
    o.AutoDeactivationTime = s.number("AutoDeactivationTime", o.AutoDeactivationTime);
    handle(s, "RigidBody", o.RigidBody);
}

// The settings live in a member object of the chain roads, but their keys are read from the road's
// own settings, without nesting.
void readChain(ChainDeactivation& d, const ComponentSettings& s) {
    d.AutoDeactivation = s.boolean("AutoDeactivation", d.AutoDeactivation);
    d.AutoDeactivationTime = s.number("AutoDeactivationTime", d.AutoDeactivationTime);
    d.AutoActiveAtStart = s.boolean("AutoActiveAtStart", d.AutoActiveAtStart);
}

// Shared by grass and trees. MovingTreeFire does not use it, since it takes fire settings and no
// sway.
void readPlant(MovingPlant& p, const ComponentSettings& s) {
    objectHandle(s, "Sway", p.Sway);
    p.bikeLayer = s.layerMask("bikeLayer", p.bikeLayer);
    p.characterLayer = s.layerMask("characterLayer", p.characterLayer);
    p.AutoMove = s.boolean("AutoMove", p.AutoMove);
    p.AutoMoveAngle = s.number("AutoMoveAngle", p.AutoMoveAngle);
    p.MinAngle = s.number("MinAngle", p.MinAngle);
    p.MaxAngle = s.number("MaxAngle", p.MaxAngle);
}

// Each reader handles the shared obstacle settings first and then adds its own. A new obstacle
// type should do the same, or its Delay, deactivation and RigidBody keys will not be read.
void registerObstacles(engine::ComponentRegistry& r) {
    r.add<ObstacleForce>("ObstacleForce", [](ObstacleForce& o, const ComponentSettings& s) {
        readObstacle(o, s);
        o.StartForce = s.vec2("StartForce", o.StartForce);
        o.StartForceMode = forceMode(s, "StartForceMode", o.StartForceMode);
        o.StartForcePosition = s.vec2("StartForcePosition", o.StartForcePosition);
        o.AngularVelocityMin = s.number("AngularVelocityMin", o.AngularVelocityMin);
        o.AngularVelocityMax = s.number("AngularVelocityMax", o.AngularVelocityMax);
        o.ContinuousForce = s.vec2("ContinuousForce", o.ContinuousForce);
        o.ContinuousForceMode = forceMode(s, "ContinuousForceMode", o.ContinuousForceMode);
        o.ContinuousForcePosition = s.vec2("ContinuousForcePosition", o.ContinuousForcePosition);
        objectHandle(s, "PhysicsFollowerCtn", o.PhysicsFollowerCtn);
        o.AutoStart = s.boolean("AutoStart", o.AutoStart);
        o.VanishAfterAutoDeactivation =
            s.boolean("VanishAfterAutoDeactivation", o.VanishAfterAutoDeactivation);
    });
    r.add<ObstacleHinge>("ObstacleHinge", [](ObstacleHinge& o, const ComponentSettings& s) {
        readObstacle(o, s);
        handle(s, "HingeJoint", o.HingeJoint);
        o.VanishAfterAutoDeactivation =
            s.boolean("VanishAfterAutoDeactivation", o.VanishAfterAutoDeactivation);
    });
    r.add<ObstaclePlatform>(
        "ObstaclePlatform", [](ObstaclePlatform& o, const ComponentSettings& s) {
            readObstacle(o, s);
            o.Speed = s.number("Speed", o.Speed);
            // A full vector is read here, while the forces of ObstacleForce take two components.
            o.EndPosition = s.vec3("EndPosition", o.EndPosition);
            o.PhysicsBasedMovement = s.boolean("PhysicsBasedMovement", o.PhysicsBasedMovement);
            objectHandle(s, "PhysicsFollowerCtn", o.PhysicsFollowerCtn);
            o.VanishAfterAutoDeactivation =
                s.boolean("VanishAfterAutoDeactivation", o.VanishAfterAutoDeactivation);
        });
    r.add<ObstacleRotator>("ObstacleRotator", [](ObstacleRotator& o, const ComponentSettings& s) {
        readObstacle(o, s);
        o.RotationSpeed = s.number("RotationSpeed", o.RotationSpeed);
        o.StartRotation = s.number("StartRotation", o.StartRotation);
        o.EndRotation = s.number("EndRotation", o.EndRotation);
        o.VanishAfterAutoDeactivation =
            s.boolean("VanishAfterAutoDeactivation", o.VanishAfterAutoDeactivation);
    });
    r.add<ObstacleRound>("ObstacleRound", [](ObstacleRound& o, const ComponentSettings& s) {
        readObstacle(o, s);
        // The same key as for chain roads, but stored on the obstacle itself.
        o.AutoActiveAtStart = s.boolean("AutoActiveAtStart", o.AutoActiveAtStart);
    });
    r.add<ObstacleSquare>("ObstacleSquare", [](ObstacleSquare& o, const ComponentSettings& s) {
        readObstacle(o, s);
        objectHandle(s, "EndA", o.EndA);
        objectHandle(s, "EndB", o.EndB);
    });
}

// Registers the chain roads and the single props. The sprite settings here differ from the plain
// values: they fall back to named level art instead of to what the component holds.
void registerRoadsAndProps(engine::ComponentRegistry& r) {
    r.add<RoadChainBridge>("RoadChainBridge", [](RoadChainBridge& b, const ComponentSettings& s) {
        bodyList(s, "ChainBodies", b.ChainBodies);
        readChain(b.deactivation, s);
    });
    // Two separate lists of links share one set of deactivation settings.
    r.add<RoadOnChain>("RoadOnChain", [](RoadOnChain& b, const ComponentSettings& s) {
        bodyList(s, "ChainBodiesA", b.ChainBodiesA);
        bodyList(s, "ChainBodiesB", b.ChainBodiesB);
        readChain(b.deactivation, s);
    });
    r.add<ExplosiveBarrel>("ExplosiveBarrel", [](ExplosiveBarrel& b, const ComponentSettings& s) {
        objectHandle(s, "RemoteTrigger", b.RemoteTrigger);
        objectHandle(s, "RegistrationTrigger", b.RegistrationTrigger);
        objectHandle(s, "ExplosionTrigger", b.ExplosionTrigger);
        handle(s, "BarrelRenderer", b.BarrelRenderer);
        // The fallback is looked up before the key is checked, so the level art is parsed even
        // when a scene names its own sprites. A value already in NormalSprite is overwritten
        // either way.
        b.NormalSprite = sprite(s, "NormalSprite", levelSprite("barrel"));
        b.PressurizedSprite = sprite(s, "PressurizedSprite", levelSprite("barrel-pressurized"));
        b.ExplodedSprite = sprite(s, "ExplodedSprite", levelSprite("barrel-exploded"));
        handle(s, "ExplosionParticles", b.ExplosionParticles);
        b.ShowBarrelAfterExplosion =
            s.boolean("ShowBarrelAfterExplosion", b.ShowBarrelAfterExplosion);
        b.ShowBarrelAnticiaptionGfx =
            s.boolean("ShowBarrelAnticiaptionGfx", b.ShowBarrelAnticiaptionGfx);
        b.triggerLayers = s.layerMask("triggerLayers", b.triggerLayers);
        // The names must stay in the order of ExplosiveBarrel::TriggeredBy. The first four match
        // the trigger types of TriggerInLevel, and "Remote" as the fifth gives 4.
        b.TriggerType = static_cast<ExplosiveBarrel::TriggeredBy>(s.choice(
            "TriggerType", {"Distance", "Timer", "DistanceOrTimer", "DistanceAndTimer", "Remote"},
            static_cast<int>(b.TriggerType)));
        b.ExplosionForce = s.number("ExplosionForce", b.ExplosionForce);
        b.ExplosionTimer = s.number("ExplosionTimer", b.ExplosionTimer);
        objectList(s, "receiversInLevel", b.receiversInLevel);
    });
    r.add<GoalBreaker>("GoalBreaker", [](GoalBreaker& g, const ComponentSettings& s) {
        // Both pictures are set here, so GoalBreaker::Awake finds a whole goal to show and the
        // enter callback a broken one to swap in.
        g.GoalSprite = sprite(s, "GoalSprite", levelSprite("goal"));
        g.GoalBrokenSprite = sprite(s, "GoalBrokenSprite", levelSprite("goal-broken"));
        handle(s, "goalSpriteRenderer", g.goalSpriteRenderer);
        g.breakGoalLayerA = s.layerMask("breakGoalLayerA", g.breakGoalLayerA);
        g.breakGoalLayerB = s.layerMask("breakGoalLayerB", g.breakGoalLayerB);
    });
    r.add<GravityChange>("GravityChange", [](GravityChange& g, const ComponentSettings& s) {
        // The key names an object, not a Trigger2D component. GravityChange::Awake looks for the
        // component on it.
        objectHandle(s, "Trigger2D", g.Trigger2DObject);
        g.triggerLayers = s.layerMask("triggerLayers", g.triggerLayers);
        handle(s, "ImpulseParticles", g.ImpulseParticles);
    });
    r.add<InGameTutorialSign>("InGameTutorialSign",
                              [](InGameTutorialSign& t, const ComponentSettings& s) {
                                  // Any text in the scene for this renderer is replaced in Awake
                                  // by the localized hint.
                                  handle(s, "TutorialText", t.TutorialText);
                                  objectHandle(s, "canvas", t.canvas);
                              });
    r.add<Eagle>("Eagle", [](Eagle& e, const ComponentSettings& s) {
        objectHandle(s, "Trigger", e.Trigger);
        e.Path = s.points("Path", e.Path);
        e.PathDuration = s.number("PathDuration", e.PathDuration);
        objectHandle(s, "WingsFlapping", e.WingsFlapping);
    });
}

// Registers plants, looping motions, flickering lights, particle starters and the background. The
// numbers are copied as written, with no range check between pairs such as MinAngle and MaxAngle,
// so a scene must give them in a sensible order.
void registerAmbient(engine::ComponentRegistry& r) {
    r.add<MovingGrass>("MovingGrass", [](MovingGrass& g, const ComponentSettings& s) {
        readPlant(g, s);
        g.bikeExhaustLayer = s.layerMask("bikeExhaustLayer", g.bikeExhaustLayer);
        handle(s, "fireParticles", g.fireParticles);
        handle(s, "smokeParticles", g.smokeParticles);
        g.likelihoodToCatchFire = s.number("likelihoodToCatchFire", g.likelihoodToCatchFire);
    });
    r.add<MovingTree>("MovingTree", [](MovingTree& t, const ComponentSettings& s) {
        readPlant(t, s);
        handle(s, "leafParticles", t.leafParticles);
    });
    r.add<MovingTreeFire>("MovingTreeFire", [](MovingTreeFire& t, const ComponentSettings& s) {
        t.bikeExhaustLayer = s.layerMask("bikeExhaustLayer", t.bikeExhaustLayer);
        handle(s, "fireParticles", t.fireParticles);
        t.likelihoodToCatchFire = s.number("likelihoodToCatchFire", t.likelihoodToCatchFire);
    });
    r.add<SinusMove>("SinusMove", [](SinusMove& m, const ComponentSettings& s) {
        m.Speed = s.number("Speed", m.Speed);
        m.MinDelta = s.number("MinDelta", m.MinDelta);
        m.MaxDelta = s.number("MaxDelta", m.MaxDelta);
        m.Axis = s.vec3("Axis", m.Axis);
    });
    r.add<SinusRotate>("SinusRotate", [](SinusRotate& m, const ComponentSettings& s) {
        m.Speed = s.number("Speed", m.Speed);
        m.MinAngle = s.number("MinAngle", m.MinAngle);
        m.MaxAngle = s.number("MaxAngle", m.MaxAngle);
        m.Axis = s.vec3("Axis", m.Axis);
        // The second speed, range and axis are read whether or not this flag is set, so a scene
        // can hold them while it is off.
        m.UseSecondary = s.boolean("UseSecondary", m.UseSecondary);
        m.Speed2 = s.number("Speed2", m.Speed2);
        m.MinAngle2 = s.number("MinAngle2", m.MinAngle2);
        m.MaxAngle2 = s.number("MaxAngle2", m.MaxAngle2);
        m.Axis2 = s.vec3("Axis2", m.Axis2);
    });
    r.add<MoveLoop>("MoveLoop", [](MoveLoop& m, const ComponentSettings& s) {
        m.Speed = s.vec3("Speed", m.Speed);
        m.distanceLimit = s.number("distanceLimit", m.distanceLimit);
    });
    r.add<FireLight>("FireLight", [](FireLight& f, const ComponentSettings& s) {
        handle(s, "light0", f.light0);
        // Unlike the lines around it, this has no fallback: without the key the list becomes
        // empty.
        f.colors = colors(s, "colors");
        f.minTime = s.number("minTime", f.minTime);
        f.maxTime = s.number("maxTime", f.maxTime);
        f.minSize = s.number("minSize", f.minSize);
        f.maxSize = s.number("maxSize", f.maxSize);
        f.enableMoveLight = s.boolean("enableMoveLight", f.enableMoveLight);
        f.movePosition = s.vec3("movePosition", f.movePosition);
        f.moveArea = s.vec3("moveArea", f.moveArea);
    });
    r.add<StartParticlesOnTriggerEnter>(
        "StartParticlesOnTriggerEnter",
        [](StartParticlesOnTriggerEnter& p, const ComponentSettings& s) {
            p.triggeringLayers = s.layerMask("triggeringLayers", p.triggeringLayers);
            s.objects("particleSystems", [&p](std::vector<engine::GameObject*> objects) {
                // The list is rebuilt from objects, since the setting names objects and not their
                // particle systems.
                p.particleSystems.clear();
                for (auto* o : objects) {
                    // An object that is null or has no particle system leaves an empty handle
                    // instead of failing, in contrast to bodyList.
                    p.particleSystems.emplace_back(o ? o->getComponent<engine::ParticleSystem>()
                                                     : nullptr);
                }
            });
        });
    r.add<LevelHelper>("LevelHelper", [](LevelHelper&, const ComponentSettings& s) {
        // Whatever the level's author noted here stays in the file only.
        if (s.has("note")) {
            (void)s.string("note", "");
        }
    });
    r.add<ParallaxBackground>("ParallaxBackground",
                              [](ParallaxBackground& p, const ComponentSettings& s) {
                                  objectHandle(s, "back", p.back);
                                  objectHandle(s, "middle", p.middle);
                                  objectHandle(s, "front", p.front);
                                  p.Position = s.number("Position", p.Position);
                                  p.Autopan = s.boolean("Autopan", p.Autopan);
                                  p.PanDuration = s.number("PanDuration", p.PanDuration);
                              });
}

}  // namespace

// Adds the four groups to one registry. registerLevelComponents calls this after adding the
// triggers, so a caller of that function should not call this one as well. A new component needs a
// line in one of the groups before a scene file can name it.
void registerLevelPieceComponents(engine::ComponentRegistry& registry) {
    registerObstacles(registry);
    registerRoadsAndProps(registry);
    registerAmbient(registry);
    registerDrawing(registry);
}

}  // namespace Trelvex
