#include "scenes/PlayScreenParts.h"

namespace scenes {

void AddRandomBoxObjects(eng::Engine&, const PlayScreenParts&) {}

}  // namespace scenes
