#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "services/audio/GameSounds.h"

namespace glyphora {

class Image;
class Label;
class Node;
class SoundPlayer;
class ViewRegistry;

/// The short message over the board after a traced word, on the view "Popups"/"GameGridMessage" (it
/// hides itself after the view's auto-hide delay). Main thread only.
class GridMessage final : public Behaviour {
public:
    enum class State : int32_t { Positive = 0, Negative = 1, Neutral = 2 };

    static constexpr const char* CATEGORY = "Popups";
    static constexpr const char* NAME = "GameGridMessage";
    static constexpr double AUTO_HIDE_SECONDS = 1.5;

    /// The sound player, if any, must outlive the message.
    explicit GridMessage(SoundPlayer* sounds) : sounds(sounds) {}

    Ref<Label> message;
    Ref<Image> background;
    Color positiveColor{0, 255, 0, 255};
    Color negativeColor{255, 0, 0, 255};
    Color neutralColor{128, 128, 128, 255};
    // The message's own cue; the board plays its try-again sound beside a positive message.
    std::string positiveSoundData{GameSounds::CLICK};
    std::string negativeSoundData{GameSounds::TRY_AGAIN};

    /// Hides a visible message at once, then shows `text` on the first view of that name in the
    /// colour (and with the sound) of `state`; nothing when no such view carries a GridMessage.
    static void Show(ViewRegistry& views, std::string_view text, State state);

    /// Builds the message's view under `parent` (usually the popup layer) and registers it.
    static GridMessage& Create(ViewRegistry& views, Node& parent, SoundPlayer* sounds);

private:
    void Apply(std::string_view text, State state);

    SoundPlayer* sounds;
};

}  // namespace glyphora
