#pragma once

#include <string_view>

namespace eng {

// The player's answer to the device's tracking-consent question.
enum class TrackingConsent { NotDetermined, Restricted, Denied, Authorized };

// Told the player's tracking-consent answer when the device reports it.
class TrackingConsentListener {
public:
    virtual ~TrackingConsentListener() = default;
    virtual void OnConsentAnswer(TrackingConsent answer) = 0;
};

// How a stretch of play ended, for a progression event.
enum class ProgressionStatus { Start, Complete, Fail };

// A game-analytics service: started once, then told of progression through the game.
class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, std::string_view name) = 0;
    // Who hears the tracking-consent answer; nullptr: nobody.
    virtual void SetConsentListener(TrackingConsentListener* listener) = 0;
};

}  // namespace eng
