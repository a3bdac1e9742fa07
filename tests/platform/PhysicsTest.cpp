/*
 * Runs the engine's 2D physics through whole frames and checks what game code can see: transforms,
 * velocities, contact reports, point queries and the number of bodies. A typical test builds
 * objects on the fixture's `engine`, sets forces or settings, runs frames of 1/60 s and compares
 * the result with numbers worked out by hand. Contacts leave the engine through `Recorder`, which
 * writes into a vector owned by the test. The free-body test instead flies the same body twice,
 * with and without a tiny trigger, and compares the runs frame by frame. The last tests cover the
 * canvas mapping and Box2D used directly.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/EngineFixture.h"
#include "platform/Rigidbody2D.h"
#include "platform/View.h"

using eng::BoxCollider2D;
using eng::CircleCollider2D;
using eng::ForceMode2D;
using eng::GameObject;
using eng::Rigidbody2D;
using eng::Vec2;
using eng::Vec3;

namespace {

// One engine frame in seconds, as a float because velocities and positions are floats. At time
// scale 1 the tests count one physics step per frame, so 60 frames make one second.
constexpr float kStep = static_cast<float>(eng::Engine::kFrameSeconds);
// Downward pull at gravityScale 1, as a positive number; the expectations put in the minus sign
// themselves.
constexpr float kG = 9.81f;

// A contact copied out of the callback, so that the test can look at it after the frame.
struct Hit {
    // Null when the object was already destroyed by the time this contact was delivered. It does
    // not keep the object alive, so the tests compare it with an address or null and do not follow
    // it.
    GameObject* other;
    // A copy of its own, which is why the tag can still be checked once the object itself is gone.
    std::string otherTag;
    Vec2 point;
    // Velocity of the other object as seen from the recording one: positive y for a piece that
    // falls onto a box, negative y for the box.
    Vec2 relativeVelocity;
};

// Writes down every contact its object hears of; optionally destroys something then.
class Recorder : public eng::Component {
    ENG_COMPONENT(Recorder)
public:
    // The two self cases differ in timing: `DestroySelfNow` takes the object away in the middle of
    // delivery, `DestroySelfLater` leaves it there until the frame ends, so that its other
    // components still hear of the contact.
    enum class OnHit { Nothing, DestroySelfNow, DestroySelfLater, DestroyOtherNow };
    // Not owned; the vector has to outlive every frame in which this object can collide. Null
    // means the component acts on contacts without recording them.
    std::vector<Hit>* hits = nullptr;
    OnHit onHit = OnHit::Nothing;

    // Records first and destroys second. After `DestroyImmediate` on its own object this component
    // may no longer exist, so nothing below the switch may touch a member.
    void OnCollisionEnter2D(const eng::Collision2D& c) override {
        if (hits) hits->push_back({c.gameObject.get(), c.otherTag, c.point, c.relativeVelocity});
        switch (onHit) {
            case OnHit::Nothing: break;
            case OnHit::DestroySelfNow: engine().DestroyImmediate(gameObject()); break;
            case OnHit::DestroySelfLater: engine().Destroy(gameObject()); break;
            case OnHit::DestroyOtherNow:
                // The reference is empty if an earlier handler in the same batch destroyed the
                // other object, so it is tested before use. That is the path the second of two
                // pieces takes when both hit one box.
                if (GameObject* other = c.gameObject.get()) engine().DestroyImmediate(*other);
                break;
        }
    }
};

// Moves its object a fixed distance every frame, as game code steering a body does.
class Mover : public eng::Component {
    ENG_COMPONENT(Mover)
public:
    float dx = 0.1f;
    // Adds to the transform, not to the velocity, and does not scale by time: with dx = 0.1, ten
    // updates move the object by 1.0 whatever the frame length.
    void Update() override { gameObject().transform.localPosition.x += dx; }
};

// Holds helpers that build the usual objects on the fixture's `engine`. Some tests replace that
// engine halfway, so references taken from the old one must not be used afterwards.
class PhysicsTest : public EngineTest {
protected:
    // Makes an object with a body and a box. The place is set before the components are added, and
    // the body comes before the collider, so the box has a body to join from the start. Sizes are
    // full widths: the default 0.5 reaches 0.25 from the centre, hence the resting height of 0.75
    // on a floor whose top is at 0.5.
    GameObject& Body(const std::string& name, Vec3 at, Vec2 size = {0.5f, 0.5f},
                     GameObject* parent = nullptr) {
        GameObject& go = engine->CreateObject(name, parent);
        go.transform.localPosition = at;
        go.AddComponent<Rigidbody2D>();
        go.AddComponent<BoxCollider2D>().size = size;
        return go;
    }
    // A collider without a body: a static shape of its own.
    GameObject& Wall(const std::string& name, Vec3 at, Vec2 size, std::string tag = "Untagged") {
        GameObject& go = engine->CreateObject(name);
        go.SetTag(std::move(tag));
        go.transform.localPosition = at;
        go.AddComponent<BoxCollider2D>().size = size;
        return go;
    }
    // Dereferences without a check, so the object must have a Rigidbody2D.
    static Rigidbody2D& Rb(GameObject& go) { return *go.GetComponent<Rigidbody2D>(); }
    // Asks the engine anew on each call and therefore follows a test that has swapped in a fresh
    // engine.
    eng::Physics2D& physics() { return engine->physics(); }
};

}  // namespace

TEST_F(PhysicsTest, BodyFallsUnderGravityAndItsTransformFollows) {
    // Under a moved and turned parent, so the write-back has to go through the parent.
    GameObject& parent = engine->CreateObject("Parent");
    parent.transform.localPosition = {2.0f, 1.0f, 0.0f};
    parent.transform.localEulerZ = 90.0f;
    // The parent's quarter turn sends local +x to world +y, so local (4, 0) lands at world (2, 1 +
    // 4) = (2, 5) and the spinner's (-4, 0) at (2, -3). Gravity has to work along world y, which
    // is the parent's local x.
    GameObject& piece = Body("Piece", {4.0f, 0.0f, 3.0f}, {0.5f, 0.5f}, &parent);
    GameObject& spinner = Body("Spinner", {-4.0f, 0.0f, 0.0f}, {0.5f, 0.5f}, &parent);
    Rb(spinner).gravityScale = 0.0f;
    // Without this the spin would decay, and one second at 90 degrees a second would end short of
    // 90.
    Rb(spinner).angularDrag = 0.0f;
    Rb(spinner).SetAngularVelocity(90.0f);
    const Vec3 start = piece.WorldPosition();
    ASSERT_NEAR(start.x, 2.0f, 1e-5f);
    ASSERT_NEAR(start.y, 5.0f, 1e-5f);

    engine->RunFrames(60);

    // Semi-implicit Euler: after n steps of h the drop is g h^2 n (n + 1) / 2.
    const float drop = kG * kStep * kStep * 60.0f * 61.0f / 2.0f;
    // The drop is 9.81 / 3600 * 1830 = 4.987, so the piece ends near y = 0.013. The exact integral
    // g t^2 / 2 would give 4.905, far outside the tolerance, so this also pins down the
    // integration order.
    const Vec3 now = piece.WorldPosition();
    EXPECT_NEAR(now.x, 2.0f, 1e-4f);
    EXPECT_NEAR(now.y, 5.0f - drop, 1e-3f);
    EXPECT_FLOAT_EQ(now.z, 3.0f) << "depth is the game's, physics leaves it";
    EXPECT_NEAR(Rb(piece).velocity().y, -kG, 1e-3f);
    // The piece's own local angle stays 0; the 90 degrees come from its parent.
    EXPECT_NEAR(piece.WorldEulerZ(), 90.0f, 1e-3f) << "a straight fall does not turn it";
    // A quarter turn a second, counter-clockwise, written back relative to the parent.
    EXPECT_NEAR(spinner.transform.localEulerZ, 90.0f, 1e-2f);
    EXPECT_NEAR(spinner.WorldPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(spinner.WorldPosition().y, -3.0f, 1e-4f);
}

TEST_F(PhysicsTest, ImpulseActsAtOnceAndForceOnlyOverTheNextStep) {
    GameObject& go = Body("Box", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f});
    Rigidbody2D& rb = Rb(go);
    rb.mass = 2.0f;
    rb.gravityScale = 0.0f;
    rb.angularDrag = 0.0f;
    engine->Frame();  // settings reach the body before a step

    // An impulse of 4 on a mass of 2 changes the velocity by 2 within the call, while the forces
    // below change nothing until a frame runs.
    rb.AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(rb.velocity().x, 2.0f) << "impulse / mass, before any step";

    rb.AddForce({6.0f, -3.0f});
    rb.AddForce({6.0f, -3.0f});  // forces add up until the step
    EXPECT_FLOAT_EQ(rb.velocity().x, 2.0f);
    engine->Frame();
    // Two forces of 6 make 12; divided by mass 2 and held for 1/60 s they add 0.1, giving 2.1. In
    // y, -6 / 2 / 60 = -0.05.
    EXPECT_NEAR(rb.velocity().x, 2.0f + 12.0f / 2.0f * kStep, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, -6.0f / 2.0f * kStep, 1e-5f);
    const Vec2 after = rb.velocity();
    engine->Frame();
    EXPECT_FLOAT_EQ(rb.velocity().x, after.x) << "a force lasts one step only";

    // A unit box of mass 2 has inertia 2 (1 + 1) / 12 = 1/3: an angular impulse of 1
    // turns it at 3 rad/s.
    rb.AddTorque(1.0f, ForceMode2D::Impulse);
    // The velocity is reported in degrees: 1 / (1/3) = 3 rad/s is about 171.9 degrees a second.
    EXPECT_NEAR(rb.angularVelocity(), 3.0f * 180.0f / 3.14159265f, 1e-2f);
}

TEST_F(PhysicsTest, PushesQueuedBeforeTheBodyExistsArriveWhenItIsMade) {
    GameObject& go = engine->CreateObject("Late");
    // Hidden before any component is added, so that the body cannot be made until
    // `SetActive(true)` below.
    go.SetActive(false);
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    go.AddComponent<BoxCollider2D>();
    rb.mass = 4.0f;
    rb.gravityScale = 0.0f;
    // The impulse and the force must be kept apart while they wait: the impulse shows in the
    // velocity as soon as the body is made (8 / 4 = 2), the force only after the next step (8 / 4
    // / 60 = 0.033).
    rb.AddForce({8.0f, 0.0f}, ForceMode2D::Impulse);
    rb.AddForce({0.0f, 8.0f});
    EXPECT_EQ(physics().BodyCount(), 0u) << "no body before the object is shown";

    go.SetActive(true);
    EXPECT_EQ(physics().BodyCount(), 1u);
    EXPECT_FLOAT_EQ(rb.velocity().x, 2.0f);
    EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);
    engine->Frame();
    EXPECT_NEAR(rb.velocity().y, 8.0f / 4.0f * kStep, 1e-5f);
}

TEST_F(PhysicsTest, StoppedTimeFreezesBodiesAndReportsNoContacts) {
    std::vector<Hit> hits;
    // The recorder sits on the floor, which spans x from -2 to 2. The faller at x = 3 misses it,
    // so a single hit can only come from the piece.
    Wall("Floor", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f}).AddComponent<Recorder>().hits = &hits;
    // Already overlapping the floor: the first real step reports it.
    GameObject& piece = Body("Piece", {0.0f, 0.6f, 0.0f});
    GameObject& faller = Body("Faller", {3.0f, 5.0f, 0.0f});
    Rb(faller).SetVelocity({1.0f, 0.0f});

    engine->SetTimeScale(0.0f);
    engine->RunFrames(30);
    // It points up, against gravity, so that a force wrongly kept until time runs again would show
    // as an upward velocity in the check below.
    Rb(faller).AddForce({0.0f, 1000.0f});  // given while stopped: a step of no length
    engine->Frame();
    EXPECT_EQ(faller.transform.localPosition, (Vec3{3.0f, 5.0f, 0.0f}));
    EXPECT_EQ(piece.transform.localPosition, (Vec3{0.0f, 0.6f, 0.0f}));
    EXPECT_TRUE(hits.empty());
    EXPECT_FLOAT_EQ(Rb(faller).velocity().x, 1.0f) << "velocity waits for time to run";

    engine->SetTimeScale(1.0f);
    engine->Frame();
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_LT(Rb(faller).velocity().y, 0.0f) << "the force given while stopped is gone";
    EXPECT_GT(faller.transform.localPosition.x, 3.0f);
}

TEST_F(PhysicsTest, FallingPieceHitsTaggedBoxOnceAndBothSidesHearOfIt) {
    std::vector<Hit> pieceHits;
    std::vector<Hit> boxHits;
    GameObject& box = Wall("Box", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f}, "DestroyBox");
    box.AddComponent<Recorder>().hits = &boxHits;
    GameObject& piece = Body("Piece", {0.0f, 3.0f, 0.0f});
    piece.SetTag("Piece");
    piece.AddComponent<Recorder>().hits = &pieceHits;

    // The fall from 3.0 to 0.75 takes about 0.7 s, some 41 frames. The remaining frames leave the
    // piece lying on the box, which is what gives a repeated report the chance to appear.
    engine->RunFrames(120);

    ASSERT_EQ(pieceHits.size(), 1u) << "a resting contact begins once";
    EXPECT_EQ(pieceHits[0].other, &box);
    EXPECT_EQ(pieceHits[0].otherTag, "DestroyBox");
    EXPECT_NEAR(pieceHits[0].point.y, 0.5f, 0.05f) << "on the top face of the box";
    // Falling 2.25 units gives about sqrt(2 * 9.81 * 2.25) = 6.6 units a second, so 5 leaves room
    // for the step in which the contact is found.
    EXPECT_GT(pieceHits[0].relativeVelocity.y, 5.0f) << "the box comes up at the falling piece";
    ASSERT_EQ(boxHits.size(), 1u);
    EXPECT_EQ(boxHits[0].other, &piece);
    EXPECT_EQ(boxHits[0].otherTag, "Piece");
    EXPECT_FLOAT_EQ(boxHits[0].relativeVelocity.y, -pieceHits[0].relativeVelocity.y);
    EXPECT_NEAR(piece.transform.localPosition.y, 0.75f, 0.02f) << "resting on the box";
}

TEST_F(PhysicsTest, TriggerReportsButLetsTheBodyThrough) {
    std::vector<Hit> hits;
    GameObject& zone = Wall("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f}, "Zone");
    // Changed after the collider was added but before any frame, so the first step already sees a
    // trigger.
    zone.GetComponent<BoxCollider2D>()->isTrigger = true;
    GameObject& piece = Body("Piece", {0.0f, 2.0f, 0.0f});
    piece.AddComponent<Recorder>().hits = &hits;

    engine->RunFrames(60);

    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].otherTag, "Zone");
    // In 60 frames the piece would fall 4.99 units, from 2 to about -2.99. Had the zone stopped
    // it, it would rest at 0.75, so -1 separates the two outcomes clearly.
    EXPECT_LT(piece.transform.localPosition.y, -1.0f);
}

TEST_F(PhysicsTest, HandlerDestroyingItsOwnObjectIsSafe) {
    struct Case {
        const char* name;
        Recorder::OnHit onHit;
        // 0 when the object goes at once, since the second recorder goes with it before its turn;
        // 1 when destruction waits for the frame's end.
        int laterHits;  // what a second recorder on the same object hears
    };
    const Case cases[] = {
        {"at once", Recorder::OnHit::DestroySelfNow, 0},
        {"at frame end", Recorder::OnHit::DestroySelfLater, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset first, then create: assigning directly would construct the new engine while the
        // old one was still alive. Each case thus starts from an empty world.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        std::vector<Hit> boxHits;
        std::vector<Hit> laterHits;
        std::vector<Hit> twinHits;
        Wall("Box", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f}, "DestroyBox").AddComponent<Recorder>().hits =
            &boxHits;
        // Two pieces land in the same step, so one batch holds both contacts.
        GameObject& piece = Body("Piece", {-1.0f, 1.0f, 0.0f});
        // Added before the second recorder, because the expected `laterHits` rest on this one
        // being called first.
        piece.AddComponent<Recorder>().onHit = c.onHit;
        piece.AddComponent<Recorder>().hits = &laterHits;
        // Shows whether the object still exists without touching it; after the landing frame
        // `piece` itself must not be used.
        eng::Ref<GameObject> pieceRef(piece);
        Body("Twin", {1.0f, 1.0f, 0.0f}).AddComponent<Recorder>().hits = &twinHits;
        // Box, piece and twin: three bodies, of which two must be left.
        const std::size_t bodies = physics().BodyCount();

        // Stops on the very frame in which the twin lands, so the checks see the state straight
        // after that batch. The pieces have 0.25 units to fall, about 14 frames, and 60 is a bound
        // for the case where no contact comes.
        for (int i = 0; i < 60 && twinHits.empty(); ++i) engine->Frame();

        ASSERT_EQ(twinHits.size(), 1u) << "the rest of the batch is still delivered";
        // The box hears of both pieces, including the one that destroyed itself in the same batch.
        EXPECT_EQ(boxHits.size(), 2u);
        EXPECT_EQ(static_cast<int>(laterHits.size()), c.laterHits);
        EXPECT_FALSE(pieceRef);
        EXPECT_EQ(physics().BodyCount(), bodies - 1) << "the destroyed object's body is gone";
        engine->RunFrames(30);  // the world steps on without it
        EXPECT_EQ(twinHits.size(), 1u);
    }
    // The recorders of the last engine still point at vectors that ended with the loop body. With
    // the engine gone, no frame can write through them.
    engine.reset();
}

TEST_F(PhysicsTest, ObjectDestroyedEarlierInTheBatchIsReportedByTagOnly) {
    // Both pieces destroy the box they land on, in the same step: whichever hears
    // first destroys it, the other still learns what it hit but not the object.
    std::vector<Hit> boxHits;
    // Shared by both pieces, so its order is the order of delivery: entry 0 is the piece that
    // destroyed the box, entry 1 the one that came after.
    std::vector<Hit> hits;
    Wall("Box", {0.0f, 0.0f, 0.0f}, {4.0f, 1.0f}, "DestroyBox").AddComponent<Recorder>().hits =
        &boxHits;
    for (float x : {-1.0f, 1.0f}) {
        Recorder& r = Body("Piece", {x, 1.0f, 0.0f}).AddComponent<Recorder>();
        r.hits = &hits;
        r.onHit = Recorder::OnHit::DestroyOtherNow;
    }
    const std::size_t bodies = physics().BodyCount();
    for (int i = 0; i < 60 && hits.empty(); ++i) engine->Frame();

    ASSERT_EQ(hits.size(), 2u);
    // The pointer is compared with null and nothing more, as the box it names has already been
    // destroyed.
    EXPECT_NE(hits[0].other, nullptr);
    EXPECT_EQ(hits[1].other, nullptr);
    EXPECT_EQ(hits[0].otherTag, "DestroyBox");
    EXPECT_EQ(hits[1].otherTag, "DestroyBox");
    // Zero or one, depending on whether the box or the piece is told first about the first
    // contact; the test leaves that order open.
    EXPECT_LE(boxHits.size(), 1u) << "nothing reaches the box once it is destroyed";
    EXPECT_EQ(physics().BodyCount(), bodies - 1);
    engine->RunFrames(30);
}

TEST_F(PhysicsTest, TemplateCopiesGetTheirOwnBodiesWithTheSettings) {
    GameObject& tmpl = engine->CreateTemplate("Coin");
    Rigidbody2D& settings = tmpl.AddComponent<Rigidbody2D>();
    settings.gravityScale = 0.0f;
    settings.mass = 3.0f;
    tmpl.AddComponent<CircleCollider2D>().radius = 0.25f;
    EXPECT_EQ(physics().BodyCount(), 0u) << "a template is outside the world";

    // Both copies appear at the same place. The second is moved away before any frame runs, so the
    // two do not meet.
    GameObject& a = engine->Instantiate(tmpl);
    GameObject& b = engine->Instantiate(tmpl);
    b.transform.localPosition = {5.0f, 0.0f, 0.0f};
    EXPECT_EQ(physics().BodyCount(), 2u);

    // 3 / 3 = 1 unit a second, hence 0.5 units after 30 frames. A copy that had lost the
    // template's mass would show another speed here.
    Rb(a).AddForce({3.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_FLOAT_EQ(Rb(a).velocity().x, 1.0f) << "the copy has the template's mass";
    EXPECT_FLOAT_EQ(Rb(b).velocity().x, 0.0f);
    engine->RunFrames(30);
    EXPECT_NEAR(a.transform.localPosition.x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(a.transform.localPosition.y, 0.0f) << "no gravity, as the template says";
    EXPECT_EQ(b.transform.localPosition, (Vec3{5.0f, 0.0f, 0.0f}));

    // A copy of a live object with a body, moving: a body of its own, same velocity
    // not included.
    GameObject& c = engine->Instantiate(a);
    EXPECT_EQ(physics().BodyCount(), 3u);
    EXPECT_FLOAT_EQ(Rb(c).velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(Rb(a).velocity().x, 1.0f);
    c.transform.localPosition = {0.0f, -5.0f, 0.0f};

    // This destruction waits for the frame, so the count is read after `Frame()`: three bodies
    // become two.
    engine->Destroy(a);
    engine->Frame();
    EXPECT_EQ(physics().BodyCount(), 2u);
    Rb(b).SetVelocity({0.0f, 1.0f});
    Rb(c).SetVelocity({0.0f, -1.0f});
    engine->RunFrames(30);
    EXPECT_NEAR(b.transform.localPosition.y, 0.5f, 1e-4f);
    EXPECT_NEAR(c.transform.localPosition.y, -5.5f, 1e-4f);
}

TEST_F(PhysicsTest, HiddenObjectsBodyStopsAndComesBackWithItsVelocity) {
    GameObject& piece = Body("Piece", {0.0f, 10.0f, 0.0f});
    Rb(piece).gravityScale = 0.0f;
    Rb(piece).SetVelocity({0.0f, -6.0f});
    std::vector<Hit> hits;
    // The floor's top is at 9.25 and the piece's bottom at 9.75. At 6 units a second the gap of
    // 0.5 closes in about five frames, so the 30 hidden frames would certainly have brought a hit
    // if the body were still moving.
    Wall("Floor", {0.0f, 9.0f, 0.0f}, {4.0f, 0.5f}).AddComponent<Recorder>().hits = &hits;

    piece.SetActive(false);
    engine->RunFrames(30);
    EXPECT_EQ(piece.transform.localPosition, (Vec3{0.0f, 10.0f, 0.0f}));
    EXPECT_EQ(physics().OverlapPoint({0.0f, 10.0f}), nullptr);
    EXPECT_EQ(physics().BodyCount(), 2u) << "hidden, not destroyed";
    EXPECT_TRUE(hits.empty());

    piece.SetActive(true);
    // The query finds the object directly after it is shown, before any step has run.
    EXPECT_EQ(physics().OverlapPoint({0.0f, 10.0f}), &piece);
    EXPECT_FLOAT_EQ(Rb(piece).velocity().y, -6.0f);
    engine->RunFrames(30);
    EXPECT_EQ(hits.size(), 1u) << "it moves and collides again";
}

TEST_F(PhysicsTest, OverlapPointFindsTheTopmostColliderAndNothingOutside) {
    GameObject& town = Wall("Town", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f});
    GameObject& sidekick = engine->CreateObject("Sidekick");
    sidekick.transform.localPosition = {0.8f, 0.0f, 0.0f};
    sidekick.AddComponent<CircleCollider2D>().radius = 0.5f;
    // Scaled three times: a unit box reaches 1.5 from its centre.
    GameObject& big = Wall("Big", {5.0f, 0.0f, 0.0f}, {1.0f, 1.0f});
    // Scale and angle are changed after the colliders exist and no frame runs before the queries,
    // so every answer below depends on the query using the current transforms.
    big.transform.localScale = {3.0f, 3.0f, 1.0f};
    // Turned 45 degrees: a 2x2 box's corner is at sqrt(2) along the axes.
    GameObject& turned = Wall("Turned", {0.0f, 5.0f, 0.0f}, {2.0f, 2.0f});
    turned.transform.localEulerZ = 45.0f;
    GameObject& hidden = Wall("Hidden", {0.0f, -5.0f, 0.0f}, {2.0f, 2.0f});
    hidden.SetActive(false);
    GameObject& off = Wall("Off", {5.0f, -5.0f, 0.0f}, {2.0f, 2.0f});
    off.GetComponent<BoxCollider2D>()->SetEnabled(false);

    // A point in world units and the object that should be on top there, or null for none.
    struct Case {
        Vec2 point;
        GameObject* expected;
    };
    // Big reaches from 3.5 to 6.5 in x, so 6.4 is inside and 6.6 outside. Turned has its upper
    // corner at 5 + 1.414, so 6.35 is inside. For (0.9, 5.9) the offsets from its centre add up to
    // 1.8, more than 1.414, so the point is outside the diamond. The last two rows aim at the
    // centres of the hidden object and of the disabled collider.
    const Case cases[] = {
        {{0.8f, 0.0f}, &sidekick},  // both: the later one is on top
        {{-0.8f, 0.0f}, &town},     // only the town
        {{0.8f, 0.9f}, &town},      // inside the town's box, outside the circle
        {{1.2f, 0.0f}, &sidekick},  // the circle sticks out of the box
        {{3.0f, 3.0f}, nullptr},
        {{6.4f, 1.4f}, &big},
        {{6.6f, 0.0f}, nullptr},
        {{0.0f, 5.0f + 1.35f}, &turned},
        {{0.9f, 5.9f}, nullptr},  // inside the unturned box,
                                  // outside the turned one
        {{0.0f, -5.0f}, nullptr},
        {{5.0f, -5.0f}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        EXPECT_EQ(physics().OverlapPoint(c.point), c.expected);
    }
    // The list runs from the top down, so its first entry agrees with what `OverlapPoint` returns
    // for the same point.
    EXPECT_EQ(physics().OverlapPointAll({0.8f, 0.0f}),
              (std::vector<GameObject*>{&sidekick, &town}));
    EXPECT_TRUE(physics().OverlapPointAll({3.0f, 3.0f}).empty());

    // A moved object is found where it is now, without waiting for a step.
    town.transform.localPosition = {-10.0f, 0.0f, 0.0f};
    EXPECT_EQ(physics().OverlapPoint({-0.8f, 0.0f}), nullptr);
    EXPECT_EQ(physics().OverlapPoint({-10.8f, 0.0f}), &town);
}

TEST_F(PhysicsTest, GameMovesTeleportTheBodyAndKeepItsVelocity) {
    GameObject& coin = Body("Coin", {0.0f, 0.0f, 0.0f});
    Rigidbody2D& rb = Rb(coin);
    engine->RunFrames(10);
    // After ten steps about -9.81 * 10 / 60 = -1.635, enough to tell a kept velocity from one the
    // jump reset.
    const float vy = rb.velocity().y;
    ASSERT_LT(vy, -1.0f);

    coin.transform.localPosition = {3.0f, 10.0f, 0.0f};
    engine->Frame();
    EXPECT_FLOAT_EQ(coin.transform.localPosition.x, 3.0f);
    // The jump is taken in before the step, and one step of falling follows: (-1.635 - 0.1635) /
    // 60 = -0.03, so y ends near 9.97 and not at exactly 10.
    EXPECT_NEAR(coin.transform.localPosition.y, 10.0f + (vy - kG * kStep) * kStep, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, vy - kG * kStep, 1e-4f) << "the jump kept its fall";

    // Game code steering the body every frame: its moves and the body's motion add up.
    GameObject& steered = Body("Steered", {0.0f, -20.0f, 0.0f});
    Rb(steered).gravityScale = 0.0f;
    Rb(steered).SetVelocity({6.0f, 0.0f});  // 0.1 per frame
    steered.AddComponent<Mover>().dx = 0.1f;
    engine->Frame();  // Mover's first update
    // Read after one frame so that the difference covers ten full frames, each with 0.1 from Mover
    // and 0.1 from the body's velocity, 2.0 in all. If either overwrote the other, the result
    // would be 1.0.
    const float x0 = steered.transform.localPosition.x;
    engine->RunFrames(10);
    EXPECT_NEAR(steered.transform.localPosition.x - x0, 10 * 0.2f, 1e-4f);

    // A body asleep on the floor, lifted by game code, falls again.
    Wall("Floor", {20.0f, 0.0f, 0.0f}, {4.0f, 1.0f});
    GameObject& rested = Body("Rested", {20.0f, 0.75f, 0.0f});
    // It starts exactly at its resting height, so two seconds are ample for it to come to rest.
    // Box2D puts a body to sleep after half a second of stillness.
    engine->RunFrames(120);
    rested.transform.localPosition = {20.0f, 3.0f, 0.0f};
    engine->RunFrames(5);
    EXPECT_LT(rested.transform.localPosition.y, 3.0f);
    EXPECT_LT(Rb(rested).velocity().y, 0.0f);

    // A turn by game code reaches the body too.
    coin.transform.localEulerZ = 30.0f;
    // Gravity and velocity are taken away so that the coin stays put and the query point can be
    // worked out from its position.
    rb.gravityScale = 0.0f;
    rb.SetVelocity({});
    engine->Frame();
    EXPECT_NEAR(coin.transform.localEulerZ, 30.0f, 1e-4f);
    // Towards the turned box's corner (at 75 degrees): outside the box as it was.
    const float y = coin.transform.localPosition.y;
    // The offset is 0.33 long at 75 degrees, where the turned box's corner now lies 0.354 from the
    // centre. In the unturned box the point would be out, since 0.3188 is more than the half
    // height of 0.25.
    EXPECT_EQ(physics().OverlapPoint({3.0f + 0.0854f, y + 0.3188f}), &coin);
}

// A world whose bodies all sleep is not stepped: it stays exactly as it was, and what
// comes into it later still meets the sleepers.
TEST_F(PhysicsTest, AWorldAsleepStaysStillAndWakesForANewcomer) {
    std::vector<Hit> sleeperHits;
    Wall("Floor", {0.0f, 0.0f, 0.0f}, {8.0f, 1.0f});
    GameObject& sleeper = Body("Sleeper", {0.0f, 0.75f, 0.0f});
    sleeper.AddComponent<Recorder>().hits = &sleeperHits;
    engine->RunFrames(180);  // landed and asleep
    const Vec3 rest = sleeper.transform.localPosition;
    const float turn = sleeper.transform.localEulerZ;
    // Drops the landing on the floor, so that a contact reported while the world sleeps would
    // stand out.
    sleeperHits.clear();
    engine->RunFrames(120);
    // Compared without a tolerance: a world that is not stepped cannot drift even by a rounding
    // error.
    EXPECT_EQ(sleeper.transform.localPosition, rest);
    EXPECT_EQ(sleeper.transform.localEulerZ, turn);
    EXPECT_EQ(Rb(sleeper).velocity(), (Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(sleeperHits.empty());

    // Dropped 0.2 to the side, its centre is still above the sleeper, which reaches 0.25 from its
    // middle, so it stays on top. The sleeper's top is at 1.0, which puts the newcomer's centre at
    // 1.25.
    GameObject& newcomer = Body("Newcomer", {0.2f, 3.0f, 0.0f});
    engine->RunFrames(60);
    // Only contacts with the newcomer are counted, as the woken sleeper may report others. At
    // least one is asked for, since a landing may break contact and make it again.
    const auto fromNewcomer = std::count_if(sleeperHits.begin(), sleeperHits.end(),
                                            [&](const Hit& h) { return h.other == &newcomer; });
    EXPECT_GE(fromNewcomer, 1) << "the sleeper hears of what lands on it";
    EXPECT_NEAR(newcomer.transform.localPosition.y, 1.25f, 0.05f) << "resting on the sleeper";
}

// For a 0.1 box the inertia is mass * (0.01 + 0.01) / 12 = mass / 600, so a torque of a million
// asks for an enormous spin. Infinity or NaN, once in a body, spreads to its position and angle,
// which is why every frame is checked.
TEST_F(PhysicsTest, HugeTorqueOnATinyBoxStaysFinite) {
    for (ForceMode2D mode : {ForceMode2D::Impulse, ForceMode2D::Force}) {
        SCOPED_TRACE(mode == ForceMode2D::Impulse ? "impulse" : "force");
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        // Its top is at -0.5 and it reaches 100 units to each side, so a chip flung along the
        // floor has plenty of room before it could run off the end.
        Wall("Floor", {0.0f, -1.0f, 0.0f}, {200.0f, 1.0f});
        GameObject& chip = Body("Chip", {0.0f, 0.0f, 0.0f}, {0.1f, 0.1f});
        Rigidbody2D& rb = Rb(chip);
        rb.AddTorque(1.0e6f, mode);
        for (int i = 0; i < 100; ++i) {
            // A force lasts one step, so it is given again each frame to keep driving the spin;
            // the impulse is given once.
            if (mode == ForceMode2D::Force) rb.AddTorque(1.0e6f, mode);
            engine->Frame();
            const Vec3 p = chip.transform.localPosition;
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "step " << i;
            ASSERT_TRUE(std::isfinite(chip.transform.localEulerZ)) << "step " << i;
            ASSERT_TRUE(std::isfinite(rb.angularVelocity())) << "step " << i;
            ASSERT_TRUE(std::isfinite(rb.velocity().x) && std::isfinite(rb.velocity().y));
        }
        // The limit is 0.1 below the floor's top, so a chip that had been pushed through the floor
        // would fail.
        EXPECT_GT(chip.transform.localPosition.y, -0.6f) << "still on the floor";
    }
}

TEST_F(PhysicsTest, ShapesFollowTheirBodyWhateverTheOrderTheyWereAdded) {
    // The collider comes first: it starts as a static body and moves onto the body.
    GameObject& go = engine->CreateObject("Late body");
    go.AddComponent<BoxCollider2D>();
    EXPECT_EQ(physics().BodyCount(), 1u);
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    EXPECT_EQ(physics().BodyCount(), 1u) << "one body for the object";
    // A child's collider is part of its parent's body, offset and scaled.
    GameObject& arm = engine->CreateObject("Arm", &go);
    arm.transform.localPosition = {2.0f, 0.0f, 0.0f};
    arm.transform.localScale = {2.0f, 2.0f, 1.0f};
    // Radius 0.25 at scale 2 reaches 0.5, from x = 1.5 to 2.5. The query at 2.4 below therefore
    // succeeds only if the child's scale went into the shape, as unscaled it would end at 2.25.
    arm.AddComponent<CircleCollider2D>().radius = 0.25f;
    EXPECT_EQ(physics().BodyCount(), 1u);

    rb.gravityScale = 0.0f;
    // The arm makes the body lopsided; with the angle held at 0 the query points below stay simple
    // sums of position and offset.
    rb.freezeRotation = true;
    rb.SetVelocity({0.0f, 3.0f});
    engine->RunFrames(60);
    EXPECT_NEAR(go.transform.localPosition.y, 3.0f, 1e-3f);
    // The query names the child that owns the collider, not the object that carries the body.
    EXPECT_EQ(physics().OverlapPoint({2.4f, 3.0f}), &arm);
    EXPECT_EQ(physics().OverlapPoint({0.0f, 3.0f}), &go);
    EXPECT_EQ(physics().OverlapPoint({0.0f, 0.0f}), nullptr);

    // Without the body the shapes stay where they are, as static shapes.
    engine->DestroyImmediate(rb);
    // The shapes no longer share a body: the object and its arm now have a static one each. Ten
    // more frames show that neither falls.
    EXPECT_EQ(physics().BodyCount(), 2u);
    engine->RunFrames(10);
    EXPECT_NEAR(go.transform.localPosition.y, 3.0f, 1e-3f);
    EXPECT_EQ(physics().OverlapPoint({2.4f, 3.0f}), &arm);
}

TEST_F(PhysicsTest, SceneUnloadAndDestroyLeaveNoBodies) {
    engine->RegisterScene("Play", [](eng::Engine& e) {
        for (int i = 0; i < 5; ++i) {
            GameObject& go = e.CreateObject("Piece" + std::to_string(i));
            go.transform.localPosition = {static_cast<float>(i), 0.0f, 0.0f};
            go.AddComponent<Rigidbody2D>();
            go.AddComponent<BoxCollider2D>();
        }
        e.CreateObject("Floor").AddComponent<BoxCollider2D>();
        e.CreateObject("Number").AddComponent<Rigidbody2D>();  // a body without shapes
    });
    engine->RegisterScene("Menu", [](eng::Engine&) {});
    ASSERT_TRUE(engine->LoadSceneNow("Play"));
    // Five pieces, the floor's static body and the shapeless one of Number make seven.
    EXPECT_EQ(physics().BodyCount(), 7u);
    GameObject& number = *engine->Find("Number");
    number.SetActive(false);
    engine->Destroy(*engine->Find("Piece2"));
    engine->Frame();
    EXPECT_EQ(physics().BodyCount(), 6u) << "the hidden one still counts";
    // Unlike the object with colliders in the test before, Number has no shape that would need a
    // static body, so the count drops by one.
    engine->DestroyImmediate(*number.GetComponent<Rigidbody2D>());
    EXPECT_EQ(physics().BodyCount(), 5u);
    ASSERT_TRUE(engine->LoadSceneNow("Menu"));
    EXPECT_EQ(physics().BodyCount(), 0u);
    engine->RunFrames(3);
}

// Builds and runs the same scene twice in separate engines and compares the floats exactly. A
// tolerance would hide small differences, which grow quickly in a tumbling pile.
TEST_F(PhysicsTest, SameInputsGiveTheSameWorld) {
    auto run = [] {
        eng::Engine e;
        e.CreateObject("Floor").AddComponent<BoxCollider2D>().size = {20.0f, 1.0f};
        std::vector<GameObject*> pieces;
        for (int i = 0; i < 20; ++i) {
            // The pieces are stacked in five slightly shifted columns, each turned 7 degrees more
            // and spun harder than the one before. They land at different times and knock into
            // each other, so the result depends on the order in which contacts are handled.
            GameObject& go = e.CreateObject("P");
            go.transform.localPosition = {0.13f * static_cast<float>(i % 5),
                                          2.0f + 0.6f * static_cast<float>(i), 0.0f};
            go.transform.localEulerZ = 7.0f * static_cast<float>(i);
            go.AddComponent<Rigidbody2D>().AddTorque(static_cast<float>(i), ForceMode2D::Impulse);
            go.AddComponent<BoxCollider2D>().size = {0.4f, 0.3f};
            pieces.push_back(&go);
        }
        e.RunFrames(180);
        // Values are copied out because the engine, and every object in `pieces`, ends with this
        // call.
        std::vector<float> out;
        for (GameObject* go : pieces) {
            out.push_back(go->transform.localPosition.x);
            out.push_back(go->transform.localPosition.y);
            out.push_back(go->transform.localEulerZ);
        }
        return out;
    };
    EXPECT_EQ(run(), run());
}

namespace {

// What game code sees of a body after a frame: x, y, angle, velocity x and y, and the
// angular velocity.
using Sample = std::array<float, 6>;
constexpr const char* kSampleNames[] = {"x",          "y",          "angle",
                                        "velocity x", "velocity y", "angular velocity"};

// Must stay above the last frame number used in the cases, 120 at present, or a late change would
// not be flown at all. 150 frames are 2.5 seconds.
constexpr int kFlightFrames = 150;

// One body's flight. The reference run gives it a tiny trigger, so Box2D moves it; the
// other run gives it a shape only on the frames of `shapeChanges` (added at the first,
// removed at the second, added again at the third...), and none at all when that is
// empty. Alone in its world, either way it can touch nothing.
struct FlightCase {
    // The cases fill these fields by position and leave off the tail, so a new field belongs at
    // the end and needs a default. The two callbacks are plain function pointers, so the lambdas
    // given for them cannot capture anything.
    const char* name;
    float mass;
    float gravityScale;
    float drag;
    void (*start)(Rigidbody2D&);  // before the first frame
    // Called after that frame's shape change, if there is one, and before the frame runs. Null
    // when nothing happens in flight.
    void (*during)(int frame, eng::Engine&, GameObject&, Rigidbody2D&) = nullptr;  // before each
    // Frame numbers in rising order without repeats: `Fly` handles at most one per frame and waits
    // for an exact match, so an entry already passed would block the ones behind it.
    std::vector<int> shapeChanges = {};
    bool startBeforeShown = false;  // start runs while the object is hidden, before its body
    int stillAt = -1;               // the reference is asleep (not moving at all) after this frame
};

// Made whole out of sight: a collider shown with its default size would weigh the body
// down until the next step.
void AddTrigger(GameObject& go) {
    GameObject& holder = go.engine().CreateObject("Trigger", &go);
    holder.SetActive(false);
    CircleCollider2D& c = holder.AddComponent<CircleCollider2D>();
    c.radius = 0.01f;
    c.isTrigger = true;
    holder.SetActive(true);
}

// Flies one case in an engine of its own and returns one sample per frame, so entry i is the state
// after frame i. Both runs go through the same calls in the same order; they differ only in the
// shapes.
std::vector<Sample> Fly(const FlightCase& c, bool reference) {
    eng::Engine e;
    GameObject& go = e.CreateObject("Body");
    // Hidden until place, angle and settings are in, so the body is first made with the values of
    // the case.
    go.SetActive(false);
    go.transform.localPosition = {0.25f, 1.5f, 0.0f};
    go.transform.localEulerZ = 20.0f;
    Rigidbody2D& rb = go.AddComponent<Rigidbody2D>();
    rb.mass = c.mass;
    rb.gravityScale = c.gravityScale;
    rb.drag = c.drag;
    if (reference) AddTrigger(go);
    if (c.startBeforeShown) c.start(rb);
    go.SetActive(true);
    std::size_t change = 0;
    std::vector<Sample> out;
    for (int f = 0; f < kFlightFrames; ++f) {
        if (!reference && change < c.shapeChanges.size() && c.shapeChanges[change] == f) {
            // Even entries add and odd ones remove: {0, 20, 45} adds at frame 0, removes at 20 and
            // adds again at 45.
            if (change++ % 2 == 0) {
                AddTrigger(go);
            } else {
                // Removes the collider and leaves its empty child behind. A later `AddTrigger`
                // makes a new child, so there is one circle at most for this search to find.
                e.DestroyImmediate(*go.GetComponentInChildren<CircleCollider2D>());
            }
        }
        // On frame 0 this comes after a possible shape change and before `during`, so with
        // shapeChanges starting at 0 the pushes meet a body that already has its trigger.
        if (f == 0 && !c.startBeforeShown) c.start(rb);
        if (c.during) c.during(f, e, go, rb);
        e.Frame();
        const Vec3 p = go.WorldPosition();
        const Vec2 v = rb.velocity();
        out.push_back({p.x, p.y, go.WorldEulerZ(), v.x, v.y, rb.angularVelocity()});
    }
    return out;
}

}  // namespace

TEST(PhysicsFreeBody, MovesAsBox2DMovesABodyThatTouchesNothing) {
    using Mode = ForceMode2D;
    using Type = Rigidbody2D::BodyType;
    // Each row aims at one rule that the body without shapes must share with Box2D: damping, speed
    // limits, sleep, waking, pushes that wait, or the handover when a shape comes or goes. Rows
    // without `shapeChanges` get no trigger in the tested run.
    const FlightCase cases[] = {
        {"falls", 1.0f, 1.0f, 0.0f, [](Rigidbody2D&) {}},
        {"damage number: a force at start, no gravity", 0.125f, 0.0f, 1.0f,
         [](Rigidbody2D& rb) {
             rb.freezeRotation = true;
             rb.AddForce({0.0f, 10.0f});
         }},
        {"pushes given before the body is made",
         4.0f,
         0.5f,
         1.0f,
         [](Rigidbody2D& rb) {
             // Velocities, forces and impulses of both kinds are all given before the body exists,
             // so the row also checks how they combine when it is made.
             rb.SetVelocity({1.0f, 2.0f});
             rb.SetAngularVelocity(-30.0f);
             rb.AddForce({0.0f, 10.0f});
             rb.AddForce({-3.0f, 1.0f}, Mode::Impulse);
             rb.AddTorque(2.0f);
             rb.AddTorque(0.5f, Mode::Impulse);
         },
         nullptr,
         {},
         true},
        {"coin: an impulse at start, half gravity", 4.0f, 0.5f, 3.0f,
         [](Rigidbody2D& rb) {
             rb.freezeRotation = true;
             rb.AddForce({-6.0f, 8.0f}, Mode::Impulse);
         }},
        {"a torque impulse spins it", 4.0f, 1.0f, 1.0f,
         [](Rigidbody2D& rb) { rb.AddTorque(3.0f, Mode::Impulse); }},
        {"too fast to move or turn that far in a step", 0.125f, 1.0f, 0.0f,
         [](Rigidbody2D& rb) {
             rb.angularDrag = 0.0f;
             // 40 / 0.125 = 320 units a second, or 5.3 units in one step, past the 2 units Box2D
             // by default lets a body move per step. The shapeless body has to be held back in the
             // same way.
             rb.AddForce({40.0f, 5.0f}, Mode::Impulse);
             rb.AddTorque(2.5f, Mode::Impulse);
         }},
        {"game code teleports and turns it mid-flight", 4.0f, 0.5f, 3.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({5.0f, 9.0f}, Mode::Impulse);
             rb.AddTorque(2.0f, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject& go, Rigidbody2D&) {
             if (f == 25) go.transform.localPosition = {-2.0f, 3.0f, 0.0f};
             if (f == 40) go.transform.localEulerZ = 75.0f;
         }},
        {"large frames are cut into steps", 1.0f, 1.0f, 1.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({2.0f, 6.0f}, Mode::Impulse);
             rb.AddTorque(0.5f, Mode::Impulse);
         },
         [](int f, eng::Engine& e, GameObject&, Rigidbody2D& rb) {
             // Set before the frame and put back before the next, so exactly one frame is long: 6
             // / 60 = 0.1 s here and 40 / 60 = 0.67 s at frame 20.
             if (f == 10) e.SetTimeScale(6.0f);
             if (f == 20) {
                 e.SetTimeScale(40.0f);  // more than the most steps a frame is cut into
                 rb.AddForce({30.0f, 0.0f});
             }
             if (f == 11 || f == 21) e.SetTimeScale(1.0f);
         }},
        {"a force given while time stands still is lost", 1.0f, 0.5f, 0.0f, [](Rigidbody2D&) {},
         [](int f, eng::Engine& e, GameObject&, Rigidbody2D& rb) {
             // Frames 10, 11 and 12 have no length. The force arrives in the middle one, so a
             // frozen frame lies between it and the restart.
             if (f == 10) e.SetTimeScale(0.0f);
             if (f == 11) rb.AddForce({50.0f, 0.0f});
             if (f == 13) e.SetTimeScale(1.0f);
         }},
        {"a force and a torque every frame", 4.0f, 0.0f, 0.0f, [](Rigidbody2D&) {},
         [](int, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             rb.AddForce({3.0f, 1.0f});
             rb.AddTorque(0.5f);
         }},
        {"slows down and falls asleep; lifted by game code, it falls",
         0.125f,
         0.0f,
         3.0f,
         [](Rigidbody2D& rb) {
             // A start of 0.05 / 0.125 = 0.4 units a second, which the drag wears down. The
             // reference must be fully at rest by frame 115, five frames before the game code
             // lifts it; otherwise the row would not test waking at all.
             rb.AddForce({0.05f, 0.0f}, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject& go, Rigidbody2D& rb) {
             if (f == 120) {
                 rb.gravityScale = 1.0f;  // not enough to wake it
                 go.transform.localPosition.y += 1.0f;
             }
         },
         {},
         false,
         115},
        {"falls asleep; a push wakes it",
         0.125f,
         0.0f,
         3.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({0.0f, -0.05f}, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             // A force, not an impulse, so waking must happen when it is given and it must still
             // act in the following step.
             if (f == 120) rb.AddForce({0.0f, 0.1f});
         },
         {},
         false,
         115},
        {"velocities set by game code", 1.0f, 1.0f, 1.0f, [](Rigidbody2D&) {},
         [](int f, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             if (f == 20) {
                 rb.SetVelocity({2.0f, 5.0f});
                 rb.SetAngularVelocity(90.0f);
             }
         }},
        {"mass changed mid-flight", 1.0f, 1.0f, 0.0f, [](Rigidbody2D&) {},
         [](int f, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             // The new mass reaches the body in the frame that follows, so the pushes wait for
             // frame 21. By then an impulse of 1 gives 1 / 0.125 = 8 units a second, where the old
             // mass would give 1.
             if (f == 20) rb.mass = 0.125f;
             if (f == 21) {
                 rb.AddForce({1.0f, 1.0f}, Mode::Impulse);
                 rb.AddTorque(0.1f, Mode::Impulse);
             }
         }},
        {"kinematic, static, then dynamic again", 1.0f, 1.0f, 0.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({1.0f, 3.0f}, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             if (f == 15) rb.bodyType = Type::Kinematic;
             if (f == 20) rb.AddForce({9.0f, 9.0f}, Mode::Impulse);  // not for a kinematic body
             if (f == 30) rb.bodyType = Type::Static;
             if (f == 40) {
                 rb.bodyType = Type::Dynamic;
                 // Given in the same frame as the switch back to dynamic, before any step has run
                 // with the new type.
                 rb.SetVelocity({0.0f, 2.0f});
             }
         }},
        {"rotation frozen and freed mid-spin", 1.0f, 0.0f, 0.0f,
         [](Rigidbody2D& rb) { rb.AddTorque(0.4f, Mode::Impulse); },
         [](int f, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             if (f == 20) rb.freezeRotation = true;
             // The torque comes one frame after the rotation is freed, when the setting has
             // already reached the body.
             if (f == 30) rb.freezeRotation = false;
             if (f == 31) rb.AddTorque(0.4f, Mode::Impulse);
         }},
        {"switched off and on", 1.0f, 1.0f, 0.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({2.0f, 4.0f}, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             if (f == 20) rb.SetEnabled(false);
             if (f == 25) {
                 rb.AddForce({0.0f, 1.0f}, Mode::Impulse);  // still counts
                 rb.AddForce({100.0f, 0.0f});               // lost at the next step
             }
             if (f == 35) rb.SetEnabled(true);
         }},
        // With its trigger hidden too, the reference leaves Box2D for a while as well.
        {"object hidden and shown", 4.0f, 0.5f, 3.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({-6.0f, 8.0f}, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject& go, Rigidbody2D&) {
             // Samples are still taken on the 15 frames out of sight, so the pose and velocity
             // reported while hidden are compared as well.
             if (f == 20) go.SetActive(false);
             if (f == 35) go.SetActive(true);
         }},
        {"a solid box added mid-flight", 1.0f, 1.0f, 0.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({1.0f, 4.0f}, Mode::Impulse);
             rb.AddTorque(0.1f, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject& go, Rigidbody2D& rb) {
             if (f == 30) {
                 rb.AddForce({0.0f, 20.0f});  // handed over to the new shape's body
                 // Added in both runs, so from here on the two bodies carry the same solid box,
                 // and the reference still has its trigger.
                 go.AddComponent<BoxCollider2D>().size = {0.5f, 0.25f};
             }
         }},
        {"a trigger added mid-flight",
         4.0f,
         0.5f,
         3.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({-6.0f, 8.0f}, Mode::Impulse);
             rb.AddTorque(3.0f, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             if (f == 30) rb.AddForce({5.0f, 0.0f});
         },
         {30}},
        {"the trigger removed mid-flight, and one added again",
         1.0f,
         1.0f,
         1.0f,
         [](Rigidbody2D& rb) {
             rb.AddForce({3.0f, 5.0f}, Mode::Impulse);
             rb.AddTorque(0.3f, Mode::Impulse);
         },
         [](int f, eng::Engine&, GameObject&, Rigidbody2D& rb) {
             if (f == 20) rb.AddForce({0.0f, 30.0f});  // to the Box2D body about to lose it
         },
         {0, 20, 45}},
    };
    // Compares the two flights value by value, each run having its own engine.
    for (const FlightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Sample> reference = Fly(c, true);
        const std::vector<Sample> tested = Fly(c, false);
        ASSERT_EQ(tested.size(), reference.size());
        // Set inside the inner loop but tested in the outer one, so all the values that differ in
        // the first bad frame are reported and the later frames, which would merely repeat the
        // trouble, are skipped.
        bool apart = false;  // the first frame they part tells the story
        for (std::size_t i = 0; i < reference.size() && !apart; ++i) {
            for (std::size_t k = 0; k < reference[i].size(); ++k) {
                const float want = reference[i][k];
                // The tolerance is absolute up to 1 and relative above: 0.00001 for a value of
                // 0.2, 0.003 for 300. A NaN fails the comparison, does not reach `continue`, and
                // so counts as a difference.
                if (std::fabs(tested[i][k] - want) <= 1e-5f * std::max(1.0f, std::fabs(want))) {
                    continue;
                }
                ADD_FAILURE() << kSampleNames[k] << " after frame " << i << ": " << tested[i][k]
                              << ", with a trigger " << want;
                apart = true;
            }
            // With the default of -1 no frame matches and the check is skipped. Zero is exact
            // here, because a slow body still moves a little while a sleeping one has no velocity
            // at all.
            if (static_cast<int>(i) == c.stillAt) {
                EXPECT_EQ(reference[i][3], 0.0f) << "not asleep";
                EXPECT_EQ(reference[i][4], 0.0f) << "not asleep";
            }
        }
    }
}

TEST(PhysicsView, WorldAndCanvasMapOntoEachOther) {
    struct Case {
        Vec3 world;
        Vec2 canvas;
    };
    // The rows fit x = 360 + 128 * world x and y = 640 - 128 * world y, so a canvas of 720 by 1280
    // shows 5.625 by 10 world units. The values are exact in binary, which allows comparing them
    // without a tolerance.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {360.0f, 640.0f}},
        {{1.0f, 1.0f, 0.0f}, {488.0f, 512.0f}},       // world y up, canvas y down
        {{-2.8125f, 5.0f, 0.0f}, {0.0f, 0.0f}},       // top-left corner
        {{2.8125f, -5.0f, 0.0f}, {720.0f, 1280.0f}},  // bottom-right corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.y);
        EXPECT_EQ(eng::WorldToCanvas(c.world), c.canvas);
        EXPECT_EQ(eng::CanvasToWorld(c.canvas), c.world);
    }
    // Depth does not show on the canvas, and the way back has none.
    EXPECT_EQ(eng::WorldToCanvas({1.0f, 1.0f, 7.0f}), (Vec2{488.0f, 512.0f}));
    const Vec2 odd{123.4f, 987.6f};
    // These coordinates have no exact float form, so the round trip may come back slightly off.
    const Vec2 back = eng::WorldToCanvas(eng::CanvasToWorld(odd));
    EXPECT_NEAR(back.x, odd.x, 1e-3f);
    EXPECT_NEAR(back.y, odd.y, 1e-3f);
}

// The physics library's step reads no clock: its profile, which it times with its own
// timer, stays at zero however much work a step does.
TEST(PhysicsLibraryTest, StepReadsNoClockForItsProfile) {
    b2World world({0.0f, -10.0f});
    b2BodyDef ground;
    b2Body* floor = world.CreateBody(&ground);
    b2PolygonShape slab;
    // Half sizes: the slab is 100 wide and 1 high. The default body type is static, so it needs no
    // density.
    slab.SetAsBox(50.0f, 0.5f);
    floor->CreateFixture(&slab, 0.0f);
    b2CircleShape ball;
    ball.m_radius = 0.25f;
    // Thirty balls a row, 0.4 apart with a diameter of 0.5, in ten rows. Neighbours overlap from
    // the start, so every part of the step has contacts to work on.
    for (int i = 0; i < 300; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {static_cast<float>(i % 30) * 0.4f - 6.0f,
                        1.0f + static_cast<float>(i / 30)};
        // The fixture takes its own copy of the shape, so one `ball` serves all 300 bodies.
        world.CreateBody(&def)->CreateFixture(&ball, 1.0f);
    }
    for (int i = 0; i < 30; ++i) {
        world.Step(kStep, 8, 3);
        const b2Profile& p = world.GetProfile();
        // Exact zeros: any timer reading that reached the profile would show up as a value above 0
        // in at least some of the 30 steps.
        EXPECT_EQ(p.step, 0.0f);
        EXPECT_EQ(p.collide, 0.0f);
        EXPECT_EQ(p.solve, 0.0f);
    }
}
