#include "modes/ChallangeMananger.h"

void ChallangeMananger::Awake() { challangeManager = this; }

void ChallangeMananger::DestroyThing() {}

void ChallangeMananger::ClearStage() {}
