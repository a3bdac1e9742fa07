// ClickScreen: the floating damage and reward numbers and the flying coins.
#include "play/ClickScreen.h"

void ClickScreen::SpawnDamageText() {}
void ClickScreen::SpawnRewardText() {}
void ClickScreen::GoldSpawn() {}
