/*
 * Fills a component registry with the names a scene may use and, for eight of the ten types, a
 * reader that copies the scene's settings into a fresh component. Optional values mostly fall back
 * to what the component already holds, so its own defaults apply when a key is missing. The bike
 * and rider readers also build their picture lists from the sprite sheet, in an order the
 * components later index by bike number. Readers that need the sheet or the hats capture shared
 * pointers to them, which keeps both alive as long as the readers exist.
 */
#include "game/bike/BikeComponentTypes.h"

#include <string>

#include "engine/render/ParticleSystem.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bike/Bike.h"
#include "game/bike/BikeArt.h"
#include "game/bike/BikeDefaultSprites.h"
#include "game/bike/Character.h"
#include "game/bike/GameOverDetector.h"
#include "game/bike/GameOverTrigger.h"
#include "game/bike/GroundTouchTrigger.h"

namespace Trelvex {

namespace {

using engine::ComponentSettings;
using Sheet = std::shared_ptr<const engine::VectorSpriteSheet>;

// A missing key quietly gives the fallback; a key that is present but does not parse is reported
// as an error instead.
engine::Color color(const ComponentSettings& s, std::string_view key, engine::Color fallback) {
    if (!s.has(key)) {
        return fallback;
    }
    const auto parsed = engine::Color::parseHex(s.string(key, ""));
    if (!parsed) {
        // The dereference below holds only because fail does not come back here with an empty
        // result.
        s.fail(key, "not a colour (#RRGGBB or #RRGGBBAA)");
    }
    return *parsed;
}

std::shared_ptr<const engine::VectorSprite> sprite(const Sheet& art, const std::string& name) {
    return bikeSprite(art, name);
}

void readRenderer(engine::Renderer2D& r, const ComponentSettings& s) {
    r.sortingLayer = s.integer("sortingLayer", r.sortingLayer);
    r.sortingOrder = s.integer("sortingOrder", r.sortingOrder);
}

}  // namespace

void registerBikeComponents(engine::ComponentRegistry& registry, Sheet art,
                            std::shared_ptr<const PlayerDecorationInfos> hats) {
    registry.add<engine::SpriteRenderer>(
        "SpriteRenderer", [art](engine::SpriteRenderer& r, const ComponentSettings& s) {
            // Without a "sprite" key the renderer keeps the picture it has, while a key with an
            // unknown name is an error.
            if (s.has("sprite")) {
                const std::string name = s.string("sprite", "");
                r.sprite = sprite(art, name);
                if (!r.sprite) {
                    s.fail("sprite", "no sprite named \"" + name + "\"");
                }
            }
            r.color = color(s, "color", r.color);
            // Unlike the colour, a missing flip setting resets the flag to false rather than
            // keeping the current value.
            r.flipX = s.boolean("flipX", false);
            r.flipY = s.boolean("flipY", false);
            readRenderer(r, s);
        });
    registry.add<engine::PolygonRenderer>(
        "PolygonRenderer", [](engine::PolygonRenderer& r, const ComponentSettings& s) {
            r.setPoints(s.points("points", {}));
            r.color = color(s, "color", r.color);
            r.outlineColor = color(s, "outlineColor", r.outlineColor);
            r.outlineWidth = s.number("outlineWidth", r.outlineWidth);
            r.outlineClosed = s.boolean("outlineClosed", r.outlineClosed);
            readRenderer(r, s);
        });
    registry.add<engine::ParticleSystem>("ParticleSystem", [](engine::ParticleSystem& p,
                                                              const ComponentSettings& s) {
        // The preset replaces the whole settings block, so it must come first: the lines below
        // then read their fallbacks from the preset, and a scene that names just a look keeps that
        // look's direction.
        p.settings() = particlePreset(s.string("look", ""));
        p.settings().playOnAwake = s.boolean("playOnAwake", p.settings().playOnAwake);
        p.settings().directionDegrees = s.number("directionDegrees", p.settings().directionDegrees);
        readRenderer(p, s);
    });

    registry.add<Bike>("Bike", [](Bike& bike, const ComponentSettings& s) {
        bike.RotationHelpFactor = s.number("RotationHelpFactor", bike.RotationHelpFactor);
        bike.RotationHelpForce = s.number("RotationHelpForce", bike.RotationHelpForce);
    });
    registry.add<GroundTouchTrigger>("GroundTouchTrigger",
                                     [](GroundTouchTrigger& t, const ComponentSettings& s) {
                                         // With no setting the mask is 0, which selects no layer.
                                         t.groundLayers = s.layerMask("groundLayers", 0);
                                     });
    registry.add<BikeDefaultSprites>(
        "BikeDefaultSprites", [art](BikeDefaultSprites& b, const ComponentSettings& s) {
            // The callbacks hold a reference to the component, so it must still exist at the same
            // address when they run.
            s.component<engine::SpriteRenderer>("Body",
                                                [&b](engine::SpriteRenderer* r) { b.Body = r; });
            s.component<engine::SpriteRenderer>("Back",
                                                [&b](engine::SpriteRenderer* r) { b.Back = r; });
            s.component<engine::SpriteRenderer>(
                "FrontWheel", [&b](engine::SpriteRenderer* r) { b.FrontWheel = r; });
            s.component<engine::SpriteRenderer>(
                "BackWheel", [&b](engine::SpriteRenderer* r) { b.BackWheel = r; });
            // Sprite n lands at index n - 1 in all six lists, so "bike-3" and "wheel-back-3" both
            // sit at index 2. The lists are appended to, not replaced: reading settings twice into
            // one component would double them.
            for (int n = 1; n <= 8; ++n) {
                const std::string nr = std::to_string(n);
                b.BodySprites.push_back(sprite(art, "bike-" + nr));
                b.BackSprites.push_back(sprite(art, "swingarm-" + nr));
                b.FrontWheelNormalSprites.push_back(sprite(art, "wheel-front-" + nr));
                b.FrontWheelPoppedSprites.push_back(sprite(art, "wheel-front-popped-" + nr));
                b.BackWheelNormalSprites.push_back(sprite(art, "wheel-back-" + nr));
                b.BackWheelPoppedSprites.push_back(sprite(art, "wheel-back-popped-" + nr));
            }
        });
    registry.add<Character>("Character", [art, hats](Character& c, const ComponentSettings&) {
        c.decorationInfos = hats;
        for (int n = 1; n <= 8; ++n) {
            const std::string nr = "-" + std::to_string(n);
            c.HeadSprites.push_back(sprite(art, "head" + nr));
            // The order must follow Character::Limb. The head's slot is null because its picture
            // comes from HeadSprites, and SetCharNrAndDecos skips empty slots.
            c.SuitSprites.push_back({nullptr, sprite(art, "torso" + nr),
                                     sprite(art, "upperarm" + nr), sprite(art, "lowerarm" + nr),
                                     sprite(art, "upperleg" + nr), sprite(art, "lowerleg" + nr)});
        }
        c.HeadSpriteNoHelmet = sprite(art, "head-nohelmet");
    });
    // No reader is given, so these two take nothing from the scene's settings.
    registry.add<GameOverTrigger>("GameOverTrigger");
    registry.add<GameOverDetector>("GameOverDetector");
}

}  // namespace Trelvex
