#include "frontend/TutorialManager.h"

void TutorialManager::PlayerHandHurtInChallenge() {}
