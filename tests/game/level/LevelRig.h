#pragma once
#include <cmath>
#include <string>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/scene/World.h"
#include "game/level/Trigger2D.h"

namespace Trelvex {

// A world with physics and frames of one physics step each (0.02 s), layers for the bike and
// the rider, and helpers to place bodies and trigger zones.
struct LevelRig {
    static constexpr double kFrame = 0.02;
    engine::World world;
    engine::PhysicsSystem physics{world};
    engine::FrameLoop loop{world, {nullptr, &physics, nullptr}};

    LevelRig() {
        loop.setPollSdlEvents(false);
        world.time().setFixedFrameLength(kFrame);
        world.time().setFixedDeltaTime(static_cast<float>(kFrame));
        world.layers().define("Bike");
        world.layers().define("Rider");
        world.layers().define("LevelTriggers");
    }

    // A box body at (x, y); kinematic bodies stay where they are put.
    engine::GameObject& box(const std::string& name, float x, float y,
                            engine::BodyType type = engine::BodyType::Dynamic,
                            engine::Vec2 size = {1.0f, 1.0f}) {
        auto& o = world.createObject(name);
        o.transform().setPosition({x, y, 0.0f});
        auto& body = o.addComponent<engine::Rigidbody2D>();
        body.setBodyType(type);
        o.addComponent<engine::BoxCollider2D>().setSize(size);
        return o;
    }

    // A trigger zone child with a forwarder, reporting to nobody until told.
    engine::GameObject& zone(engine::GameObject& parent, const std::string& name, float radius) {
        auto& z = parent.createChild(name);
        z.setLayer(std::string_view("LevelTriggers"));
        auto& c = z.addComponent<engine::CircleCollider2D>();
        c.setRadius(radius);
        c.setTrigger(true);
        z.addComponent<Trigger2D>();
        return z;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.runFrame();
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    void setTimeScale(float scale) {
        world.time().setTimeScale(scale);
        world.time().setFixedDeltaTime(static_cast<float>(kFrame) * scale);
    }
};

}  // namespace Trelvex
