#pragma once

#include <string>
#include <vector>

#include "engine/event/Subscription.h"
#include "engine/math/Geometry.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "engine/routine/Routine.h"
#include "game/board/GameGrid.h"
#include "services/audio/GameSounds.h"

namespace glyphora {

class Animator;
class Engine;
class GameCellBase;
class InputFrame;
class MusicSource;
class Node;
class VideoAdsHand;

/// The ad demo's board: the game's own board (GameGrid with its cells, joins, word colours and word
/// bubble) played by an artificial hand instead of a player. The hand is a finger on the glass: while
/// it is pressed, its position goes into the frame's input as the primary pointer, so the board selects,
/// judges and marks words exactly as in a level. Two animators drive it from one timeline
/// (AdDemoScript): the hand's path, and this board's events (press, release, clear the board, the
/// title letter by letter, the call to action). Main thread only.
class VideoAdsGameView final : public Behaviour {
public:
    /// Its registered view name (category "Popups"), shown when the demo starts.
    static constexpr const char* VIEW_NAME = "AdDemo";

    struct Services {
        /// Its input step carries the hand's touches into `input`, which the board's pointer reads.
        Engine& engine;
        InputFrame& input;
        GameGrid::Services board;
        /// The music, or none.
        MusicSource* music = nullptr;
    };

    /// Builds the demo's screen under `parent` (the view of VIEW_NAME, the board, the hand, the title
    /// and the call to action); the views, if any, get the word bubble.
    static VideoAdsGameView& Build(Node& parent, const Services& services);

    explicit VideoAdsGameView(const Services& services);

    bool enableWordBadge = true;
    bool enableMusic = true;
    float musicVolume = 0.6f;
    Ref<VideoAdsHand> hand;
    Ref<GameGrid> grid;
    Ref<Node> gridContainer;
    Ref<Node> titleCellsContainer;
    Ref<Node> playNowContainer;
    Color titleBackgroundColor;
    Color titleForegroundColor;
    std::string titleApearenceSoundData{GameSounds::FOUND_WORD};

    // The animation events.
    void StartPressAnimation();
    void StartUnpressAnimation();
    void AnimateTitleShow();
    void HideGridCells();
    void ShowPlayNow();

    /// The title cells in child order; empty before the demo starts.
    std::vector<GameCellBase*> TitleCells() const;
    /// Whether the script has begun (the timelines are built once the board is laid out).
    bool Started() const { return started; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Begin();
    Routine ShowTitle();
    void BuildTitleCells();
    void FeedHandTouch();

    Services services;
    Subscription inputStep;
    std::vector<Subscription> events;
    bool started = false;
    bool touching = false;
    Vec2 lastTouch;
};

}  // namespace glyphora
