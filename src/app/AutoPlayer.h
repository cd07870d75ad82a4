#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <string>

#include "app/AutoplayTutorialHand.h"
#include "engine/input/InputEvent.h"

namespace glyphora {

class Game;
class GameGrid;
class Node;

/// Plays pack levels of a running game as a player would, through the pointer only: it presses play
/// on the tile of the pack in progress (dragging the list to reach it), traces every word of the level
/// cell by cell (press on its first letter, a move per letter, release), and presses Next on the end
/// popup; a full-screen ad is closed with its button once it may be, any other popup is answered with
/// the back key. One JSON line per level (pack, level, board
/// size, words, time, outcome) and a summary are written to `out`. Call Step before each frame.
class AutoPlayer {
public:
    /// A level that shows no progress for this many game seconds counts as stuck and ends the run.
    static constexpr double STUCK_SECONDS = 60.0;

    AutoPlayer(Game& game, int levels, std::ostream& out);

    /// Pushes this frame's input (at most one pointer event a frame, as a hand would).
    void Step();
    bool Finished() const { return finished; }
    /// Every level ended solved and the saved progress is what was played.
    bool Succeeded() const { return finished && solved == levels && ProgressMatches(); }

private:
    void OnMainScreen();
    void OnGameScreen();
    void OnLevelEnd();
    void OnPackComplete();
    void Finish(const std::string& outcome);
    void QueueClick(const Node& node);
    void Wait(int frames) { waitFrames = frames; }
    GameGrid* Board() const;
    bool ProgressMatches() const;

    Game& game;
    int levels;
    std::ostream& out;
    std::deque<InputEvent> queued;
    AutoplayTutorialHand tutorialHand{game, queued};
    int waitFrames = 0;
    int solved = 0;
    bool finished = false;
    // The level on the board: its pack, its number, when it opened; empty pack when none.
    std::string levelPack;
    int32_t levelNumber = 0;
    double levelStart = 0.0;
    double lastProgress = 0.0;
    std::map<std::string, int32_t> startProgress;
    std::map<std::string, int32_t> played;
};

}  // namespace glyphora
