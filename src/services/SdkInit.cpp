/*
 * Fetches the shared FrendleManager on waking and has it initialise itself.
 */
#include "services/SdkInit.h"

#include "platform/Log.h"
#include "services/FrendleManager.h"

void SdkInit::Awake() {
    eng::Log::Info("Initializing frendle manager...");
    FrendleManager::Instance()->InitializeFrendleManager();
}
