/*
 * Brings the menu badges in line with the store, but only in frames where something a pass reads
 * has moved. Update compares the current inputs with those kept before the last pass; if they
 * differ, it keeps the new ones and runs a pass, which takes the badge steps in a fixed order. The
 * achievement scan has a cache of its own, keyed by the store's revision alone, so a pass caused
 * by an object being shown or hidden does not repeat it.
 */
#include "upgrades/CallIconManager.h"

#include <cstring>

#include "core/Access.h"
#include "core/DataCtrlProperty.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
#include "platform/Saturate.h"
#include "things/ThingCatalog.h"

namespace {

int ReadInt(const DataCtrlProperty* p) {
    return eng::SaturatingCast<int>(p->ReadNumber(Store().engine().prefs()));
}

void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
    if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

bool Shown(const eng::Ref<eng::GameObject>& go) {
    const eng::GameObject* g = go.get();
    return g && g->activeSelf();
}

}  // namespace

// Only the references a pass reads; the bound-only badges take no part.
std::array<const eng::Ref<eng::GameObject>*, CallIconManager::kReadRefs> CallIconManager::ReadRefs()
    const {
    // A reference that a pass starts to read must be added here and counted in kReadRefs, or
    // rebinding it goes unnoticed.
    return {&CallIconForAchieve, &CallIconForChallange,
            &CallIconForClone,   &callIconForExchangeImg,
            &CallIconForThing,   &Clones[0],
            &Clones[1],          &Clones[2],
            &Clones[3],          &Clones[4]};
}

bool CallIconManager::InputsAsBefore() const {
    if (!passed_) return false;
    const Inputs& was = passedWith_;
    eng::Engine& e = engine();
    if (e.prefs().Revision() != was.prefs || e.ActivityRevision() != was.activity ||
        e.HierarchyRevision() != was.hierarchy || deactivateCloneCallIcon != was.deactivate ||
        clonePrice != was.prices) {
        return false;
    }
    const auto refs = ReadRefs();
    for (std::size_t i = 0; i < kReadRefs; ++i) {
        if (std::memcmp(static_cast<const void*>(refs[i]), was.refs[i], kRefBytes) != 0) {
            return false;
        }
    }
    return true;
}

void CallIconManager::KeepInputs() {
    Inputs& in = passedWith_;
    eng::Engine& e = engine();
    in.prefs = e.prefs().Revision();
    in.activity = e.ActivityRevision();
    in.hierarchy = e.HierarchyRevision();
    const auto refs = ReadRefs();
    for (std::size_t i = 0; i < kReadRefs; ++i) {
        std::memcpy(in.refs[i], static_cast<const void*>(refs[i]), kRefBytes);
    }
    in.prices = clonePrice;
    in.deactivate = deactivateCloneCallIcon;
}

void CallIconManager::Update() {
    if (InputsAsBefore()) return;
    // Taken before the pass: what the pass itself changes is seen by the next frame.
    KeepInputs();
    // Stays false if an exception leaves the pass, so the next frame runs it again.
    passed_ = false;
    Pass();
    passed_ = true;
}

void CallIconManager::Pass() {
    DataCtrl& d = Store();
    // Only the value 1 hides the item badge, while any nonzero value stops the steps after the
    // achievement one.
    if (d.isChallange() == 1) SetShown(CallIconForThing, false);
    AchieveBadge();
    if (d.isChallange() != 0) return;
    MapBadge();
    CloneBadge();
    ExchangeBadge();
}

void CallIconManager::AchieveBadge() {
    // The scan reads some sixty entries; while the store stays as it was, so does its
    // answer.
    const std::uint64_t revision = engine().prefs().Revision();
    // The kept revision starts at the largest value, so the first pass scans.
    if (revision != achieveCheckedAt_) {
        achieveCheckedAt_ = revision;
        achieveClaimable_ = AnyAchievementClaimable();
    }
    SetShown(CallIconForAchieve, achieveClaimable_);
    CallIconForAchieveNum = achieveClaimable_ ? 1 : 0;
}

bool CallIconManager::AnyAchievementClaimable() const {
    DataCtrl& d = Store();
    if (d.DestroyerLv() >= d.DestroyerPow()) return true;
    if (d.power() >= d.AchivePowerLvLong() * 10.0) return true;
    // The god things' break counts take no part.
    for (int k = 1; k <= kCountedThings; ++k) {
        const ThingInfo& thing = ThingCatalog::At(k);
        // The target is a hundred times the level: level 3 asks for 300 breaks. The product is
        // formed in 64 bits and then clamped, so level 30,000,000 gives the largest int instead of
        // wrapping.
        const std::int64_t target = std::int64_t{ReadInt(thing.countLv)} * 100;
        if (ReadInt(thing.count) >= eng::SaturatingCast<int>(static_cast<double>(target))) {
            return true;
        }
    }
    return false;
}

void CallIconManager::MapBadge() {
    DataCtrl& d = Store();
    // During the cooldown the badge is left as it is, not hidden.
    if (d.ChallangeCoolTime() > 0) return;
    const int stage = d.thingStage();
    // The last thing has no next town to ready.
    if (stage < 1 || stage >= ThingCatalog::kCount) return;
    SetShown(CallIconForChallange, ReadInt(ThingCatalog::At(stage).count) >= callIconMapTreshold);
}

void CallIconManager::CloneBadge() {
    bool anyClone = false;
    for (const auto& clone : Clones) anyClone = anyClone || clone;
    if (!anyClone) return;
    if (Shown(Clones[4])) {
        SetShown(CallIconForClone, false);
        // Nothing in this class clears the flag: from here on the badge can be hidden but not
        // shown again, even if the fifth clone's object is hidden later.
        deactivateCloneCallIcon = true;
        return;
    }
    // Only the highest bought clone among the first four counts.
    int next = 0;
    for (int i = 3; i >= 0; --i) {
        if (Shown(Clones[static_cast<std::size_t>(i)])) {
            next = i + 1;
            break;
        }
    }
    // With clones 1 and 2 shown the loop stops at i = 1, so next is 2 and the price is the third
    // clone's. With none shown it is the first clone's.
    tempClonePrice = clonePrice[static_cast<std::size_t>(next)];
    if (Store().gold() >= tempClonePrice) {
        if (!deactivateCloneCallIcon) SetShown(CallIconForClone, true);
    } else {
        SetShown(CallIconForClone, false);
    }
}

void CallIconManager::ExchangeBadge() { SetShown(callIconForExchangeImg, Store().gem() >= 10); }
