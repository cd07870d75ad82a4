#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Animator;
class Button;
class Label;
class Node;
class PaginationContainer;
class PulseAnimation;

/// The dialog after a pack's last level: the pack's fact as the title and its description in pages of
/// about PartLength characters, turned with prev and next. The menu and share buttons show once the
/// last page has been reached; menu (and then the back key) returns to the main screen. Page turns run
/// through the animator: the triggers "ShowNextPart" and "ShowPrevPart" play a turn whose events call
/// ShowPart and, at its end, ChangePartComplete. Main thread only.
class CompletePackDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "CompletePackPopup";
    static constexpr int PartLength = 180;
    static constexpr int MinLength = 30;
    /// Seconds of reading before the first page's buttons wake.
    static constexpr double INITIAL_BUTTON_CHECK_DELAY = 5.0;

    /// Shows the dialog for the pack; null when it is not registered or the pack is not in the
    /// catalogue.
    static CompletePackDialog* Show(std::string_view packId);
    /// The object of the last showing; null before the first.
    static CompletePackDialog* Instance();
    static void Build(Node& instance);

    /// The text cut at single blanks into parts: words join a part while its length (UTF-16 units)
    /// plus the word's stays below `partLength`; a last part shorter than `minLength` joins the part
    /// before it. Never gives an empty part beside others.
    static std::vector<std::string> SplitMessageToParts(std::string_view text, int partLength, int minLength);

    Label* title = nullptr;
    Label* message = nullptr;
    Animator* animator = nullptr;
    Node* menuButton = nullptr;
    Node* shareButton = nullptr;
    Button* prevButton = nullptr;
    Button* nextButton = nullptr;
    PulseAnimation* nextPulse = nullptr;
    PaginationContainer* paginationContainer = nullptr;

    const std::string& PackId() const { return packId; }
    const std::vector<std::string>& Parts() const { return parts; }
    bool IsPartChangeRunning() const { return partChangeRunning; }

    void Next();
    void Prev();
    /// Shows the part `direction` away from the current one and marks its dot (animation event).
    void ShowPart(int direction);
    /// The page turn is over (animation event).
    void ChangePartComplete();
    void Menu();
    void ShareClick();

protected:
    void OnBackPressed() override;

private:
    void InitialButtonCheck();
    void SetEndButtonsShown(bool shown);
    void UpdateButtons();

    Node* panel = nullptr;
    Node* panelShadow = nullptr;
    float panelHeight = 0.0f;
    float endRowHeight = 0.0f;
    std::string packId;
    std::vector<std::string> parts;
    bool partChangeRunning = false;
    std::vector<Subscription> subscriptions;
};

}  // namespace glyphora
