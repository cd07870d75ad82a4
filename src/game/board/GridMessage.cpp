/*
 * Pops a short coloured message over the board and plays a matching sound. Create builds the
 * bubble, wires its label and image into the behaviour and registers the node as a view; Show
 * later finds that view through the registry, so its callers need no pointer to the message. Text,
 * colour and sound are set before the view is shown, and hiding is left to the view's auto-hide
 * setting.
 */
#include "game/board/GridMessage.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/views/ViewRegistry.h"
#include "game/board/GridMessageLayout.h"

namespace glyphora {

void GridMessage::Show(ViewRegistry& views, std::string_view text, State state) {
    // Comes first so that the timer of a message still on screen cannot cut the new one short.
    HideAtOnce(views, CATEGORY, NAME);
    View* view = views.First(CATEGORY, NAME);
    if (view == nullptr) {
        return;
    }
    if (auto* shown = view->GetNode().GetBehaviour<GridMessage>()) {
        shown->Apply(text, state);
    }
    view->Show();
}

void GridMessage::Apply(std::string_view text, State state) {
    Color color = neutralColor;
    const std::string* sound = nullptr;
    if (state == State::Negative) {
        color = negativeColor;
        sound = &negativeSoundData;
    } else if (state == State::Positive) {
        color = positiveColor;
        sound = &positiveSoundData;
    }
    if (Image* image = background.Get()) {
        image->color = color;
    }
    // Neutral leaves `sound` null and so plays nothing; without a player the message still gets
    // its colour and text.
    if (sound != nullptr && sounds != nullptr) {
        sounds->Play(*sound);
    }
    if (Label* label = message.Get()) {
        label->text = std::string(text);
    }
}

GridMessage& GridMessage::Create(ViewRegistry& views, Node& parent, SoundPlayer* sounds) {
    const MessageParts parts = BuildMessageNode(parent, NAME, {0.5f, 0.5f});
    auto& behaviour = parts.node.AddBehaviour<GridMessage>(sounds);
    behaviour.message = parts.label;
    behaviour.background = parts.background;
    // The game's palette instead of raw primaries: the same meaning, readable with white text.
    const Palette palette;
    behaviour.positiveColor = palette.success;
    behaviour.negativeColor = palette.primaryDeep;
    behaviour.neutralColor = palette.textMuted;
    ViewSettings settings;
    settings.autoHideSeconds = AUTO_HIDE_SECONDS;
    settings.reportsScreen = false;
    settings.showSeconds = 0.15;
    settings.hideSeconds = 0.2;
    views.Add(parts.node, CATEGORY, NAME, settings);
    return behaviour;
}

}  // namespace glyphora
