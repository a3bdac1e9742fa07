#include "play/GemSpawnMove.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/DataCtrl.h"
#include "platform/Engine.h"

void GemSpawnMove::Start() { GemDestiPos = engine().FindWithTag("GemDestiPos"); }

void GemSpawnMove::Pay() {
    DataCtrl* d = DataCtrl::dataCtrl.get();
    if (!d) return;
    // Held at the ends of the int range rather than wrapping round.
    const std::int64_t sum = static_cast<std::int64_t>(d->gem()) + gemRewardAmount;
    d->gem(static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max())));
}
