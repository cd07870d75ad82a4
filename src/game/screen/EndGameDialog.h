#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class FirebaseAdBanner;
class Label;
class MoonProgress;
class Node;

/// The end of a regular pack level, shown once the pack's progress counts the level: "Level M of N",
/// the pack's moon growing by this level, a compliment and the key word when the level had one.
/// Next (also the back key) opens the next level, or the pack's completion popup once the pack is
/// completed; Restart plays the pack's current level (again the completion popup after its last level);
/// Home goes to the main screen. Main thread only.
class EndGameDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "EndGamePopup";
    /// Seconds before the moon grows, and before the popup leaves for the completion popup.
    static constexpr double MOON_DELAY_SECONDS = 1.0;
    static constexpr double COMPLETE_PACK_HIDE_SECONDS = 1.0;
    /// The promo banner's placement, and its gap below the panel.
    static constexpr const char* PROMO_PLACEMENT = "end_popup";
    static constexpr float PROMO_GAP = 16.0f;

    /// Shows the popup for `packId`; `packWord` is the level's pack word (empty: none). Null when it is
    /// not registered.
    static EndGameDialog* Show(std::string_view packId, std::u16string_view packWord);
    /// The object of the last showing; null before the first.
    static EndGameDialog* Instance();
    static void Build(Node& instance);

    /// A uniform choice among the non-empty translations of the "Compliments" terms; empty when none.
    static std::string RandomCompliment();

    std::string _packId;
    Label* title = nullptr;
    Label* message1 = nullptr;
    Label* message2 = nullptr;
    MoonProgress* moon = nullptr;
    /// Under the panel; shown after levels 3, 8, 13 … (global numbers) of every pack but the first.
    FirebaseAdBanner* customBanner = nullptr;

    void OnNextClick();
    void OnRestartClick();
    void OnHomeClick();

protected:
    void OnBackPressed() override { OnNextClick(); }

private:
    /// The completed pack's way out: the completion popup at once, the banner away, this popup later.
    void LeaveForCompletion();

    /// Places the rows under the key word's row and sizes the panel: without a key word its row
    /// closes up; with the promo card, panel and card share the middle of the screen.
    void Arrange(bool hasKeyWord, bool promo);

    Node* keyWord = nullptr;
    Node* keyWordRow = nullptr;
    /// The rows under the key word's row with their places when it is shown.
    std::vector<std::pair<Node*, float>> belowKeyWord;
    float panelHeight = 0.0f;
    std::array<Subscription, 3> clicks;
};

}  // namespace glyphora
