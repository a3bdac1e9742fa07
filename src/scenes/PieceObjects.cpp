#include "scenes/PlayScreenParts.h"

namespace scenes {

void AddPieceObjects(eng::Engine&, const PlayScreenParts&) {}

}  // namespace scenes
