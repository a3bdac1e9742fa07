#include "play/BrokenMove.h"

#include <cmath>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"

namespace {

// The spin is given as one very large turning impulse, far more than a piece can show.
constexpr float kSpinImpulse = 1000000.0f;
// Turn rate a piece keeps after its spin, in degrees per second (about 7 radians): fast
// enough to read as tumbling; at the physics world's own limit of a quarter turn per step
// a piece would seem to stand still.
constexpr float kMaxSpinDegrees = 400.0f;

// Piece options: 1 keeps a piece briefly, 2 for a time that falls with the level.
constexpr int kRemainBrief = 1;
constexpr int kRemainByLevel = 2;
constexpr double kBriefSeconds = 2.0;

}  // namespace

BrokenMove::BrokenMove(float side) : side_(side) { SkipUpdates(); }

std::optional<int> BrokenMove::RemainSeconds(int thingLv) {
    static constexpr int kSeconds[] = {10, 9, 8, 8, 7, 7, 6, 5, 4, 3};
    if (thingLv < 1 || thingLv > 10) return std::nullopt;
    return kSeconds[thingLv - 1];
}

void BrokenMove::Start() {
    eng::Engine& e = engine();
    xPos = e.random().Range(0.5f, 2.0f);
    yPos = e.random().Range(5.0f, 7.0f);
    rb = GetComponent<eng::Rigidbody2D>();
    if (rb) {
        rb->AddForce({side_ * xPos, yPos}, eng::ForceMode2D::Impulse);
        rb->AddTorque(side_ * kSpinImpulse, eng::ForceMode2D::Impulse);
        if (std::abs(rb->angularVelocity()) > kMaxSpinDegrees) {
            rb->SetAngularVelocity(side_ * kMaxSpinDegrees);
        }
    }

    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    // Every piece of the gold bar empties its gauge.
    if (d->isGoldBar() == 1) d->goldBarHp(0.0f);
    const int option = d->isBrokenPartsRemain();
    if (option == kRemainBrief) {
        e.Destroy(gameObject(), kBriefSeconds);
    } else if (option == kRemainByLevel) {
        if (const auto seconds = RemainSeconds(d->ThingLv())) d->brokenPartsRemainTime(*seconds);
        // Read back from the store: a level without a time keeps the last one stored.
        e.Destroy(gameObject(), static_cast<double>(d->brokenPartsRemainTime()));
    }
}

void BrokenMove::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (collision.otherTag == "DestroyBox") engine().Destroy(gameObject());
}
