// ClickScreen: the random box and its reward panel.
#include "play/ClickScreen.h"

void ClickScreen::RanadomBoxAppear() {}
