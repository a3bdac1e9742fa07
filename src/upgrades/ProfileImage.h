#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace eng {
class Image;
}

// The profile picture's references, kept with the picture for the scene's use; the
// behaviour is PlayerInfoManager's.
class ProfileImage : public eng::Component {
    ENG_COMPONENT(ProfileImage)
public:
    eng::Ref<eng::Image> profileImage;
    std::array<std::string, 2> images;
    eng::Ref<eng::GameObject> charPurchasePanel;
    eng::Ref<eng::GameObject> char2LockImg;
    eng::Ref<eng::GameObject> thingUpgradeObj;
};
