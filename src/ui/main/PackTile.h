#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/packs/PackData.h"
#include "engine/event/Event.h"
#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Button;
class Label;
class Node;
class ProgressBar;
class PulseAnimation;
class ScrollView;

/// One tile of the pack list: the pack's number, fact, description and progress, and the controls of
/// the pack's state (play, reset, share, the fact). The tile's node is the list's slot; `container` is
/// its visual body, which the edge effects move, scale and turn as the tile nears the edges of the
/// scroll view. Built by the tile templates (PackTileTemplates); PackTilesList places and refills it.
/// Main thread only.
class PackTile final : public Behaviour {
public:
    enum class State : int32_t { Locked = 0, Unlocked = 1, Completed = 2 };

    /// The drawing layer a tile takes while a tutorial points at it (above the tutorial's overlay,
    /// below the popups).
    static constexpr int PRIORITIZED_DRAW_LAYER = 600;

    PackData packData;
    int32_t m_packNumber = 0;

    Label* number = nullptr;
    Label* title = nullptr;
    Label* description = nullptr;
    Label* progressText = nullptr;
    ProgressBar* progressor = nullptr;
    Node* m_lockedUIObjectsContainer = nullptr;
    Node* m_unlockedUIObjectsContainer = nullptr;
    Node* m_completedUIObjectsContainer = nullptr;
    Button* playButton = nullptr;
    PulseAnimation* playPulse = nullptr;
    Node* container = nullptr;
    /// Width over height of the tile; the list makes every tile this shape.
    float aspectRatio = 2.2f;
    /// The view whose edges the tile reacts to; set by the list.
    Ref<ScrollView> scrollView;

    /// Raised after every press of play.
    Event<> OnPlayClickedEvent;

    /// The state a pack shows: Locked unless unlocked, else Completed once every level is finished.
    static State StateOf(const PackData& pack);
    /// The progress shown, 0 to 1 for a pack in play: finished levels over levels, in single
    /// precision; a pack without levels reads 1.
    static float ProgressOf(const PackData& pack);

    State CurrentState() const { return state; }
    /// Shows the pack of catalogue index `packNumber`: state, texts and progress.
    void ApplyPackInfo(int32_t packNumber, const PackData& pack);

    void OnPlayClick();
    void OnResetClick();
    void OnShareClick();
    void OnShowSecretClick();

    const std::string& PackId() const { return packData.Id; }
    void StartPlayButtonAnimation();
    void StopPlayButtonAnimation();
    void PrioritizeCanvasSorting();
    void ResetCanvasSortingToDefault();

    /// Fades, shrinks and turns the body by the tile's place in the scroll view (see the .cpp).
    void UpdateEdgeEffects();
    /// The tile's pivot (its bottom centre) in the scroll view's space, y up, the view's top edge at 0.
    Vec2 PositionInView() const;

    /// Makes `button` call `action` on this tile (the templates wire the controls with it).
    void Bind(Button& button, void (PackTile::*action)());

    /// Resets the progress of the pack `packId` (catalogue index `packNumber`) after the player agreed:
    /// progress 0, its saved level removed, reported; the tile showing it is refreshed. Other packs
    /// stay as they are.
    static void ResetPack(const std::string& packId, int32_t packNumber, PackTile* shownOn);

protected:
    void LateUpdate() override { UpdateEdgeEffects(); }

private:
    static void SetText(Label* label, const std::string& text);
    void SetAlpha(float alpha);

    std::vector<Subscription> clicks;
    State state = State::Locked;
    Vec2 previousLocalPoint{0.0f, 0.0f};
    bool prioritized = false;
};

}  // namespace glyphora
