/*
 * Makes three kinds of rewinder known to the component registry, each with a function that copies
 * its scene settings onto it. Each number and flag passes the field's present value along as the
 * fallback, so the defaults stay in the classes.
 */
#include "game/rewind/RewindComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/rewind/RewinderForRigidBody2D.h"
#include "game/rewind/RewinderForScript.h"
#include "game/rewind/RewinderForTransform.h"

namespace Trelvex {

namespace {
void readCommon(Rewinder& rewinder, const engine::ComponentSettings& s) {
    rewinder.MaxRecordAgeInSec = s.number("MaxRecordAgeInSec", rewinder.MaxRecordAgeInSec);
}
}  // namespace

void registerRewindComponents(engine::ComponentRegistry& registry) {
    registry.add<RewinderForRigidBody2D>(
        "RewinderForRigidBody2D",
        [](RewinderForRigidBody2D& r, const engine::ComponentSettings& s) {
            readCommon(r, s);
            r.RecordInertia = s.boolean("RecordInertia", r.RecordInertia);
            // Matters only where addMissingRewinders does not run, since that turns RecordRotation
            // on for every body rewinder it finds.
            r.RecordRotation = s.boolean("RecordRotation", r.RecordRotation);
        });
    registry.add<RewinderForTransform>(
        "RewinderForTransform", [](RewinderForTransform& r, const engine::ComponentSettings& s) {
            readCommon(r, s);
            r.recordActiveSelf = s.boolean("recordActiveSelf", r.recordActiveSelf);
            r.recordTransformParent = s.boolean("recordTransformParent", r.recordTransformParent);
        });
    registry.add<RewinderForScript>(
        "RewinderForScript", [](RewinderForScript& r, const engine::ComponentSettings& s) {
            readCommon(r, s);
            // The callback holds r by reference, so r must still exist when it runs.
            s.component<engine::Component>("IRewindable", [&r](engine::Component* script) {
                r.IRewindableScript.reset(script);
            });
        });
}

}  // namespace Trelvex
