#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"

namespace eng {
class Text;
}

// The "+amount" that rises from the reward anchor after a paid break or a gold-bar tap
// and fades out. The gold was paid by whoever made it; the number only shows it, except
// that the one showing a gold-bar break plays the coins sound and clears the store's
// flag that the break is waiting for its number.
class RewardTextMove : public eng::Component {
    ENG_COMPONENT(RewardTextMove)
public:
    eng::Ref<eng::Rigidbody2D> rb;

    void Start() override;
    void Update() override;

private:
    void WriteAmount();

    eng::Ref<eng::Text> text_;
};
