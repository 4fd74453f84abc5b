/*
 * Runs the simulation on a Box2D world and turns sensor overlaps into trigger calls. Overlaps
 * reach pairs_ from two sources: Box2D's contact callbacks during a step, and a search after it
 * for the kinematic and static pairs Box2D leaves out. dispatchTriggers() then hands what was
 * collected to the sink, outside the Box2D step, so receivers may change the world. Shapes are
 * owned here and found by id, and a fixture carries that id instead of a pointer, so a recorded
 * pair can outlive its shapes and simply fail the lookup.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "engine/physics/Box2dConvert.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The user data is an integer id, not an address; findShape() turns it into a shape, or null once
// the shape is destroyed.
ShapeId shapeIdOf(b2Fixture* fixture) {
    return static_cast<ShapeId>(fixture->GetUserData().pointer);
}

// Both directions must agree: each fixture's mask has to contain the other's category. One willing
// side is not enough.
bool layersMeet(const b2Fixture* a, const b2Fixture* b) {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return (fa.maskBits & fb.categoryBits) != 0 && (fa.categoryBits & fb.maskBits) != 0;
}

// Box2D leaves out every pair without a dynamic body; the triggers among those are the pairs of a
// kinematic shape with a static or kinematic one, one of the two a sensor. They can be found by
// asking around every kinematic shape or around every sensor on a static or kinematic body,
// whichever are fewer. Overlap is always tested from the kinematic side, as asking around it
// does, so both ways find exactly the same pairs.
bool kinematicOverlap(const b2Fixture* kinematic, int32 kinematicChild, const b2Fixture* other,
                      int32 otherChild) {
    return b2TestOverlap(kinematic->GetShape(), kinematicChild, other->GetShape(), otherChild,
                         kinematic->GetBody()->GetTransform(), other->GetBody()->GetTransform());
}

// Around one child of a fixture: a kinematic one, or (fromSensor) a sensor on a static or
// kinematic body.
struct PairQuery {
    const b2BroadPhase* broadPhase;
    b2Fixture* fixture;
    int32 child;
    ShapeId id;
    bool fromSensor;
    std::vector<std::uint64_t>* out;

    bool QueryCallback(int32 proxyId) {
        // The broad phase stores a proxy per fixture child, so this gives the fixture and also
        // which child of it was found.
        const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId));
        b2Fixture* other = proxy->fixture;
        const b2Body* body = fixture->GetBody();
        const b2Body* otherBody = other->GetBody();
        // Box2D reports every pair with a dynamic body itself.
        if (otherBody == body || otherBody->GetType() == b2_dynamicBody) {
            // Returning true means "keep searching" to Box2D, so every rejected candidate returns
            // true as well.
            return true;
        }
        const bool kinematic = body->GetType() == b2_kinematicBody;
        const bool otherKinematic = otherBody->GetType() == b2_kinematicBody;
        // Around a kinematic shape one of the two must be a sensor; around a sensor one of the
        // two bodies must be kinematic.
        if (fromSensor ? !kinematic && !otherKinematic
                       : !fixture->IsSensor() && !other->IsSensor()) {
            return true;
        }
        const ShapeId otherId = shapeIdOf(other);
        // Different fixtures of one shape share its id, and a shape makes no pair with itself.
        if (otherId == id || !layersMeet(fixture, other)) {
            return true;
        }
        // Two kinematic shapes were each asked around: either finding the other makes the pair.
        const bool overlap =
            fromSensor
                ? (kinematic && kinematicOverlap(fixture, child, other, proxy->childIndex)) ||
                      (otherKinematic && kinematicOverlap(other, proxy->childIndex, fixture, child))
                : kinematicOverlap(fixture, child, other, proxy->childIndex);
        if (overlap) {
            // The same key can be pushed several times, once for each pair of touching children;
            // the caller removes the duplicates.
            out->push_back(TriggerPairs::key(id, otherId));
        }
        return true;
    }
};

// Keeps the nearest accepted fixture along a ray. Box2D reports hits in no useful order, so the
// result rests on the values returned from ReportFixture.
class ClosestRay final : public b2RayCastCallback {
public:
    ClosestRay(LayerMask mask, bool hitSensors) : mask_(mask), hitSensors_(hitSensors) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if ((fixture->IsSensor() && !hitSensors_) ||
            (mask_ & fixture->GetFilterData().categoryBits) == 0) {
            // -1 tells Box2D to ignore this fixture and go on with the ray unshortened; returning
            // 0 would end the cast at a filtered fixture.
            return -1.0f;
        }
        hit_ = fixture;
        point_ = point;
        normal_ = normal;
        fraction_ = fraction;
        // Returning the fraction clips the ray here, so a later report can only be nearer and may
        // overwrite this hit. After a hit at 0.6, nothing at 0.8 is reported any more.
        return fraction;
    }

    b2Fixture* hit_ = nullptr;
    b2Vec2 point_{0.0f, 0.0f};
    b2Vec2 normal_{0.0f, 0.0f};
    float fraction_ = 1.0f;

private:
    LayerMask mask_;
    bool hitSensors_;
};

class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, LayerMask mask) : point_(point), mask_(mask) {}
    bool ReportFixture(b2Fixture* fixture) override {
        // The box query only yields candidates whose bounds are near the point; TestPoint decides
        // on the real outline.
        if ((mask_ & fixture->GetFilterData().categoryBits) != 0 && fixture->TestPoint(point_)) {
            ids.push_back(shapeIdOf(fixture));
        }
        return true;
    }
    std::vector<ShapeId> ids;

private:
    b2Vec2 point_;
    LayerMask mask_;
};

}  // namespace

// Box2D's contact and destruction callbacks: they only write down what happened.
class PhysicsWorld::Listener final : public b2ContactListener, public b2DestructionListener {
public:
    explicit Listener(TriggerPairs& pairs) : pairs_(pairs) {}

    void BeginContact(b2Contact* contact) override { report(contact, true); }
    void EndContact(b2Contact* contact) override { report(contact, false); }

    // Called when Box2D destroys a joint by itself because one of its bodies goes. Clearing joint_
    // keeps the owner from using or destroying a freed joint; the comparison leaves alone an owner
    // that already holds another one.
    void SayGoodbye(b2Joint* joint) override {
        auto* owner = reinterpret_cast<PhysicsJoint*>(joint->GetUserData().pointer);
        if (owner != nullptr && owner->joint_ == joint) {
            owner->joint_ = nullptr;
        }
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    // Contacts exist per pair of fixture children, so two shapes made of several pieces can begin
    // and end more than once; each report is passed on to pairs_. Contacts between two solid
    // shapes are no triggers and are dropped.
    void report(b2Contact* contact, bool begin) {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        if (!a->IsSensor() && !b->IsSensor()) {
            return;
        }
        const ShapeId idA = shapeIdOf(a);
        const ShapeId idB = shapeIdOf(b);
        if (idA == idB) {
            return;
        }
        if (begin) {
            pairs_.begin(idA, idB);
        } else {
            pairs_.end(idA, idB);
        }
    }

    TriggerPairs& pairs_;
};

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(pairs_)) {
    world_->SetContactListener(listener_.get());
    world_->SetDestructionListener(listener_.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    ground_ = world_->CreateBody(&def);
    // Starting from the current revision spares the first step a needless refilter.
    layerRevision_ = matrix_.revision();
}

// The sink goes first so that no trigger call reaches a receiver during teardown. Joints refer to
// bodies and shapes to their body, so bodies are cleared last, and the listeners are detached
// before the members holding them are destroyed.
PhysicsWorld::~PhysicsWorld() {
    sink_ = nullptr;
    joints_.clear();
    shapes_.clear();
    bodies_.clear();
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    return fromB2(world_->GetGravity());
}

void PhysicsWorld::setGravity(Vec2 gravity) {
    world_->SetGravity(toB2(gravity));
    // Box2D does not apply gravity to sleeping bodies, so without waking them a resting body would
    // ignore the change until something touched it.
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) {
            body->SetAwake(true);
        }
    }
}

PhysicsBody& PhysicsWorld::createBody(const BodySettings& settings) {
    b2BodyDef def;
    def.type = toB2(settings.type);
    def.position = toB2(settings.position);
    def.angle = kDegToRad * (settings.rotation);
    def.enabled = settings.simulated;
    b2Body* raw = world_->CreateBody(&def);
    staticShapesChanged();
    auto body = std::unique_ptr<PhysicsBody>(new PhysicsBody(*this, raw));
    // The address stays valid while bodies_ grows, because the vector moves only the unique_ptr
    // and not the body.
    raw->GetUserData().pointer = reinterpret_cast<uintptr_t>(body.get());
    bodies_.push_back(std::move(body));
    return *bodies_.back();
}

// Shapes go first, while the body is intact, so their Exit calls still see a complete body. The
// reference is dangling once this returns.
void PhysicsWorld::destroyBody(PhysicsBody& body) {
    // destroyShape() removes the shape from this list, which is what makes the loop end.
    while (!body.shapes_.empty()) {
        destroyShape(*body.shapes_.back());
    }
    // Joints must hear of it before DestroyBody, which also destroys the Box2D joints attached to
    // the body.
    for (auto& joint : joints_) {
        joint->bodyGone(body);
    }
    world_->DestroyBody(body.raw());
    staticShapesChanged();
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == &body; });
}

PhysicsShape& PhysicsWorld::createShape(PhysicsBody& body, ShapeGeometry geometry,
                                        const ShapeMaterial& material, bool sensor, int layer) {
    // A layer out of range falls back to layer 0 instead of failing.
    if (layer < 0 || layer >= CollisionMatrix::kMaxLayers) {
        layer = 0;
    }
    // Ids count upwards and are not handed out again when a shape goes, so an old id in a pair
    // cannot come to mean a newer shape.
    const ShapeId id = nextShapeId_++;
    auto shape = std::unique_ptr<PhysicsShape>(
        new PhysicsShape(*this, body, id, std::move(geometry), material, sensor, layer));
    PhysicsShape& ref = *shape;
    // The id is the index into shapes_: id 5 needs at least 6 slots. Slots of destroyed shapes
    // stay null.
    if (shapes_.size() <= id) {
        shapes_.resize(static_cast<std::size_t>(id) + 1);
    }
    shapes_[id] = std::move(shape);
    body.shapes_.push_back(&ref);
    ref.build();
    return ref;
}

// Sends Exit to the partners at once instead of leaving it to the next dispatch, since by then the
// shape could no longer be looked up.
void PhysicsWorld::destroyShape(PhysicsShape& shape) {
    const ShapeId id = shape.id();
    const std::vector<ShapeId> others = pairs_.forget(id);
    // Dropped here so that neither shapeLosingFixtures() nor the next comparison of static pairs
    // reports an end for them again.
    std::erase_if(manualPairs_, [&](std::uint64_t key) {
        return TriggerPairs::first(key) == id || TriggerPairs::second(key) == id;
    });
    if (sink_ != nullptr) {
        for (const ShapeId otherId : others) {
            // Looked up for each call, because the receiver of an earlier Exit may have destroyed
            // this partner.
            if (PhysicsShape* other = findShape(otherId)) {
                sink_->trigger(TriggerPhase::Exit, shape, *other);
            }
        }
    }
    // Box2D ends its contacts while the fixtures go, and those reports arrive in pairs_ under this
    // id; hence the second forget below.
    shape.destroyFixtures();
    (void)pairs_.forget(id);
    PhysicsBody& body = shape.body();
    std::erase(body.shapes_, &shape);
    body.applyMass();
    // Frees the shape, so it must stay the last use of the reference.
    shapes_[id].reset();
}

PhysicsShape* PhysicsWorld::findShape(ShapeId id) const {
    return id < shapes_.size() ? shapes_[id].get() : nullptr;
}

PhysicsJoint& PhysicsWorld::createJoint(const JointSettings& settings, bool enabled) {
    auto joint = std::unique_ptr<PhysicsJoint>(new PhysicsJoint(*this, settings));
    joint->enabled_ = enabled;
    joint->rebuild();
    joints_.push_back(std::move(joint));
    return *joints_.back();
}

void PhysicsWorld::destroyJoint(PhysicsJoint& joint) {
    std::erase_if(joints_, [&](const auto& j) { return j.get() == &joint; });
}

// The pairs also leave manualPairs_, so if the shape gets new fixtures and still overlaps, the
// next step reports a fresh begin.
void PhysicsWorld::shapeLosingFixtures(PhysicsShape& shape) {
    // Box2D reports the end of its own contacts when the fixtures go; ours are ended here.
    const ShapeId id = shape.id();
    std::erase_if(manualPairs_, [&](std::uint64_t key) {
        const ShapeId a = TriggerPairs::first(key);
        const ShapeId b = TriggerPairs::second(key);
        if (a != id && b != id) {
            return false;
        }
        pairs_.end(a, b);
        return true;
    });
}

// Values below 1 are raised to 1, so the solver runs at least once per step.
void PhysicsWorld::setIterations(int velocity, int position) {
    velocityIterations_ = std::max(1, velocity);
    positionIterations_ = std::max(1, position);
}

void PhysicsWorld::refilterAll() {
    for (auto& shape : shapes_) {
        if (shape != nullptr) {
            shape->refilter();
        }
    }
    layerRevision_ = matrix_.revision();
}

void PhysicsWorld::step(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) {
        return;
    }
    // Matrix changes wait until here, so any number of them between two steps costs one refilter.
    if (matrix_.revision() != layerRevision_) {
        refilterAll();
    }
    world_->Step(dt, velocityIterations_, positionIterations_);
    // Has to follow Step(), so that overlaps are tested where the bodies ended up.
    findStaticSensorPairs();
}

// The lists hold raw fixture pointers across steps. Whatever adds or removes such fixtures, or
// changes a body's type or enabled state, must mark them stale first. A kinematic sensor lands in
// both lists.
void PhysicsWorld::gatherStaticShapes() {
    kinematicShapes_.clear();
    sensorShapes_.clear();
    for (b2Body* body = world_->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled()) {
            continue;
        }
        const bool kinematic = body->GetType() == b2_kinematicBody;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            if (kinematic) {
                kinematicShapes_.push_back(fixture);
            }
            if (fixture->IsSensor()) {
                sensorShapes_.push_back(fixture);
            }
        }
    }
    staticShapesStale_ = false;
}

void PhysicsWorld::findStaticSensorPairs() {
    manualScratch_.clear();
    if (staticShapesStale_) {
        gatherStaticShapes();
    }
    const b2BroadPhase& broadPhase = world_->GetContactManager().m_broadPhase;
    // A level has a handful of trigger areas but may hold dozens of frozen chain links.
    const bool fromSensors = sensorShapes_.size() < kinematicShapes_.size();
    // The shorter list is walked: with 3 sensors and 40 kinematic fixtures, only the 3 sensors are
    // asked around. If either list is empty there can be no pair, and the loop does nothing.
    for (b2Fixture* fixture : fromSensors ? sensorShapes_ : kinematicShapes_) {
        const ShapeId id = shapeIdOf(fixture);
        // A chain has one child per segment, each with its own bounds, so each is queried
        // separately.
        const int32 children = fixture->GetShape()->GetChildCount();
        for (int32 child = 0; child < children; ++child) {
            PairQuery query{&broadPhase, fixture, child, id, fromSensors, &manualScratch_};
            broadPhase.Query(&query, fixture->GetAABB(child));
        }
    }
    // The comparison below walks two sorted lists without duplicates. manualPairs_ is one too: it
    // comes from the swap at the end, and erasing from it keeps the order.
    std::sort(manualScratch_.begin(), manualScratch_.end());
    manualScratch_.erase(std::unique(manualScratch_.begin(), manualScratch_.end()),
                         manualScratch_.end());
    // Differences against the last step become begin and end reports like Box2D's own.
    auto previous = manualPairs_.begin();
    auto current = manualScratch_.begin();
    // With previous keys {3, 7} and current keys {7, 9}: 3 is smaller than 7, so it ends; 7 is in
    // both and reports nothing; then previous is used up and 9 begins.
    while (previous != manualPairs_.end() || current != manualScratch_.end()) {
        if (current == manualScratch_.end() ||
            (previous != manualPairs_.end() && *previous < *current)) {
            pairs_.end(TriggerPairs::first(*previous), TriggerPairs::second(*previous));
            ++previous;
        } else if (previous == manualPairs_.end() || *current < *previous) {
            pairs_.begin(TriggerPairs::first(*current), TriggerPairs::second(*current));
            ++current;
        } else {
            ++previous;
            ++current;
        }
    }
    // Swapping keeps the storage of both vectors, so steps stop allocating once they have grown;
    // the old list is cleared at the next call.
    manualPairs_.swap(manualScratch_);
}

void PhysicsWorld::dispatchTriggers() {
    calls_.clear();
    pairs_.collect(calls_);
    // Taken after collecting, so that a later difference can only come from a receiver.
    const std::uint64_t collected = pairs_.revision();
    if (sink_ == nullptr) {
        return;
    }
    // Receivers may create, disable or destroy shapes; every call looks its shapes up anew.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        // Copied, so no reference into calls_ is held while a receiver runs.
        const TriggerCall call = calls_[i];
        PhysicsShape* a = findShape(call.a);
        PhysicsShape* b = findShape(call.b);
        if (a == nullptr || b == nullptr) {
            // A shape destroyed by an earlier receiver has already sent its Exit calls from
            // destroyShape().
            continue;
        }
        // Only a receiver that ended overlaps can have made a collected stay stale.
        if (call.phase == TriggerPhase::Stay && pairs_.revision() != collected &&
            !pairs_.overlapping(call.a, call.b)) {
            continue;
        }
        sink_->trigger(call.phase, *a, *b);
    }
}

// The direction may have any length. A zero or NaN direction or distance gives no hit.
std::optional<RayHit> PhysicsWorld::rayCast(Vec2 origin, Vec2 direction, float maxDistance,
                                            LayerMask mask, bool hitSensors) const {
    const float length = direction.length();
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const Vec2 unit = direction * (1.0f / length);
    const Vec2 end = origin + unit * maxDistance;
    ClosestRay callback(mask, hitSensors);
    world_->RayCast(&callback, toB2(origin), toB2(end));
    if (callback.hit_ == nullptr) {
        return std::nullopt;
    }
    RayHit hit;
    hit.point = fromB2(callback.point_);
    hit.normal = fromB2(callback.normal_);
    // The fraction is relative to the whole ray. Direction (3, 4) has length 5 and becomes (0.6,
    // 0.8); with maxDistance 10 the ray ends at origin + (6, 8), and a fraction of 0.25 is a
    // distance of 2.5.
    hit.distance = callback.fraction_ * maxDistance;
    hit.shape = findShape(shapeIdOf(callback.hit_));
    return hit;
}

// Returns each shape once, in ascending id order, however many of its fixtures contain the point.
// Sensors are included.
std::vector<PhysicsShape*> PhysicsWorld::overlapPoint(Vec2 point, LayerMask mask) const {
    PointQuery query(toB2(point), mask);
    b2AABB box;
    // The tiny margin only gives the query a box with some area; it does not widen the hit, as
    // TestPoint uses the exact point.
    box.lowerBound = toB2(point) - b2Vec2(0.001f, 0.001f);
    box.upperBound = toB2(point) + b2Vec2(0.001f, 0.001f);
    world_->QueryAABB(&query, box);
    std::sort(query.ids.begin(), query.ids.end());
    query.ids.erase(std::unique(query.ids.begin(), query.ids.end()), query.ids.end());
    std::vector<PhysicsShape*> out;
    for (const ShapeId id : query.ids) {
        if (PhysicsShape* shape = findShape(id)) {
            out.push_back(shape);
        }
    }
    return out;
}

// Answers from the recorded pairs and tests no geometry, so a shape moved since the last step
// still counts where it was. Pairs are recorded here only when one of the two is a sensor, so two
// touching solid shapes are not reported.
bool PhysicsWorld::overlapping(const PhysicsShape& a, const PhysicsShape& b) const {
    return pairs_.overlapping(a.id(), b.id());
}

}  // namespace engine
