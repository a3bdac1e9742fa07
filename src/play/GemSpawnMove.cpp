#include "play/GemSpawnMove.h"

#include <cstdint>

#include "core/DataCtrl.h"
#include "platform/Engine.h"
#include "platform/Saturate.h"

void GemSpawnMove::Start() { GemDestiPos = engine().FindWithTag("GemDestiPos"); }

void GemSpawnMove::Pay() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    // Held at the ends of the int range rather than wrapping round.
    d->gem(eng::SaturatingAdd(d->gem(), std::int32_t{gemRewardAmount}));
}
