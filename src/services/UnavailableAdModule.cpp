/*
 * Passes false to a non-empty callback synchronously, then returns false.
 */
#include "services/UnavailableAdModule.h"

bool UnavailableAdModule::ShowRewarded(std::function<void(bool)> callback) {
    if (callback) callback(false);
    return false;
}
