/*
 * Keeps the position in a cycle of word colours and announces each write of it. The first
 * behaviour to wake while none is registered becomes the shared instance that CurrentColor reads.
 * ResetColor and SetColorIndex raise one event common to all instances, and they keep the index
 * inside the list, which GetColor relies on when it indexes without a check.
 */
#include "game/board/WordColorFactory.h"

#include "engine/random/GlobalRandom.h"
#include "engine/style/Style.h"

namespace glyphora {
namespace {

WordColorFactory* instance = nullptr;

}  // namespace

std::vector<Color> WordColorFactory::DefaultColors() {
    // Neighbours in the cycle differ in hue, so consecutive words never look alike.
    return {Color::FromRgb(0xE4572E), Color::FromRgb(0x138D90), Color::FromRgb(0x8E5CD9),
            Color::FromRgb(0xC0661A), Color::FromRgb(0x2F80C8), Color::FromRgb(0xD94F7A),
            Color::FromRgb(0x3C8D3F), Color::FromRgb(0x6A5ACD), Color::FromRgb(0x9E3D6E),
            Color::FromRgb(0x1C8FA8), Color::FromRgb(0xA07818), Color::FromRgb(0x4C6EDB),
            Color::FromRgb(0xC2364A), Color::FromRgb(0x1F8F6A), Color::FromRgb(0xB5479F),
            Color::FromRgb(0x6B8E23), Color::FromRgb(0x5B6B8C), Color::FromRgb(0xB8505A),
            Color::FromRgb(0x2E8B57), Color::FromRgb(0x7B4FA8), Color::FromRgb(0x8A6B3A),
            Color::FromRgb(0x3E7CB1)};
}

WordColorFactory* WordColorFactory::Instance() {
    return instance;
}

Color WordColorFactory::CurrentColor() {
    return instance != nullptr ? instance->GetColor() : Palette{}.primary;
}

Event<>& WordColorFactory::ColorChangedEvent() {
    // Created on first use and independent of any instance, so listeners can subscribe before one
    // wakes.
    static Event<> event;
    return event;
}

void WordColorFactory::Awake() {
    if (instance == nullptr) {
        instance = this;
    }
    ResetColor();
}

void WordColorFactory::OnDestroy() {
    // Destroying a later duplicate must not unregister the first one.
    if (instance == this) {
        instance = nullptr;
    }
}

void WordColorFactory::ResetColor() {
    colorIndex = colors.empty() ? 0 : GlobalRandom::Range(static_cast<int32_t>(colors.size()));
    ColorChangedEvent().Raise();
}

void WordColorFactory::SetColorIndex(int32_t value) {
    if (colors.empty()) {
        colorIndex = value;
    } else {
        const auto count = static_cast<int32_t>(colors.size());
        // `%` keeps the sign of a negative value, hence the added count and second modulo: with 22
        // colours, -1 becomes 21, 22 becomes 0 and 23 becomes 1.
        colorIndex = ((value % count) + count) % count;
    }
    ColorChangedEvent().Raise();
}

Color WordColorFactory::GetColor() const {
    if (colors.empty()) {
        return Palette{}.primary;
    }
    return colors[static_cast<std::size_t>(colorIndex)];
}

}  // namespace glyphora
