/*
 * Reads the five clone prices from the settings, pairing price i with entry i of
 * GameSettings::clonePrices.
 */
#include "clones/ClonePrices.h"

#include "core/GameSettings.h"
#include "platform/Settings.h"

ClonePrices ClonePrices::FromSettings(const eng::Settings& settings) {
    ClonePrices prices;
    for (std::size_t i = 0; i < prices.clonePrice.size(); ++i) {
        prices.clonePrice[i] = settings.Get(*GameSettings::clonePrices[i]);
    }
    return prices;
}
