#pragma once

#include "services/IAdModule.h"

// The module the ad front falls back on while its object carries no real one: it never
// has a video, so every rewarded offer takes its no-video road at once.
class UnavailableAdModule : public IAdModule {
public:
    std::string_view Id() const override { return "none"; }
    bool ShowRewarded(std::function<void(bool)> callback) override;
};
