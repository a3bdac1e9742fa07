#pragma once

#include "platform/Component.h"

// Developer buttons that raise gold, gems and upgrade levels and jump to stage presets;
// each writes the store at once. They do nothing while the developer switch is off.
class Cheat : public eng::Component {
    ENG_COMPONENT(Cheat)
public:
    Cheat() { SkipUpdates(); }

    void CheatGoldM();
    void CheatGoldB();
    void CheatGoldT();
    void CheatGoldaa();
    void CheatPower();
    void CheatLEvel2();
    void CheatHp();
    void CheatRestore();
    // Multiplies the speed by a negative factor, so the sign flips at every press.
    void CheatDelay();
    void CheatLEvel3();
    void CheatLEvel5();
    void CheatLevel12();
    void CheatGoLv();
    void CheatLEvel26();
    void CheatLEvel37();
    void CheatLEvel4();
    // Fills the gold-bar gauge after 15 taps, until the play scene starts again.
    void CheatGoldBar();

    static void BindMethods(eng::MethodBinder<Cheat>& b);

private:
    struct StagePreset {
        int thingStage;
        int ThingLv;
        int ThingCount;
        int BgLv;
    };
    bool On();
    void AddGold(double amount);
    void ApplyPreset(const StagePreset& preset);
};
