#pragma once

#include <array>

#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Button;
class Image;
class Node;

/// The rating popup: five stars, then Rate. Four or five stars ask for a store review; one to three ask
/// whether to write to support instead. Either way the player counts as having rated.
class RateDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "RatePopup";
    /// Ratings above this number of stars go to the store.
    static constexpr int GOOD_RATE_INDEX = 3;

    /// Shows the popup once after the completion dialog asked for it, unless the player has rated.
    /// Returns the popup when it was shown.
    static RateDialog* ShowIfNeed();
    /// The object of the last showing; null before the first.
    static RateDialog* Instance();
    static void Build(Node& instance);

    /// Ordered: the k-th button stands for k stars.
    std::array<Button*, 5> starButtons{};
    Color defaultImage;
    Color activeImage;
    Node* rateButton = nullptr;
    Node* laterButton = nullptr;
    /// The stars chosen, 0 before a star is pressed.
    int SelectedStarIndex() const { return selectedStarIndex; }

    /// A star button was pressed; `stars` from 1 to 5.
    void SelectStars(int stars);
    void Rate();
    void Later() { HideInternal(); }

private:
    static RateDialog* Show();

    int selectedStarIndex = 0;
    std::array<Subscription, 5> starClicked;
    Subscription rateClicked;
    Subscription laterClicked;
};

}  // namespace glyphora
