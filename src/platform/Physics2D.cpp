#include "platform/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Guard.h"
#include "platform/Rigidbody2D.h"

// Box2D times each phase of its step for its profile, reading the wall clock four or more
// times a step; nothing here reads that profile, and the clock reads were a sixth of a
// busy hour of play. These stand in for its timer (the library calls it through its
// symbol table, so the program's definitions are the ones it reaches): the profile reads
// zero and the step reads no clock.
b2Timer::b2Timer() {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0.0f; }

namespace eng {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Fixed solver work per step, so the same inputs give the same world.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A sped-up frame is split so no single solver step is longer than this.
constexpr float kMaxSubStep = 1.0f / 30.0f;
constexpr int kMaxSubSteps = 8;
// Box2D cannot take shapes without area; a shape scaled to nothing keeps this size.
constexpr float kMinExtent = b2_linearSlop;
constexpr float kFriction = 0.4f;

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
    switch (type) {
        case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static: return b2_staticBody;
        case Rigidbody2D::BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

Vec2 WorldScale(const GameObject& go) {
    Vec2 s{1.0f, 1.0f};
    for (const GameObject* g = &go; g; g = g->parent()) {
        s.x *= g->transform.localScale.x;
        s.y *= g->transform.localScale.y;
    }
    return s;
}

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

}  // namespace

struct Physics2D::Impl final : b2ContactListener {
    struct Side {
        Ref<GameObject> object;      // the collider's object
        Ref<GameObject> bodyObject;  // its Rigidbody2D's object, when that is another one
        std::string tag;
        Vec2 velocity;  // at the contact point
    };
    struct Began {
        Side a;
        Side b;
        Vec2 point;
    };

    Physics2D& owner;
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<Rigidbody2D*> bodies;  // registered, in registration order
    std::vector<Collider2D*> colliders;
    std::vector<Began> began;
    // Box2D's world was changed by more than its own stepping since the last step:
    // bodies, shapes, switches or teleports. Until then, a world whose bodies all sleep
    // has nothing to step.
    bool changed = true;
    float lastStep = 0.0f;  // the sub-step length of the last Box2D step
    // The world poses of the bodies' parents, kept from the start of a sync to the end
    // of the write-back that follows: in between game code moves nothing, and the
    // write-back moves only the bodies' own objects. Sibling pieces share a parent.
    struct ParentPose {
        const GameObject* parent;
        GameObject::Pose pose;
    };
    std::vector<ParentPose> parentPoses;

    GameObject::Pose ParentPoseOf(const GameObject& parent) {
        for (const ParentPose& e : parentPoses) {
            if (e.parent == &parent) return e.pose;
        }
        const GameObject::Pose pose = parent.WorldPose();
        parentPoses.push_back({&parent, pose});
        return pose;
    }

    GameObject::Pose PoseOf(const GameObject& go) {
        const GameObject* parent = go.parent();
        return go.PoseUnder(parent ? ParentPoseOf(*parent) : GameObject::Pose{});
    }

    explicit Impl(Physics2D& physics) : owner(physics) {
        world.SetContactListener(this);
        // Forces are given for the whole frame, which may be cut into several steps.
        world.SetAutoClearForces(false);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb) return;
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        b2Vec2 point;
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const int count = contact->GetManifold()->pointCount;
        if (count > 0) {
            point.SetZero();
            for (int i = 0; i < count; ++i) point += manifold.points[i];
            point *= 1.0f / static_cast<float>(count);
        } else {
            // A trigger overlap has no contact points.
            point = 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
        }
        began.push_back({MakeSide(*ca, *ba, point), MakeSide(*cb, *bb, point), {point.x, point.y}});
    }

    static Side MakeSide(Collider2D& c, b2Body& body, b2Vec2 point) {
        Side side;
        GameObject& go = c.gameObject();
        side.object = Ref<GameObject>(go);
        if (c.host_ && &c.host_->gameObject() != &go) side.bodyObject = Ref(c.host_->gameObject());
        side.tag = go.tag();
        const b2Vec2 v = body.GetLinearVelocityFromWorldPoint(point);
        side.velocity = {v.x, v.y};
        return side;
    }

    static void DeliverTo(GameObject* go, const Collision2D& collision) {
        if (!go || !go->activeInHierarchy()) return;
        // A handler may add or destroy components: walk a weak copy of the list.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : go->components()) receivers.emplace_back(c.get());
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled()) continue;
            RunGuarded(c->TypeName(), "OnCollisionEnter2D",
                       [&] { c->OnCollisionEnter2D(collision); });
        }
    }

    static void Deliver(const Side& self, const Side& other, Vec2 point) {
        Collision2D collision{other.object, other.tag, point, other.velocity - self.velocity};
        DeliverTo(self.object.get(), collision);
        DeliverTo(self.bodyObject.get(), collision);
    }

    // ---- bodies ---------------------------------------------------------------------

    // Looked up again only when the hierarchy changed: every frame syncs every collider.
    static Rigidbody2D* FindHost(const Collider2D& c) {
        const std::uint64_t revision = c.gameObject().engine().HierarchyRevision();
        if (c.foundHostAt_ != revision) {
            c.foundHost_ = c.gameObject().GetComponentInParent<Rigidbody2D>();
            c.foundHostAt_ = revision;
        }
        return c.foundHost_;
    }

    static void RecordPose(Rigidbody2D& rb) { RecordPose(rb, rb.gameObject().WorldPose()); }

    // `pose`: the object's world pose as it is now.
    static void RecordPose(Rigidbody2D& rb, const GameObject::Pose& pose) {
        rb.syncedWorldPosition_ = pose.position;
        rb.syncedWorldEulerZ_ = pose.eulerZ;
        if (rb.body_) {
            const b2Vec2 p = rb.body_->GetPosition();
            rb.syncedBodyX_ = p.x;
            rb.syncedBodyY_ = p.y;
            rb.syncedBodyAngle_ = rb.body_->GetAngle();
        } else {
            rb.syncedBodyX_ = rb.free_.x;
            rb.syncedBodyY_ = rb.free_.y;
            rb.syncedBodyAngle_ = rb.free_.angle;
        }
    }

    void Register(Rigidbody2D& rb) {
        if (rb.physics_) return;
        rb.physics_ = &owner;
        bodies.push_back(&rb);
    }

    void Register(Collider2D& c) {
        if (c.physics_) return;
        c.physics_ = &owner;
        colliders.push_back(&c);
    }

    // Whether any collider would be a shape of the body.
    bool HasShapes(const Rigidbody2D& rb) const {
        for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
            if (c->isActiveAndEnabled() && FindHost(*c) == &rb) return true;
        }
        return false;
    }

    void CreateBody(Rigidbody2D& rb) {
        Register(rb);
        if (!HasShapes(rb)) {
            CreateFreeBody(rb);
            return;
        }
        GameObject& go = rb.gameObject();
        const Vec3 p = go.WorldPosition();
        b2BodyDef def;
        def.type = ToBox2D(rb.bodyType);
        def.position.Set(p.x, p.y);
        def.angle = go.WorldEulerZ() * kDegToRad;
        def.linearVelocity.Set(rb.pendingVelocity_.x, rb.pendingVelocity_.y);
        def.angularVelocity = rb.pendingAngularVelocity_ * kDegToRad;
        def.linearDamping = rb.drag;
        def.angularDamping = rb.angularDrag;
        def.gravityScale = rb.gravityScale;
        def.fixedRotation = rb.freezeRotation;
        def.enabled = rb.isActiveAndEnabled();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
        rb.body_ = world.CreateBody(&def);
        changed = true;
        rb.appliedMass_ = -1.0f;
        RecordPose(rb);

        // Its shapes first, so the queued pushes meet the right mass and inertia.
        for (Collider2D* c : go.GetComponentsInChildren<Collider2D>()) {
            if (c->isActiveAndEnabled() && FindHost(*c) == &rb) SyncCollider(*c);
        }
        UpdateMass(rb);

        b2Body& body = *rb.body_;
        body.ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
        body.ApplyLinearImpulseToCenter({rb.pendingImpulse_.x, rb.pendingImpulse_.y}, true);
        body.ApplyTorque(rb.pendingTorque_, true);
        body.ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
        const bool pushed = body.GetType() == b2_dynamicBody;
        rb.box2dForce_ = pushed ? rb.pendingForce_ : Vec2{};
        rb.box2dTorque_ = pushed ? rb.pendingTorque_ : 0.0f;
        ClearPending(rb);
    }

    static void ClearPending(Rigidbody2D& rb) {
        rb.pendingVelocity_ = {};
        rb.pendingAngularVelocity_ = 0.0f;
        rb.pendingForce_ = {};
        rb.pendingImpulse_ = {};
        rb.pendingTorque_ = 0.0f;
        rb.pendingAngularImpulse_ = 0.0f;
    }

    // A new body without shapes, set up as Box2D sets up a new body of its own.
    void CreateFreeBody(Rigidbody2D& rb) {
        const GameObject& go = rb.gameObject();
        const Vec3 p = go.WorldPosition();
        Rigidbody2D::FreeBody& f = rb.free_;
        f = {};
        f.live = true;
        f.type = rb.bodyType;
        f.x = p.x;
        f.y = p.y;
        f.angle = go.WorldEulerZ() * kDegToRad;
        f.v = rb.pendingVelocity_;
        f.w = rb.pendingAngularVelocity_ * kDegToRad;
        f.linearDamping = rb.drag;
        f.angularDamping = rb.angularDrag;
        f.gravityScale = rb.gravityScale;
        f.fixedRotation = rb.freezeRotation;
        f.enabled = rb.isActiveAndEnabled();
        f.awake = f.type != Rigidbody2D::BodyType::Static;
        const bool dynamic = f.type == Rigidbody2D::BodyType::Dynamic;
        f.mass = dynamic ? 1.0f : 0.0f;
        f.invMass = f.mass;
        rb.appliedMass_ = -1.0f;
        RecordPose(rb);
        UpdateMass(rb);
        f.ApplyForce(rb.pendingForce_);
        f.ApplyLinearImpulse(rb.pendingImpulse_);
        f.ApplyTorque(rb.pendingTorque_);
        f.ApplyAngularImpulse(rb.pendingAngularImpulse_);
        rb.box2dForce_ = {};
        rb.box2dTorque_ = 0.0f;
        ClearPending(rb);
    }

    // A body without shapes is given one: it becomes a Box2D body in the same state,
    // and its colliders are attached as they would be to a Box2D body all along. The
    // poses of the last sync stay, so a game move not yet seen is still applied.
    void MoveIntoBox2D(Rigidbody2D& rb) {
        const Rigidbody2D::FreeBody f = rb.free_;
        b2BodyDef def;
        def.type = ToBox2D(f.type);
        def.position.Set(f.x, f.y);
        def.angle = f.angle;
        def.linearVelocity.Set(f.v.x, f.v.y);
        def.angularVelocity = f.w;
        def.linearDamping = f.linearDamping;
        def.angularDamping = f.angularDamping;
        def.gravityScale = f.gravityScale;
        def.fixedRotation = f.fixedRotation;
        def.awake = f.awake;
        def.enabled = f.enabled;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
        rb.free_.live = false;
        rb.body_ = world.CreateBody(&def);
        changed = true;
        b2Body& body = *rb.body_;
        if (f.type == Rigidbody2D::BodyType::Dynamic) {
            b2MassData data;
            data.mass = f.mass;
            data.center.SetZero();
            data.I = f.inertia;
            body.SetMassData(&data);
        }
        // An asleep body has no force to hand over, and must not be woken by one.
        body.ApplyForceToCenter({f.force.x, f.force.y}, false);
        body.ApplyTorque(f.torque, false);
        rb.box2dForce_ = f.force;
        rb.box2dTorque_ = f.torque;
        for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
            if (c->isActiveAndEnabled() && FindHost(*c) == &rb) SyncCollider(*c);
        }
    }

    // The body's last shape is gone: it goes on outside Box2D from where it is.
    void MoveOutOfBox2D(Rigidbody2D& rb) {
        const b2Body& body = *rb.body_;
        Rigidbody2D::FreeBody& f = rb.free_;
        f = {};
        f.live = true;
        switch (body.GetType()) {
            case b2_staticBody: f.type = Rigidbody2D::BodyType::Static; break;
            case b2_kinematicBody: f.type = Rigidbody2D::BodyType::Kinematic; break;
            case b2_dynamicBody: f.type = Rigidbody2D::BodyType::Dynamic; break;
        }
        const b2Vec2 p = body.GetPosition();
        f.x = p.x;
        f.y = p.y;
        f.angle = body.GetAngle();
        const b2Vec2 v = body.GetLinearVelocity();
        f.v = {v.x, v.y};
        f.w = body.GetAngularVelocity();
        f.enabled = body.IsEnabled();
        f.awake = body.IsAwake();
        f.fixedRotation = body.IsFixedRotation();
        f.linearDamping = body.GetLinearDamping();
        f.angularDamping = body.GetAngularDamping();
        f.gravityScale = body.GetGravityScale();
        // With no shapes left the centre of mass is back at the origin.
        f.mass = body.GetMass();
        f.invMass = f.mass > 0.0f ? 1.0f / f.mass : 0.0f;
        f.inertia = body.GetInertia();
        f.invInertia = f.inertia > 0.0f ? 1.0f / f.inertia : 0.0f;
        f.force = rb.box2dForce_;
        f.torque = rb.box2dTorque_;
        // Box2D keeps how long the body has been slow to itself: the count starts over.
        f.sleepTime = 0.0f;
        rb.box2dForce_ = {};
        rb.box2dTorque_ = 0.0f;
        world.DestroyBody(rb.body_);
        changed = true;
        rb.body_ = nullptr;
    }

    void DestroyBody(Rigidbody2D& rb) {
        if (!rb.body_ && !rb.free_.live) return;
        // Its fixtures go with it; the colliders find a new home at the next sync.
        for (Collider2D* c : colliders) {
            if (c->host_ == &rb) {
                c->host_ = nullptr;
                c->fixture_ = nullptr;
            }
        }
        if (rb.body_) {
            world.DestroyBody(rb.body_);
            changed = true;
        }
        rb.body_ = nullptr;
        rb.free_.live = false;
    }

    // The whole body's mass is the component's, spread as the shapes' areas are.
    static void UpdateMass(Rigidbody2D& rb) {
        const float mass = rb.mass > 0.0f && std::isfinite(rb.mass) ? rb.mass : 1.0f;
        rb.appliedMass_ = rb.mass;
        if (!rb.body_) {
            // Nothing to take a shape from: it turns like a unit box, as below.
            rb.free_.SetMass(mass, mass / 6.0f);
            return;
        }
        b2Body& body = *rb.body_;
        if (body.GetType() != b2_dynamicBody) return;
        float shapeMass = 0.0f;
        float inertia = 0.0f;
        b2Vec2 centre(0.0f, 0.0f);
        for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
            if (f->GetDensity() <= 0.0f) continue;
            b2MassData md;
            f->GetMassData(&md);
            shapeMass += md.mass;
            centre += md.mass * md.center;
            inertia += md.I;
        }
        b2MassData data;
        if (shapeMass > 0.0f) {
            const float k = mass / shapeMass;
            data.mass = mass;
            data.center = (1.0f / shapeMass) * centre;
            data.I = inertia * k;
        } else {
            // Nothing to take a shape from: it turns like a unit box.
            data.mass = mass;
            data.center.SetZero();
            data.I = mass / 6.0f;
        }
        body.SetMassData(&data);
    }

    void SyncBody(Rigidbody2D& rb) {
        if (!rb.IsAlive()) {
            DestroyBody(rb);
            return;
        }
        const bool wanted = rb.isActiveAndEnabled();
        if (rb.free_.live) {
            SyncFreeBody(rb, wanted);
            return;
        }
        if (!rb.body_) {
            if (wanted) CreateBody(rb);
            return;
        }
        b2Body& body = *rb.body_;
        if (body.IsEnabled() != wanted) {
            body.SetEnabled(wanted);
            changed = true;
        }
        const b2BodyType type = ToBox2D(rb.bodyType);
        if (body.GetType() != type) {
            body.SetType(type);
            changed = true;
            rb.appliedMass_ = -1.0f;
            rb.box2dForce_ = {};  // a change of type clears the forces
            rb.box2dTorque_ = 0.0f;
        }
        if (body.IsFixedRotation() != rb.freezeRotation) {
            body.SetFixedRotation(rb.freezeRotation);
            changed = true;
            rb.appliedMass_ = -1.0f;
        }
        body.SetGravityScale(rb.gravityScale);
        body.SetLinearDamping(rb.drag);
        body.SetAngularDamping(rb.angularDrag);

        // Game code moved the object: the body jumps there, keeping its velocity.
        const GameObject& go = rb.gameObject();
        const GameObject::Pose pose = PoseOf(go);
        const Vec3 p = pose.position;
        const float euler = pose.eulerZ;
        const bool moved = p.x != rb.syncedWorldPosition_.x || p.y != rb.syncedWorldPosition_.y;
        const bool turned = euler != rb.syncedWorldEulerZ_;
        if (moved || turned) {
            const b2Vec2 at = moved ? b2Vec2(p.x, p.y) : body.GetPosition();
            body.SetTransform(at, turned ? euler * kDegToRad : body.GetAngle());
            changed = true;
            if (body.GetType() == b2_dynamicBody) body.SetAwake(true);
            RecordPose(rb, pose);
        }
    }

    // SyncBody for a body without shapes, doing to it what that does to a Box2D body.
    void SyncFreeBody(Rigidbody2D& rb, bool wanted) {
        using Type = Rigidbody2D::BodyType;
        Rigidbody2D::FreeBody& f = rb.free_;
        f.enabled = wanted;
        if (f.type != rb.bodyType) {
            f.SetType(rb.bodyType);
            rb.appliedMass_ = -1.0f;
        }
        if (f.fixedRotation != rb.freezeRotation) {
            f.SetFixedRotation(rb.freezeRotation);
            rb.appliedMass_ = -1.0f;
        }
        f.gravityScale = rb.gravityScale;
        f.linearDamping = rb.drag;
        f.angularDamping = rb.angularDrag;

        const GameObject& go = rb.gameObject();
        const GameObject::Pose pose = PoseOf(go);
        const Vec3 p = pose.position;
        const float euler = pose.eulerZ;
        const bool moved = p.x != rb.syncedWorldPosition_.x || p.y != rb.syncedWorldPosition_.y;
        const bool turned = euler != rb.syncedWorldEulerZ_;
        if (moved || turned) {
            if (moved) {
                f.x = p.x;
                f.y = p.y;
            }
            if (turned) f.angle = euler * kDegToRad;
            if (f.type == Type::Dynamic) f.SetAwake(true);
            RecordPose(rb, pose);
        }
    }

    void WriteBack(Rigidbody2D& rb) {
        if (!rb.IsAlive()) return;
        b2Vec2 p;
        float angle = 0.0f;
        if (rb.body_) {
            const b2Body& body = *rb.body_;
            if (!body.IsEnabled() || body.GetType() == b2_staticBody) return;
            p = body.GetPosition();
            angle = body.GetAngle();
        } else if (rb.free_.live) {
            const Rigidbody2D::FreeBody& f = rb.free_;
            if (!f.enabled || f.type == Rigidbody2D::BodyType::Static) return;
            p.Set(f.x, f.y);
            angle = f.angle;
        } else {
            return;
        }
        const bool moved = p.x != rb.syncedBodyX_ || p.y != rb.syncedBodyY_;
        const bool turned = angle != rb.syncedBodyAngle_;
        if (!moved && !turned) return;
        GameObject& go = rb.gameObject();
        // The parent's pose serves every step here: one walk up instead of four.
        const GameObject* parent = go.parent();
        const GameObject::Pose up = parent ? ParentPoseOf(*parent) : GameObject::Pose{};
        if (moved) go.SetWorldPosition({p.x, p.y, go.PoseUnder(up).position.z}, up);
        if (turned) go.transform.localEulerZ = angle * kRadToDeg - (parent ? up.eulerZ : 0.0f);
        RecordPose(rb, go.PoseUnder(up));
        // Poses kept for parents below this object are out of date now.
        if (!go.children().empty()) parentPoses.clear();
    }

    // ---- shapes ---------------------------------------------------------------------

    static Collider2D::Built Describe(const Collider2D& c, const Rigidbody2D* host) {
        const GameObject& go = c.gameObject();
        // Where the collider's object sits in its body, from the local transforms only,
        // so a body moving through the world never looks like a changed shape.
        Vec2 at;
        float angle = 0.0f;
        if (host && &host->gameObject() != &go) {
            std::vector<const GameObject*> chain;
            for (const GameObject* g = &go; g && g != &host->gameObject(); g = g->parent()) {
                chain.push_back(g);
            }
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
                const GameObject& node = **it;
                const Vec3 l = node.transform.localPosition;
                const Vec3 s = node.parent()->transform.localScale;
                at = at + Rotate({l.x * s.x, l.y * s.y}, angle);
                angle += node.transform.localEulerZ;
            }
        }
        const Vec2 scale = WorldScale(go);
        const Vec2 centre = at + Rotate({c.offset.x * scale.x, c.offset.y * scale.y}, angle);
        const Collider2D::Shape shape = c.LocalShape();
        Collider2D::Built b;
        b.circle = shape.circle;
        b.trigger = c.isTrigger;
        b.cx = centre.x;
        b.cy = centre.y;
        b.angle = angle * kDegToRad;
        if (shape.circle) {
            const float s = std::max(std::fabs(scale.x), std::fabs(scale.y));
            b.radius = std::max(std::fabs(shape.radius) * s, kMinExtent);
        } else {
            b.hx = std::max(std::fabs(shape.size.x * scale.x) * 0.5f, kMinExtent);
            b.hy = std::max(std::fabs(shape.size.y * scale.y) * 0.5f, kMinExtent);
        }
        return b;
    }

    static b2Fixture* MakeFixture(b2Body& body, Collider2D& c, const Collider2D::Built& b) {
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        if (b.circle) {
            circle.m_p.Set(b.cx, b.cy);
            circle.m_radius = b.radius;
            def.shape = &circle;
        } else {
            box.SetAsBox(b.hx, b.hy, b2Vec2(b.cx, b.cy), b.angle);
            def.shape = &box;
        }
        def.isSensor = b.trigger;
        def.density = b.trigger ? 0.0f : 1.0f;  // triggers carry no mass
        def.friction = kFriction;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        return body.CreateFixture(&def);
    }

    static void RecordPose(Collider2D& c) {
        const GameObject::Pose pose = c.gameObject().WorldPose();
        c.syncedWorldPosition_ = pose.position;
        c.syncedWorldEulerZ_ = pose.eulerZ;
    }

    void CreateOwnBody(Collider2D& c) {
        const GameObject& go = c.gameObject();
        const Vec3 p = go.WorldPosition();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = go.WorldEulerZ() * kDegToRad;
        c.ownBody_ = world.CreateBody(&def);
        changed = true;
        RecordPose(c);
    }

    void DestroyShape(Collider2D& c) {
        if (c.ownBody_) {
            world.DestroyBody(c.ownBody_);  // takes the fixture with it
            changed = true;
        } else if (c.fixture_ && c.host_ && c.host_->body_) {
            c.host_->body_->DestroyFixture(c.fixture_);
            changed = true;
            c.host_->appliedMass_ = -1.0f;
        }
        c.ownBody_ = nullptr;
        c.fixture_ = nullptr;
        c.host_ = nullptr;
    }

    // A hidden collider: off the host body, or its own body switched off.
    void HideShape(Collider2D& c) {
        if (c.ownBody_) {
            if (c.ownBody_->IsEnabled()) {
                c.ownBody_->SetEnabled(false);
                changed = true;
            }
        } else if (c.fixture_ && c.host_ && c.host_->body_) {
            c.host_->body_->DestroyFixture(c.fixture_);
            changed = true;
            c.host_->appliedMass_ = -1.0f;
            c.fixture_ = nullptr;
        }
    }

    void SyncCollider(Collider2D& c) {
        if (!c.IsAlive()) {
            DestroyShape(c);
            return;
        }
        if (!c.isActiveAndEnabled()) {
            HideShape(c);
            return;
        }
        Rigidbody2D* host = FindHost(c);
        Register(c);
        if (host && !host->body_) {
            // Either way this collider is attached too.
            if (host->free_.live) {
                MoveIntoBox2D(*host);
            } else {
                CreateBody(*host);
            }
        }
        if (host != c.host_ || (!host && !c.ownBody_)) {
            DestroyShape(c);
            c.host_ = host;
            if (!host) CreateOwnBody(c);
        }
        b2Body* body = host ? host->body_ : c.ownBody_;
        if (!host) {
            if (!body->IsEnabled()) {
                body->SetEnabled(true);
                changed = true;
            }
            const GameObject& go = c.gameObject();
            const GameObject::Pose pose = PoseOf(go);
            const Vec3 p = pose.position;
            const float euler = pose.eulerZ;
            if (p.x != c.syncedWorldPosition_.x || p.y != c.syncedWorldPosition_.y ||
                euler != c.syncedWorldEulerZ_) {
                body->SetTransform({p.x, p.y}, euler * kDegToRad);
                changed = true;
                RecordPose(c);
            }
        }
        const Collider2D::Built want = Describe(c, host);
        if (c.fixture_ && want == c.built_) return;
        if (c.fixture_) {
            body->DestroyFixture(c.fixture_);
            changed = true;
        }
        c.fixture_ = MakeFixture(*body, c, want);
        changed = true;
        c.built_ = want;
        if (host) host->appliedMass_ = -1.0f;
    }

    // Brings the world in line with the scene: dead components lose their bodies, new
    // ones get theirs, moved objects are teleported, changed settings are applied.
    void Sync() {
        parentPoses.clear();
        for (std::size_t i = 0; i < bodies.size(); ++i) SyncBody(*bodies[i]);
        for (std::size_t i = 0; i < colliders.size(); ++i) SyncCollider(*colliders[i]);
        for (Rigidbody2D* rb : bodies) {
            if (!rb->IsAlive()) continue;
            if (rb->body_ && !rb->body_->GetFixtureList()) MoveOutOfBox2D(*rb);
            if ((rb->body_ || rb->free_.live) && rb->appliedMass_ != rb->mass) UpdateMass(*rb);
        }
    }

    // One step of h seconds of the bodies outside Box2D.
    void StepFreeBodies(float h, Vec2 g) {
        for (Rigidbody2D* rb : bodies) {
            Rigidbody2D::FreeBody& f = rb->free_;
            if (f.live && f.enabled && f.awake && f.type != Rigidbody2D::BodyType::Static) {
                f.Step(h, g);
            }
        }
    }

    void ClearForces() {
        world.ClearForces();
        for (Rigidbody2D* rb : bodies) {
            rb->free_.force = {};
            rb->free_.torque = 0.0f;
            rb->box2dForce_ = {};
            rb->box2dTorque_ = 0.0f;
        }
    }

    // No Box2D body can move: each one is asleep, switched off or fixed.
    bool AllAsleep() const {
        for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody) return false;
        }
        return true;
    }

    std::size_t FreeBodyCount() const {
        std::size_t n = 0;
        for (const Rigidbody2D* rb : bodies) n += rb->free_.live ? 1 : 0;
        return n;
    }
};

// ---- Physics2D ------------------------------------------------------------------------

Physics2D::Physics2D() : impl_(std::make_unique<Impl>(*this)) {}

Physics2D::~Physics2D() {
    // Components still around (the engine normally destroys them first) forget the
    // world, so their own destructors leave it alone.
    for (Rigidbody2D* rb : impl_->bodies) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
        rb->free_.live = false;
    }
    for (Collider2D* c : impl_->colliders) {
        c->physics_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->host_ = nullptr;
    }
}

void Physics2D::Step(float dt) {
    Impl& im = *impl_;
    im.Sync();
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        // Stopped time: a force lasts a step of no length, so it gives nothing.
        im.ClearForces();
        return;
    }
    im.world.SetGravity({gravity.x, gravity.y});
    const int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubStep)), 1, kMaxSubSteps);
    const float h = dt / static_cast<float>(steps);
    // A world of sleeping and fixed bodies that nobody touched stays exactly as it is
    // through a step, so the step is skipped (Box2D's step reads the clock several
    // times even then). A new step length is stepped, as the solver remembers the last.
    const bool box2dIdle = !im.changed && h == im.lastStep && im.AllAsleep();
    for (int i = 0; i < steps; ++i) {
        if (!box2dIdle) im.world.Step(h, kVelocityIterations, kPositionIterations);
        im.StepFreeBodies(h, gravity);
    }
    im.changed = false;
    im.lastStep = h;
    im.ClearForces();
    for (Rigidbody2D* rb : im.bodies) im.WriteBack(*rb);

    // Handlers run only now, outside the solver, so they may create, move, hide and
    // destroy freely; whatever they destroy hears nothing more of this batch.
    std::vector<Impl::Began> batch;
    batch.swap(im.began);
    for (const Impl::Began& b : batch) {
        Impl::Deliver(b.a, b.b, b.point);
        Impl::Deliver(b.b, b.a, b.point);
    }
}

std::vector<GameObject*> Physics2D::OverlapPointAll(Vec2 worldPoint) const {
    Impl& im = *impl_;
    im.Sync();
    struct Query final : b2QueryCallback {
        b2Vec2 p;
        std::vector<Collider2D*> hits;
        bool ReportFixture(b2Fixture* fixture) override {
            if (fixture->TestPoint(p)) {
                if (Collider2D* c = ColliderOf(fixture)) hits.push_back(c);
            }
            return true;
        }
    } query;
    query.p.Set(worldPoint.x, worldPoint.y);
    b2AABB box;
    box.lowerBound = query.p - b2Vec2(b2_epsilon, b2_epsilon);
    box.upperBound = query.p + b2Vec2(b2_epsilon, b2_epsilon);
    im.world.QueryAABB(&query, box);
    std::sort(query.hits.begin(), query.hits.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial_ > b->serial_; });
    std::vector<GameObject*> out;
    for (Collider2D* c : query.hits) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        GameObject* go = &c->gameObject();
        if (std::find(out.begin(), out.end(), go) == out.end()) out.push_back(go);
    }
    return out;
}

GameObject* Physics2D::OverlapPoint(Vec2 worldPoint) const {
    const std::vector<GameObject*> all = OverlapPointAll(worldPoint);
    return all.empty() ? nullptr : all.front();
}

std::size_t Physics2D::BodyCount() const {
    impl_->Sync();
    return static_cast<std::size_t>(impl_->world.GetBodyCount()) + impl_->FreeBodyCount();
}

void Physics2D::Register(Rigidbody2D& body) { impl_->Register(body); }

void Physics2D::Unregister(Rigidbody2D& body) {
    impl_->DestroyBody(body);
    std::erase(impl_->bodies, &body);
    body.physics_ = nullptr;
}

void Physics2D::Register(Collider2D& collider) { impl_->Register(collider); }

void Physics2D::Unregister(Collider2D& collider) {
    impl_->DestroyShape(collider);
    std::erase(impl_->colliders, &collider);
    collider.physics_ = nullptr;
}

void Physics2D::Activate(Rigidbody2D& body) {
    impl_->Register(body);
    if (body.free_.live) {
        body.free_.enabled = true;
    } else if (!body.body_) {
        impl_->CreateBody(body);
    } else if (!body.body_->IsEnabled()) {
        body.body_->SetEnabled(true);
        impl_->changed = true;
    }
}

void Physics2D::Deactivate(Rigidbody2D& body) {
    body.free_.enabled = false;
    if (body.body_ && body.body_->IsEnabled()) {
        body.body_->SetEnabled(false);
        impl_->changed = true;
    }
}

void Physics2D::Activate(Collider2D& collider) { impl_->SyncCollider(collider); }

void Physics2D::Deactivate(Collider2D& collider) { impl_->HideShape(collider); }

void Physics2D::DestroyBody(Rigidbody2D& body) { impl_->DestroyBody(body); }

void Physics2D::DestroyShape(Collider2D& collider) { impl_->DestroyShape(collider); }

}  // namespace eng
