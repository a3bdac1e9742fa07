#include "things/ThingUpgrade.h"

void ThingUpgrade::Awake() { thingUpgrade = this; }
