#pragma once

namespace glyphora {

class TemplateRegistry;

/// The board's other templates: the flying bonus coin and the pack-word catcher.
struct BoardTemplates {
    /// A coin with an ObjectTransformator and the animator that drives its flight.
    static constexpr const char* BONUS_COIN = "BonusCoinTile";
    /// A Snarelet with its look (shadow, dark and light inner parts) and its catch animation, which
    /// ends in a disappearance state carrying SnareletDissapearedBehaviour.
    static constexpr const char* SNARELET = "Snarelet";
    static constexpr float COIN_SIZE = 44.0f;
    static constexpr float SNARELET_SIZE = 96.0f;

    static void Register(TemplateRegistry& templates);
};

}  // namespace glyphora
