#pragma once

#include <cstdint>
#include <vector>

#include "engine/event/Event.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"

namespace glyphora {

/// The cycle of colours found words take, one instance on the game screen. The current colour is
/// `colors[ColorIndex()]`; the board moves on by adding 1 to the index after each found word, and the
/// game screen draws a random start at each level. Main thread only.
class WordColorFactory final : public Behaviour {
public:
    /// The game's word colours: each reads white text at a contrast of at least 3:1.
    static std::vector<Color> DefaultColors();

    explicit WordColorFactory(std::vector<Color> colors = DefaultColors()) : colors(std::move(colors)) {}

    /// The living instance (the first one made while none lives), or null.
    static WordColorFactory* Instance();
    /// The current word colour of the instance; the palette's primary colour when there is none or it
    /// has no colours, so a cell outside a game screen still draws.
    static Color CurrentColor();
    /// Raised on every write of the index and on every reset of any instance.
    static Event<>& ColorChangedEvent();

    /// A uniformly random index (the engine's global generator), then ColorChangedEvent.
    void ResetColor();
    int32_t ColorIndex() const { return colorIndex; }
    /// Stores `value` modulo the number of colours (unchanged with no colours), then ColorChangedEvent.
    void SetColorIndex(int32_t value);
    /// The current colour; CurrentColor's fallback with no colours.
    Color GetColor() const;
    const std::vector<Color>& Colors() const { return colors; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Color> colors;
    int32_t colorIndex = 0;
};

}  // namespace glyphora
