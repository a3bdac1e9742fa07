// ClickScreen: the floating damage and reward numbers and the flying coins.
#include "platform/Engine.h"
#include "play/ClickScreen.h"
#include "play/DamageTextMove.h"
#include "play/GoldSpawnMove.h"
#include "play/RewardTextMove.h"

namespace {

// A copy of `original` under `anchor`, keeping its local place there, moved onto the
// anchor, with the behaviour T added. Without a template or an anchor nothing is made.
template <class T>
void SpawnAt(eng::Engine& e, const eng::Ref<eng::GameObject>& original,
             const eng::Ref<eng::GameObject>& anchor) {
    if (!original || !anchor) return;
    eng::GameObject& copy = e.Instantiate(*original);
    copy.AddComponent<T>();
    copy.SetParent(anchor.get());
    copy.SetWorldPosition(anchor->WorldPosition());
}

}  // namespace

void ClickScreen::SpawnDamageText() {
    SpawnAt<DamageTextMove>(engine(), wiring_.DamageText, wiring_.DamageTextSpawnPos);
}

void ClickScreen::SpawnRewardText() {
    SpawnAt<RewardTextMove>(engine(), wiring_.RewardText, wiring_.RewardTextSpawnPos);
}

void ClickScreen::GoldSpawn() {
    SpawnAt<GoldSpawnMove>(engine(), wiring_.GoldObject, wiring_.GoldSpawnPos);
}
