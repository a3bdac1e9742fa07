#pragma once

#include <cstdint>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// Whether the panel a component's per-frame refresh belongs to is shown (no panel counts
// as shown), looked at again only once something was shown, hidden, made, destroyed or
// moved since: a frame that changes none of that reaches no object for it. The panel
// reference is the scene's, set while the scene is built and not changed after.
class PanelShown {
public:
    bool Get(const eng::Engine& engine, const eng::Ref<eng::GameObject>& panel) {
        const std::uint64_t activity = engine.ActivityRevision();
        const std::uint64_t objects = engine.HierarchyRevision();
        if (!known_ || activity != activity_ || objects != objects_) {
            known_ = true;
            activity_ = activity;
            objects_ = objects;
            const eng::GameObject* p = panel.get();
            shown_ = !p || p->activeInHierarchy();
        }
        return shown_;
    }

private:
    bool known_ = false;
    bool shown_ = false;
    std::uint64_t activity_ = 0;
    std::uint64_t objects_ = 0;
};
