#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/event/Subscription.h"
#include "ui/base/BasePopup.h"

namespace glyphora {

class Label;
class Node;

/// The data-processing consent question of the loading sequence. Agree and Disagree store the answer as
/// DataManager::HasGDPRConsent; the consent action is answered exactly once per showing: true, false,
/// or no value when the popup closes any other way (OK, the back key). Then it is forgotten.
class GDPRDialog final : public BasePopup {
public:
    static constexpr std::string_view POPUP_NAME = "GDPRPopup";
    using ConsentAction = std::function<void(std::optional<bool>)>;

    /// Shows the popup; an empty title or message keeps the popup's own text. Null when it is not
    /// registered (the action is then never answered).
    static GDPRDialog* Show(std::string title, std::string message, ConsentAction consentAction);
    /// The object of the last showing; null before the first.
    static GDPRDialog* Instance();
    /// True when no consent popup has been shown or the last one is not visible.
    static bool IsNotVisibleNow();
    static void Build(Node& instance);

    Label* title = nullptr;
    Label* message = nullptr;

    void Agree();
    void Disagree();
    void Ok();

private:
    void Answer(std::optional<bool> consent);

    ConsentAction consentAction;
    // The design's texts, shown whenever a showing gives none.
    std::string designTitle;
    std::string designMessage;
    Subscription hidden;
    Subscription agreeClicked;
    Subscription disagreeClicked;
    Subscription okClicked;
};

}  // namespace glyphora
