/*
 * Runs a barrel that waits for its trigger condition, explodes once and pushes the registered
 * receivers away. Trigger callbacks only set flags and maintain the receiver list; FixedUpdate
 * combines the flags with the countdown and calls Explode. The registration and explosion zones
 * serve twice, as triggers and as the outer and inner radius of the blast. The exploded flag shuts
 * off callbacks, countdown and further blasts until a rewind restores it.
 */
#include "game/level/ExplosiveBarrel.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "game/level/Trigger2D.h"
#include "game/rewind/RewindText.h"

namespace Trelvex {

namespace {
bool isZone(const engine::Handle<engine::GameObject>& zone, const Trigger2D& trigger) {
    return zone && zone.get() == &trigger.gameObject();
}
// Absolute values make a mirrored object count by its size: a scale of (-2, 1.5) gives 2. The z
// scale plays no part.
float largerScale(const engine::GameObject& o) {
    const engine::Vec3 s = o.transform().localScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}
}  // namespace

std::string ExplosiveBarrel::RewindableExplosiveBarrelState::ToString() const {
    std::string out = " * RewindableExplosiveBarrelRecord";
    out += std::string("\n    - Exploded: ") + rewindBool(Exploded);
    out += std::string("\n    - RemoteTriggered: ") + rewindBool(RemoteTriggered);
    out += std::string("\n    - TimerDistanceTriggered: ") + rewindBool(TimerDistanceTriggered);
    out += std::string("\n    - ExplosionDistanceTriggered: ") +
           rewindBool(ExplosionDistanceTriggered);
    out += "\n    - ExplosionTimer: " + rewindNumberText(ExplosionTimer);
    out += "\n    - BarrelSprite: " + (BarrelSprite ? BarrelSprite->name : std::string());
    out += std::string("\n    - IsBarrelSpriteShown: ") + rewindBool(IsBarrelSpriteEnabled);
    out += "\n    - RegisteredExplosionReceivers: " +
           std::to_string(RegisteredExplosionReceivers.size()) + "\n";
    return out;
}

void ExplosiveBarrel::Awake() {
    for (const auto* zone : {&RemoteTrigger, &RegistrationTrigger, &ExplosionTrigger}) {
        if (*zone) {
            // A forwarder that already has a receiver keeps it, and this barrel then gets no
            // callbacks through it.
            if (auto* forwarder = (*zone)->getComponent<Trigger2D>();
                forwarder != nullptr && !forwarder->TriggerReceiver) {
                forwarder->setReceiver(this);
            }
        }
    }
    if (!BarrelRenderer) {
        BarrelRenderer.reset(getComponentInChildren<engine::SpriteRenderer>(true));
    }
    for (const auto& object : receiversInLevel) {
        if (!object) {
            continue;
        }
        // Adds the object once for each receiver script on it, so an object without such a script
        // is not listed at all.
        for (size_t i = 0; i < receiversOn<IExplosionReceiver>(*object).size(); ++i) {
            registeredExplosionReceivers.emplace_back(object.get());
        }
    }
    showSprite(NormalSprite);
}

// Compares by object, so one that is already listed, from the level or from an earlier entry, is
// not added again.
void ExplosiveBarrel::registerReceiver(engine::GameObject& object) {
    for (const auto& known : registeredExplosionReceivers) {
        if (known.get() == &object) {
            return;
        }
    }
    registeredExplosionReceivers.emplace_back(&object);
}

void ExplosiveBarrel::OnCustomTriggerEnter2D(Trigger2D& trigger, engine::Collider2D& other) {
    if (exploded) {
        return;
    }
    engine::GameObject& entering = other.gameObject();
    // The layer filter applies to entries only; the exit handler has none, as removing an unlisted
    // object does nothing.
    if (!layerInMask(entering.layer(), triggerLayers)) {
        return;
    }
    if (isZone(RegistrationTrigger, trigger)) {
        registerReceiver(entering);
        // Entering this zone both lists the object and starts the countdown. The flag is not
        // cleared on exit, so leaving takes the object off the list but does not stop the timer.
        timerDistanceTriggered = true;
    } else if (isZone(ExplosionTrigger, trigger)) {
        explosionDistanceTriggered = true;
    } else if (isZone(RemoteTrigger, trigger)) {
        remoteTriggered = true;
    }
}

void ExplosiveBarrel::OnCustomTriggerExit2D(Trigger2D& trigger, engine::Collider2D& other) {
    if (exploded || !isZone(RegistrationTrigger, trigger)) {
        return;
    }
    engine::GameObject* leaving = &other.gameObject();
    // Removes all entries of the object, including repeated ones that Awake added from
    // receiversInLevel.
    std::erase_if(registeredExplosionReceivers,
                  [leaving](const auto& known) { return known.get() == leaving; });
}

void ExplosiveBarrel::FixedUpdate() {
    if (exploded) {
        return;
    }
    if (timerDistanceTriggered) {
        // ExplosionTimer is the setting and the running countdown in one, which is why it is part
        // of the rewind state.
        ExplosionTimer -= time().deltaTime();
        if (ShowBarrelAnticiaptionGfx) {
            showSprite(PressurizedSprite);
        }
    }
    bool go = false;
    // The timer cases test only ExplosionTimer, not whether the countdown has started. It must
    // therefore begin above zero, or Timer and DistanceOrTimer fire in the first step with nothing
    // nearby.
    switch (TriggerType) {
        case TriggeredBy::Distance:
            go = explosionDistanceTriggered;
            break;
        case TriggeredBy::Timer:
            go = ExplosionTimer <= 0.0f;
            break;
        case TriggeredBy::DistanceOrTimer:
            go = explosionDistanceTriggered || ExplosionTimer <= 0.0f;
            break;
        case TriggeredBy::DistanceAndTimer:
            go = explosionDistanceTriggered && ExplosionTimer <= 0.0f;
            break;
        case TriggeredBy::Remote:
            go = remoteTriggered;
            break;
    }
    if (go) {
        Explode();
    }
}

float ExplosiveBarrel::zoneRadius(const engine::Handle<engine::GameObject>& zone) const {
    if (!zone) {
        return 0.0f;
    }
    const auto* circle = zone->getComponent<engine::CircleCollider2D>();
    // Multiplies the barrel's local scale, the zone's local scale and the collider radius: 2, 1.5
    // and 3 give 9. Without a zone or a circle collider the radius is 0.
    return largerScale(gameObject()) * largerScale(*zone) * (circle ? circle->radius() : 0.0f);
}

void ExplosiveBarrel::Explode() {
    if (exploded) {
        return;
    }
    // Set before anything else happens, so a receiver that calls back into Explode returns at
    // once, and an exit callback caused by switching the zones off cannot remove receivers before
    // the blast.
    exploded = true;
    for (const auto* zone : {&RemoteTrigger, &RegistrationTrigger, &ExplosionTrigger}) {
        if (*zone) {
            (*zone)->setActive(false);
        }
    }
    const float outer = zoneRadius(RegistrationTrigger);
    const float inner = zoneRadius(ExplosionTrigger);
    const engine::Vec2 origin = transform().position().xy();
    // The list is copied first: a receiver may switch objects off while it is blasted.
    const auto targets = registeredExplosionReceivers;
    registeredExplosionReceivers.clear();
    std::vector<IExplosionReceiver*> blasted;
    for (const auto& object : targets) {
        if (!object) {
            continue;
        }
        for (auto* receiver : receiversOn<IExplosionReceiver>(*object)) {
            // An object listed twice (once per script) is blasted once per script, not more.
            if (std::find(blasted.begin(), blasted.end(), receiver) != blasted.end()) {
                continue;
            }
            blasted.push_back(receiver);
            const engine::Vec2 c = receiver->GetCenterForExplosion();
            const float d = (c - origin).length();
            const float span = outer - inner;
            // Full strength up to the inner radius, falling in a straight line to zero at the
            // outer one. With inner 4, outer 10 and a distance of 7, strength is 1 - 3/6 = 0.5. If
            // the outer radius is not larger than the inner, the result is all or nothing at the
            // inner radius.
            const float strength = span > 0.0f ? std::clamp(1.0f - (d - inner) / span, 0.0f, 1.0f)
                                               : (d <= inner ? 1.0f : 0.0f);
            // A receiver right at the origin gets a zero direction, which avoids dividing by a
            // distance near zero.
            const engine::Vec2 direction = d <= 0.00001f ? engine::Vec2{} : (c - origin) / d;
            // Called even when strength is 0, so receivers must cope with a blast of no force.
            receiver->ExplosionAt(origin, direction, strength * ExplosionForce);
        }
    }
    showSprite(ExplodedSprite);
    if (BarrelRenderer) {
        BarrelRenderer->setEnabled(ShowBarrelAfterExplosion);
    }
    if (ExplosionParticles) {
        ExplosionParticles->play();
        ExplosionParticles->simulate(0.1f);
    }
}

// An unset sprite leaves the current picture in place, so the pressurized and exploded sprites are
// optional.
void ExplosiveBarrel::showSprite(const Sprite& sprite) {
    if (BarrelRenderer && sprite) {
        BarrelRenderer->sprite = sprite;
    }
}

std::type_index ExplosiveBarrel::GetStateType() const {
    return typeid(RewindableExplosiveBarrelState);
}

std::unique_ptr<RewindState> ExplosiveBarrel::RewindGetState(
    std::unique_ptr<RewindState> existing) {
    auto r = reuseRewindState<RewindableExplosiveBarrelState>(std::move(existing));
    r->Exploded = exploded;
    r->RemoteTriggered = remoteTriggered;
    r->TimerDistanceTriggered = timerDistanceTriggered;
    r->ExplosionDistanceTriggered = explosionDistanceTriggered;
    r->ExplosionTimer = ExplosionTimer;
    r->BarrelSprite = BarrelRenderer ? BarrelRenderer->sprite : nullptr;
    r->IsBarrelSpriteEnabled = BarrelRenderer && BarrelRenderer->enabled();
    // Copies the whole list, because Explode empties it and a rewind to before the blast needs it
    // back.
    r->RegisteredExplosionReceivers = registeredExplosionReceivers;
    return r;
}

void ExplosiveBarrel::RewindSetState(const RewindState& state) {
    const auto* r = dynamic_cast<const RewindableExplosiveBarrelState*>(&state);
    if (r == nullptr) {
        return;
    }
    exploded = r->Exploded;
    remoteTriggered = r->RemoteTriggered;
    timerDistanceTriggered = r->TimerDistanceTriggered;
    explosionDistanceTriggered = r->ExplosionDistanceTriggered;
    ExplosionTimer = r->ExplosionTimer;
    // Zone activity is not recorded but worked out from the flags: a zone is on only while its own
    // flag is clear and the barrel has not exploded.
    if (RemoteTrigger) {
        RemoteTrigger->setActive(!remoteTriggered && !exploded);
    }
    if (RegistrationTrigger) {
        RegistrationTrigger->setActive(!timerDistanceTriggered && !exploded);
    }
    if (ExplosionTrigger) {
        ExplosionTrigger->setActive(!explosionDistanceTriggered && !exploded);
    }
    if (BarrelRenderer) {
        // Assigned directly rather than through showSprite, which would skip a recorded sprite
        // that is empty.
        BarrelRenderer->sprite = r->BarrelSprite;
        BarrelRenderer->setEnabled(r->IsBarrelSpriteEnabled);
    }
    // Restored after the zones are switched, so a callback set off by that switching cannot alter
    // the final list.
    registeredExplosionReceivers = r->RegisteredExplosionReceivers;
}

}  // namespace Trelvex
