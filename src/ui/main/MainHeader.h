#pragma once

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

class Button;
class Label;
class Node;

/// The main screen's header: the game's name, the coin balance (kept up to date while shown) with the
/// shop button beside it, and the settings button. Main thread only.
class MainHeader final : public Behaviour {
public:
    static constexpr float HEIGHT = 84.0f;

    Label* coinsText = nullptr;
    Button* shopButton = nullptr;
    Button* settingsButton = nullptr;

    /// Builds the header as a band across the top of `parent`.
    static MainHeader& Build(Node& parent);

    /// Opens the coin shop.
    void OpenShop();
    /// Shows the balance now.
    void RefreshCoins();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Subscription coinsChanged;
    Subscription shopClicked;
    Subscription settingsClicked;
};

}  // namespace glyphora
