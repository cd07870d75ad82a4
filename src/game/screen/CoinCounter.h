#pragma once

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Label;

/// The player's coins on a label, kept current while the label is on screen.
class CoinCounter final : public Behaviour {
public:
    Ref<Label> text;

protected:
    void OnEnable() override;
    void OnDisable() override { coinsChanged.Reset(); }

private:
    void Refresh();

    Subscription coinsChanged;
};

}  // namespace glyphora
