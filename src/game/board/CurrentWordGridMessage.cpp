/*
 * Shows the word being entered in a bubble view that is registered once and reused. Create builds
 * the node and registers its view; Show looks that view up again by category and name, fills in
 * colour and text and displays it. UpdateText and ShowIfNeed go back through Show while the bubble
 * is hidden, using the registry address stored in the bubble, so the registry must outlive those
 * calls.
 */
#include "game/board/CurrentWordGridMessage.h"

#include <string>

#include "engine/node/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/views/ViewRegistry.h"
#include "game/board/GridMessageLayout.h"
#include "game/board/WordColorFactory.h"

namespace glyphora {

CurrentWordGridMessage* CurrentWordGridMessage::Show(ViewRegistry& views, std::string_view text) {
    HideAtOnce(views, CATEGORY, NAME);
    View* view = views.First(CATEGORY, NAME);
    if (view == nullptr) {
        return nullptr;
    }
    auto* bubble = view->GetNode().GetBehaviour<CurrentWordGridMessage>();
    if (bubble != nullptr) {
        bubble->views = &views;
        if (Image* image = bubble->background.Get()) {
            image->color = WordColorFactory::CurrentColor();
        }
        if (Label* label = bubble->message.Get()) {
            label->text = std::string(text);
        }
    }
    // The view is shown even if its node lacks this behaviour; the caller then gets null, as it
    // does when no view is registered.
    view->Show();
    return bubble;
}

CurrentWordGridMessage& CurrentWordGridMessage::Create(ViewRegistry& views, Node& parent) {
    // In the strip between the game screen's found-word bar and the board's well, never over the cells.
    const MessageParts parts = BuildMessageNode(parent, NAME, {0.5f, 0.0f});
    parts.node.Transform().anchoredPosition = {0.0f, CENTER_Y};
    // Sets the height alone; the width stays as BuildMessageNode left it.
    parts.node.Transform().sizeDelta.y = HEIGHT;
    auto& bubble = parts.node.AddBehaviour<CurrentWordGridMessage>();
    bubble.message = parts.label;
    bubble.background = parts.background;
    bubble.views = &views;
    ViewSettings settings;
    settings.reportsScreen = false;
    settings.showSeconds = 0.1;
    settings.hideSeconds = 0.1;
    views.Add(parts.node, CATEGORY, NAME, settings);
    return bubble;
}

View* CurrentWordGridMessage::OwnView() const {
    return GetNode().GetBehaviour<View>();
}

void CurrentWordGridMessage::UpdateText(std::string_view text) {
    const View* view = OwnView();
    // A hidden bubble takes the full Show path and so picks up the current word colour; a visible
    // one changes its text and keeps its colour.
    if (view == nullptr || !view->IsVisible()) {
        if (views != nullptr) {
            Show(*views, text);
        }
        return;
    }
    if (Label* label = message.Get()) {
        label->text = std::string(text);
    }
}

bool CurrentWordGridMessage::ShowIfNeed(std::string_view text) {
    const View* view = OwnView();
    if (view != nullptr && view->IsVisible()) {
        return false;
    }
    if (views != nullptr) {
        Show(*views, text);
    }
    // True means the bubble was not visible on entry, even when a null registry kept it from being
    // shown.
    return true;
}

void CurrentWordGridMessage::Hide() {
    if (Label* label = message.Get()) {
        label->text.clear();
    }
    if (View* view = OwnView()) {
        view->CancelAutoHide();
        view->Hide(true);
    }
}

}  // namespace glyphora
