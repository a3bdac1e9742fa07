#include "scenes/PlayScreenParts.h"

namespace scenes {

void AddFloaterObjects(eng::Engine&, const PlayScreenParts&) {}

}  // namespace scenes
