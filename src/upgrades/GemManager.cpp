#include "upgrades/GemManager.h"

#include "platform/Engine.h"

void GemManager::Awake() {
    auto& prefs = engine().prefs();
    if (!prefs.HasKey("gem")) prefs.SetInt("gem", 50);
    if (!prefs.HasKey("gold")) prefs.SetString("gold", "600");
    gemManager = this;
}
