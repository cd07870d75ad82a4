#pragma once

#include <string_view>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Image;
class Label;
class Node;
class View;
class ViewRegistry;

/// The bubble over the board that shows the word being traced, on the view
/// "Popups"/"GameCurrentWordGridMessage", in the colour the word will take. Main thread only.
class CurrentWordGridMessage final : public Behaviour {
public:
    static constexpr const char* CATEGORY = "Popups";
    static constexpr const char* NAME = "GameCurrentWordGridMessage";
    /// The middle and the height of the bubble, from the top of the 960-unit reference layout.
    static constexpr float CENTER_Y = 204.0f;
    static constexpr float HEIGHT = 48.0f;

    Ref<Label> message;
    Ref<Image> background;

    /// Hides a visible bubble at once, then shows `text` on the first view of that name in the
    /// current word colour. The bubble, or null when no such view carries one.
    static CurrentWordGridMessage* Show(ViewRegistry& views, std::string_view text);
    /// Builds the bubble's view under `parent` and registers it.
    static CurrentWordGridMessage& Create(ViewRegistry& views, Node& parent);

    /// Shows the bubble (taking the current colour) when hidden; otherwise changes only the text.
    void UpdateText(std::string_view text);
    /// False when already visible; otherwise shows `text` and answers true.
    bool ShowIfNeed(std::string_view text);
    /// Empties the text and hides at once.
    void Hide();

private:
    View* OwnView() const;

    ViewRegistry* views = nullptr;  // set by Create and Show; outlives the bubble
};

}  // namespace glyphora
