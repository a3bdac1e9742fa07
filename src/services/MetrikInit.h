#pragma once

#include "platform/Component.h"
#include "platform/GameAnalytics.h"
#include "platform/Ref.h"

// Starts the game-analytics service. The first one lives for the whole run; a copy in a
// later scene removes itself. On an iPhone the service starts only when the device
// reports the player's tracking-consent answer (the game never asks for it).
class MetrikInit : public eng::Component, public eng::TrackingConsentListener {
    ENG_COMPONENT(MetrikInit)
public:
    MetrikInit() { SkipUpdates(); }

    inline static eng::Ref<MetrikInit> _instance;
    // The stored starter, else the scene's, else a new one kept across scene loads.
    static MetrikInit* Instance();

    void Awake() override;
    void Start() override;
    void OnConsentAnswer(eng::TrackingConsent answer) override;

private:
    void InitAnalytics();
};
