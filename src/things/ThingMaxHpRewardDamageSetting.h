#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

struct ThingInfo;

// Puts every thing's maximum HP, reward and hand damage back to the fixed row of its
// level each time the play scene starts, so upgrades and downgrades between starts can
// only drift the stats until the next start. Also sets the hand's fixed values.
class ThingMaxHpRewardDamageSetting : public eng::Component {
    ENG_COMPONENT(ThingMaxHpRewardDamageSetting)
public:
    inline static eng::Ref<ThingMaxHpRewardDamageSetting> thingMaxHpRewardDamageSetting;

    void Awake() override;
    void Start() override;

private:
    void EarthThinsSetting();
    void UniThinsSetting();
    void GodThinsSetting();
    // The one rule for every thing of a world, in catalogue order.
    void WorldSetting(int world);
    void ThingSetting(const ThingInfo& thing);
};
