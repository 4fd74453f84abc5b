/*
 * Captures an object's transform and active switch, and puts them back on a rewind. Init binds the
 * transform; getState fills a record and also stamps what it read, which lets
 * unchangedSinceLastState answer without building a new record. setState writes the switch, then
 * the placement, and last brings the rigid bodies at or below the object into line with it.
 */
#include "game/rewind/RewinderForTransform.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/rewind/RewindText.h"

namespace Trelvex {

namespace {
std::string vecText(engine::Vec3 v) {
    return "(" + rewindNumberText(v.x) + ", " + rewindNumberText(v.y) + ", " +
           rewindNumberText(v.z) + ")";
}
}  // namespace

std::string RewinderForTransform::RewinderTransformState::ToString() const {
    return " * RewinderTransformRecord\n    - IsActive: " + std::string(rewindBool(IsActive)) +
           "\n    - Position: " + vecText(Data.position) +
           "\n    - LocalPosition: " + vecText(Data.localPosition) +
           "\n    - LocalScale: " + vecText(Data.localScale) + "\n";
}

namespace {
bool same(engine::Vec3 a, engine::Vec3 b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
bool same(engine::Quat a, engine::Quat b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z) && sameBits(a.w, b.w);
}
}  // namespace

// Compares world and local values as well as the parent, so two placements that agree in world
// space still differ when their local values do.
bool RewinderForTransform::TransformData::sameAs(const TransformData& other) const {
    return same(position, other.position) && same(rotation, other.rotation) &&
           same(localPosition, other.localPosition) && same(localScale, other.localScale) &&
           same(localRotation, other.localRotation) && parent == other.parent;
}

bool RewinderForTransform::RewinderTransformState::Equals(const RewindState& other) const {
    const auto* o = asStateKind<RewinderTransformState>(other);
    return o != nullptr && IsActive == o->IsActive && Data.sameAs(o->Data);
}

void RewinderForTransform::Init(RewindRecordPools& pools) {
    if (!initialized) {
        affectedTransform_ = &transform();
    }
    Rewinder::Init(pools);
}

std::unique_ptr<RewindState> RewinderForTransform::getState(
    std::unique_ptr<RewindState> existingState) {
    // Init must have run before this point, as the transform is dereferenced below without a test.
    auto state = reuseRewindState<RewinderTransformState>(std::move(existingState));
    const engine::Transform& t = *affectedTransform_;
    // With recordActiveSelf off this is false whatever the object's real state. setState checks
    // the same flag, so that false is not applied to the object.
    state->IsActive = recordActiveSelf && gameObject().activeSelf();
    TransformData& data = state->Data;
    data.position = t.position();
    data.localPosition = t.localPosition();
    data.rotation = t.rotation();
    data.localRotation = t.localRotation();
    data.localScale = t.localScale();
    if (recordTransformParent) {
        data.parent.reset(t.parent());
    }
    // Stamp and switch are taken together with the record, so that unchangedSinceLastState
    // compares against exactly what this call read.
    readChain_.remember(t);
    readActive_ = state->IsActive;
    return state;
}

bool RewinderForTransform::unchangedSinceLastState() const {
    // Every change of a placement, its parents' or its parent goes up a version; the switch
    // has none and is compared.
    return affectedTransform_ != nullptr && readChain_.unchanged(*affectedTransform_) &&
           readActive_ == (recordActiveSelf && gameObject().activeSelf());
}

// A null state or one of another kind changes nothing.
void RewinderForTransform::setState(const RewindState* state) {
    const auto* s = dynamic_cast<const RewinderTransformState*>(state);
    if (s == nullptr || affectedTransform_ == nullptr) {
        return;
    }
    if (recordActiveSelf) {
        gameObject().setActive(s->IsActive);
    }
    engine::Transform& t = *affectedTransform_;
    // World and local values are both written, each local one after its world counterpart, so the
    // local value is the last one set.
    t.setPosition(s->Data.position);
    t.setLocalPosition(s->Data.localPosition);
    t.setRotation(s->Data.rotation);
    t.setLocalRotation(s->Data.localRotation);
    t.setLocalScale(s->Data.localScale);
    // The world stands still while rewinding: bodies follow their objects now, not at the
    // next physics step.
    if (!bodiesFound_) {
        // Set before the search, so an object without bodies is not searched again on every
        // restore. The list is not rebuilt later: a body added to a child after the first restore
        // is not synced here.
        bodiesFound_ = true;
        for (engine::Rigidbody2D* body :
             gameObject().getComponentsInChildren<engine::Rigidbody2D>(true)) {
            bodies_.emplace_back(body);
        }
    }
    for (const auto& body : bodies_) {
        // A handle that no longer holds its body is skipped.
        if (body) {
            body->syncFromTransform();
        }
    }
}

}  // namespace Trelvex
