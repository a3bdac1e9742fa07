/*
 * Each handler is a button's entry point, bound to its name by BindMethods. A handler either adds
 * a fixed amount to a stored value or overwrites it, reading and writing through store accessors
 * that share one name. On() guards every write: AddGold and ApplyPreset check it for the gold and
 * preset handlers, so those one-line methods need no check of their own.
 */
#include "frontend/Cheat.h"

#include "core/Access.h"
#include "frontend/DeveloperSwitch.h"

void Cheat::BindMethods(eng::MethodBinder<Cheat>& b) {
    b.Method("CheatGoldM", &Cheat::CheatGoldM);
    b.Method("CheatGoldB", &Cheat::CheatGoldB);
    b.Method("CheatGoldT", &Cheat::CheatGoldT);
    b.Method("CheatGoldaa", &Cheat::CheatGoldaa);
    b.Method("CheatPower", &Cheat::CheatPower);
    b.Method("CheatLEvel2", &Cheat::CheatLEvel2);
    b.Method("CheatHp", &Cheat::CheatHp);
    b.Method("CheatRestore", &Cheat::CheatRestore);
    b.Method("CheatDelay", &Cheat::CheatDelay);
    b.Method("CheatLEvel3", &Cheat::CheatLEvel3);
    b.Method("CheatLEvel5", &Cheat::CheatLEvel5);
    b.Method("CheatLevel12", &Cheat::CheatLevel12);
    b.Method("CheatGoLv", &Cheat::CheatGoLv);
    b.Method("CheatLEvel26", &Cheat::CheatLEvel26);
    b.Method("CheatLEvel37", &Cheat::CheatLEvel37);
    b.Method("CheatLEvel4", &Cheat::CheatLEvel4);
    b.Method("CheatGoldBar", &Cheat::CheatGoldBar);
}

bool Cheat::On() { return DeveloperToolsOn(engine()); }

// In double arithmetic a small gift vanishes beside a huge total: near 4e26 neighbouring doubles
// lie about 6.9e10 apart, so adding 6e7 leaves the sum as it was.
void Cheat::AddGold(double amount) {
    if (!On()) return;
    Store().gold(Store().gold() + amount);
}

// The two largest amounts are single-precision numbers widened, not the round decimals.
void Cheat::CheatGoldM() { AddGold(6e7); }
void Cheat::CheatGoldB() { AddGold(4e10); }
// Floats near 4e13 are 4194304 apart, so this adds 39999999311872.
void Cheat::CheatGoldT() { AddGold(static_cast<double>(4e13f)); }
void Cheat::CheatGoldaa() { AddGold(static_cast<double>(4e26f)); }

void Cheat::CheatPower() {
    if (!On()) return;
    Store().addPowerLvLong(Store().addPowerLvLong() + 1000000000LL);
}

void Cheat::CheatLEvel2() {
    if (!On()) return;
    Store().addPowerLvLong(Store().addPowerLvLong() + 500000LL);
}

void Cheat::CheatHp() {
    if (!On()) return;
    DataCtrl& d = Store();
    // 1e8f is exactly 100000000, so both values rise by the same number.
    d.maxHandHp(d.maxHandHp() + 1e8f);
    d.handHpLvLong(d.handHpLvLong() + 100000000LL);
}

void Cheat::CheatRestore() {
    if (!On()) return;
    Store().handHpRestore(Store().handHpRestore() + 1e8f);
}

void Cheat::CheatDelay() {
    if (!On()) return;
    // A speed of 1 becomes -0.9, then 0.81: the size shrinks by a tenth at each press, and 0 stays
    // 0.
    Store().speed(Store().speed() * -0.9f);
}

void Cheat::ApplyPreset(const StagePreset& preset) {
    if (!On()) return;
    DataCtrl& d = Store();
    d.thingStage(preset.thingStage);
    d.ThingLv(preset.ThingLv);
    d.ThingCount(preset.ThingCount);
    d.BgLv(preset.BgLv);
}

// The braces fill StagePreset by position, so {3, 1, 33, 1} means thingStage 3, ThingLv 1,
// ThingCount 33 and BgLv 1. Reordering the struct's fields would change every preset.
void Cheat::CheatLEvel3() { ApplyPreset({3, 1, 33, 1}); }
void Cheat::CheatLEvel5() { ApplyPreset({5, 5, 55, 1}); }
void Cheat::CheatLevel12() { ApplyPreset({13, 1, 120, 1}); }
void Cheat::CheatGoLv() { ApplyPreset({15, 4, 22, 1}); }
void Cheat::CheatLEvel26() { ApplyPreset({26, 2, 420, 2}); }
void Cheat::CheatLEvel37() { ApplyPreset({46, 2, 120, 3}); }

void Cheat::CheatLEvel4() {
    if (!On()) return;
    Store().BgLv(1);
    Store().gem(Store().gem() + 500);
}

void Cheat::CheatGoldBar() {
    if (!On()) return;
    // Set, not added: a second press leaves it at 15.
    Store().goldBarActivateCount(15);
}
