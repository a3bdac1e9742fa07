/*
 * Turns a held pointer into a repeating timer: the press starts it, the release cancels it by the
 * same method name, and each tick looks up the manager and hands it to the subclass's Claim.
 */
#include "clones/AchiveBtnClickContinue.h"

#include "clones/AchiveManager.h"

void AchiveBtnClickContinue::BindMethods(eng::MethodBinder<AchiveBtnClickContinue>& b) {
    b.Method("UpdateButtonDown", &AchiveBtnClickContinue::UpdateButtonDown);
}

void AchiveBtnClickContinue::OnPointerDown(const eng::PointerEvent&) {
    InvokeRepeating("UpdateButtonDown", kFirstRepeat, kPeriod);
}

void AchiveBtnClickContinue::OnPointerUp(const eng::PointerEvent&) {
    CancelInvoke("UpdateButtonDown");
}

void AchiveBtnClickContinue::UpdateButtonDown() {
    eng::GameObject* host = AchiveBtn.get();
    AchiveManager* achievements = host ? host->GetComponent<AchiveManager>() : nullptr;
    if (!achievements) return;
    for (int i = 0; i < kClaimsPerStep; ++i) Claim(*achievements);
}
