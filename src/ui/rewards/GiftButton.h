#pragma once

#include <cstdint>

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Button;

/// The daily gift: 100 coins on the first day, 180 on the second consecutive day, 300 on every further
/// consecutive day; a missed day starts again at 100. Days turn at 03:00 local time. A second press on
/// the same day (or a clock set back) only says when the next gift comes. Sits on the gift button's
/// node and answers its clicks. Main thread only.
class GiftButton final : public Behaviour {
public:
    /// The press: gives today's gift or says it was taken, each in the message popup.
    void OnClick();

protected:
    void Awake() override;

private:
    Subscription clicked;
};

}  // namespace glyphora
