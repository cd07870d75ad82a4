#pragma once

#include <vector>

#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Label;

/// A coin counter: shows the coin balance and follows its changes. Every enabled counter is listed, so
/// flying coins find the nearest one. Main thread only.
class Coins final : public Behaviour {
public:
    /// The label that shows the balance; the label on the same node unless set before Awake.
    Label* text = nullptr;

    /// The enabled counter whose centre lies nearest to `canvasPoint`; null when none is enabled.
    static Coins* Nearest(Vec2 canvasPoint);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBalance();

    Subscription balanceChanged;
};

}  // namespace glyphora
