#pragma once

#include <string>

#include "engine/style/Style.h"

namespace glyphora {

class FirebaseAdBanner;
class Node;

/// Builds the game's promo-banner space under `parent` (the end popup's row, or any screen): a card as
/// wide as `parent` and HEIGHT tall, with the picture at the left, the title and text beside it, the coloured
/// button and a close control, marked "Promo"; an empty placeholder while no banner is shown. The space is
/// wired (FirebaseAdBanner's fields and buttons) and starts loading when its node is first active, which is
/// at once when `parent` is active.
class PromoBannerSpace {
public:
    static constexpr float HEIGHT = 150.0f;

    static FirebaseAdBanner& Build(Node& parent, std::string placement, const StyleSheet& style = {});
};

}  // namespace glyphora
