#pragma once

#include <cstdint>

#include "data/player/ResourceItem.h"
#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Label;
class Node;

/// A hint button's stock or price: with hints in stock it shows how many; without, their price in
/// coins, and a press buys one (or opens the shop when the coins do not reach). Follows the stock's
/// changes while enabled. Main thread only.
class ResourceItemView final : public Behaviour {
public:
    enum class ViewState { None = 0, Activated = 1, Available = 2, NotAvailable = 3, Locked = 4 };

    ResourceItem resourceItem = ResourceItem::Letter;
    /// When false, a press leaves the view activated.
    bool useAtOnce = true;
    Node* availableContainer = nullptr;
    Node* lockedContainer = nullptr;
    Node* activatedContainer = nullptr;
    Node* priceContainer = nullptr;
    Node* quantityContainer = nullptr;
    Label* priceText = nullptr;
    Label* quantityText = nullptr;

    ViewState State() const { return state; }
    bool Locked() const { return state == ViewState::Locked; }
    void SetLocked(bool value);
    void Deactivate() { Refresh(true); }
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t Quantity() const;
    int32_t Price() const;
    void SetState(ViewState value);
    void Refresh(bool resetActivated);

    ViewState state = ViewState::None;
    Subscription stockChanged;
};

}  // namespace glyphora
