/*
 * Throws a box up, runs its timers and turns a pick into pending gold and gems. The two delayed
 * calls, the tap and the collision all end in Remove(), which lets only the first of them through.
 * The tap and the auto pick then set the class-wide amounts from the label, multiply them and only
 * afterwards call ClickScreen; the collision and the timeout leave those amounts untouched.
 */
#include "play/RandomBoxMoveManager.h"

#include "core/AudioManager.h"
#include "core/DataCtrl.h"
#include "core/DataCtrlProperty.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Rigidbody2D.h"
#include "platform/Text.h"
#include "play/ClickScreen.h"
#include "things/ThingCatalog.h"

namespace {

constexpr double kLifeSeconds = 60.0;
constexpr double kAutoPickSeconds = 3.0;

}  // namespace

void RandomBoxMoveManager::BindMethods(eng::MethodBinder<RandomBoxMoveManager>& b) {
    // Invoke finds these by name, so the strings must match the ones used in Start().
    b.Method("Destroy", &RandomBoxMoveManager::Destroy);
    b.Method("AutoPicking", &RandomBoxMoveManager::AutoPicking);
}

void RandomBoxMoveManager::Start() {
    eng::Random& random = engine().random();
    xPos = random.Range(-1.3f, 1.3f);
    yPos = random.Range(5.0f, 6.0f);
    rb = GetComponent<eng::Rigidbody2D>();
    AddForce();
    Invoke("Destroy", kLifeSeconds);
    // Decided once per box: switching auto picking later leaves dropped boxes alone.
    if (DataCtrl::dataCtrl && DataCtrl::dataCtrl->buffAutoBoxPicking() == 1) {
        Invoke("AutoPicking", kAutoPickSeconds);
    }
}

void RandomBoxMoveManager::AddForce() {
    if (rb) rb->AddForce({xPos, yPos}, eng::ForceMode2D::Impulse);
}

void RandomBoxMoveManager::Destroy() { Remove(); }

void RandomBoxMoveManager::AutoPicking() {
    // A box that has already ended must not be picked again and overwrite the pending amounts.
    if (!Remove()) return;
    RandomBoxRewardByKind();
    MultiplyPending();
    if (ClickScreen* cs = ClickScreen::clickScreen.get()) {
        cs->RandomBoxAutoPicking();
        cs->GetRandomBoxReward();
    }
}

int RandomBoxMoveManager::GemsOfThing(int index) {
    if (index < 1 || index > ThingCatalog::kCount) return 0;
    if (index <= 3) return 2;
    if (index <= 6) return 3;
    if (index <= 9) return 4;
    if (index <= 36) return 5;
    // Tested before the formula, which would give 46 only 6 + 9 / 2 = 10. Integer division pairs
    // the others, so 39 and 40 both give 7.
    if (index == 46) return 20;  // the last god thing is worth twice the one before
    // 37, 38: 6 ... 43, 44: 9, 45: 10.
    return 6 + (index - 37) / 2;
}

void RandomBoxMoveManager::RandomBoxRewardByKind() {
    const eng::Text* label = GetComponentInChildren<eng::Text>(true);
    const ThingInfo* thing = label ? ThingCatalog::FromKindTag(label->text) : nullptr;
    if (!thing) {
        // A box that names no thing is worth nothing; it must not pass on (and grow)
        // whatever the box before it was worth.
        randomBoxStaticGoldReward = 0.0;
        randomBoxStaticGemReward = 0;
        return;
    }
    // Read at the pick, so a thing upgraded since the drop pays its new reward.
    randomBoxStaticGoldReward = thing->reward->ReadNumber(engine().prefs());
    randomBoxStaticGemReward = GemsOfThing(thing->index);
}

bool RandomBoxMoveManager::ReceivesPointer(eng::PointerKind kind) const {
    return kind == eng::PointerKind::Click;
}

void RandomBoxMoveManager::OnPointerClick(const eng::PointerEvent&) {
    if (removed_) return;
    if (AudioManager* a = AudioManager::audioManager.get()) a->btnClick02EffectPlay();
    Remove();
    // The label can still be read after Remove(), since the object goes only at the end of the
    // frame.
    RandomBoxRewardByKind();
    MultiplyPending();
    if (eng::GameObject* go = engine().FindWithTag("clickScreen")) {
        if (auto* cs = go->GetComponent<ClickScreen>()) cs->RandomBoxRewardPanelOn();
    }
}

void RandomBoxMoveManager::OnCollisionEnter2D(const eng::Collision2D& collision) {
    if (collision.otherTag == "DestroyBox") Remove();
}

bool RandomBoxMoveManager::Remove() {
    if (removed_) return false;
    removed_ = true;
    // Drops the timeout and the auto pick if they are still waiting.
    CancelInvoke();
    engine().Destroy(gameObject());
    return true;
}

void RandomBoxMoveManager::MultiplyPending() {
    // Scales in place, so it must run just once after each RandomBoxRewardByKind(): thing 40 gives
    // 7 gems, and the default multiplier 3 makes 21.
    randomBoxStaticGoldReward.value() *= static_cast<double>(rewardMultiplier);
    randomBoxStaticGemReward.value() *= rewardMultiplier;
}
