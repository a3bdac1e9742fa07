#pragma once

#include "core/Singleton.h"

// Starts the social-network service at its creation, before any start step of its
// scene. Every scene that holds one starts it again; once the service is up, that only
// tells it the app is active. It stays in its own scene (its creation step replaces the
// singleton's keeping one).
class SdkInit : public Singleton<SdkInit> {
    ENG_COMPONENT(SdkInit)
public:
    SdkInit() { SkipUpdates(); }
    void Awake() override;
};
