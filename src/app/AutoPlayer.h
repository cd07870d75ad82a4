#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/autoplay/AdShowLog.h"
#include "app/autoplay/AutoplayHand.h"
#include "app/autoplay/AutoplayJournal.h"
#include "app/autoplay/AutoplayLedger.h"
#include "app/autoplay/AutoplayPlanner.h"
#include "core/model/LetterPosition.h"

namespace glyphora {

class Game;
class GameGrid;
class Node;

/// Plays pack levels of a running game as a player would, through the pointer only: it presses play
/// on the tile of the pack in progress (dragging the list to reach it), traces every word of the level
/// cell by cell (press on its first letter, a move per letter, release), and presses Next on the end
/// popup; a full-screen ad is closed with its button once it may be, any other popup is answered with
/// the back key. Once every pack is done it resets the first one from its tile and plays it again. With a
/// seed it varies its play now and then (AutoplayPlanner): wrong and too short traces, extra words, hints
/// bought and spent through the hint buttons, videos watched in the coin shop, the game sent to the
/// background mid-trace, and the game restarted mid-level (RestartWanted: the caller builds the game anew and
/// hands it over with Rebind). It keeps a ledger of what it did and checks the player's data against it at
/// the end. One JSON line per level (pack, level, board size, words, time, outcome) and a summary are written
/// to `out`. Call Step before each frame.
class AutoPlayer {
public:
    /// A level that shows no progress for this many game seconds counts as stuck and ends the run.
    static constexpr double STUCK_SECONDS = 60.0;

    AutoPlayer(Game& game, int levels, std::ostream& out, std::optional<int32_t> seed = std::nullopt);

    /// Pushes this frame's input (at most one pointer event a frame, as a hand would).
    void Step();
    bool Finished() const { return finished; }
    /// Every level ended solved and the player's data is what was played (no fault in the ledger).
    bool Succeeded() const { return finished && solved == levels && faults.empty(); }
    /// The faults found at the end (empty while running).
    const std::vector<std::string>& Faults() const { return faults; }
    const AutoplayLedger& Ledger() const { return ledger; }
    const AdShowLog& Ads() const { return ads; }

    /// Lets the planner's restarts happen (the caller can build the game anew: RunAutoplay).
    void AllowRestarts() { restartsAllowed = true; }
    /// Appends each coin-moving move (an extra word, a hint press, a video) to `file` before making it.
    void KeepJournal(const std::filesystem::path& file) { journal.emplace(file); }
    /// The autoplayer wants the game closed and started again on the same data.
    bool RestartWanted() const { return restartWanted; }
    /// Goes on with `restarted`, the game built anew after RestartWanted.
    void Rebind(Game& restarted);

private:
    void OnMainScreen();
    void OnGameScreen();
    void OnLevelOpened();
    void Play(AutoplayMove move);
    bool TraceLevelWord(int pauseAfter);
    bool TraceBoardPath(AutoplayMove move);
    bool PressHint(AutoplayLedger::Hint hint);
    bool OpenCoinShop();
    bool AskRestart();
    void OnFullScreenAd(Node& root);
    /// Writes the level just ended as solved, once.
    void RecordSolvedLevel();
    void OnLevelEnd();
    void OnTimeChallengeResult();
    void OnPackComplete();
    void OnResetConfirm();
    void OnCoinShop();
    void Finish(const std::string& outcome);
    /// The journal's line for `move` on the level in play, with the move's own fields.
    void Journal(AutoplayMove move, const nlohmann::ordered_json& fields);
    GameGrid* Board() const;
    /// Where the game stands, for a run that got stuck.
    std::string Where() const;

    Game* game;
    int levels;
    std::ostream& out;
    AutoplayHand hand;
    AutoplayPlanner planner;
    AutoplayLedger ledger;
    AdShowLog ads;
    std::optional<AutoplayJournal> journal;
    std::vector<std::string> faults;
    int solved = 0;
    bool finished = false;
    bool restartsAllowed = false;
    bool restartWanted = false;
    // The level on the board: its pack, its number, when it opened; empty pack when none.
    std::string levelPack;
    int32_t levelNumber = 0;
    double levelStart = 0.0;
    double lastProgress = 0.0;
    // A move chosen but not yet possible (a hint after its purchase).
    // The hint whose shop the autoplayer opened, and the coin shop opened for a video.
    bool wantsVideo = false;
    // Frames the main screen has shown with no pack left to play.
    int packlessFrames = 0;
    // Where the button to press was when the list was last dragged to bring it in.
    std::optional<float> draggedAt;
    // The completed pack whose progress the autoplayer asked to reset.
    std::string resettingPack;
    // The coins the shop promised for the video on screen (none when none was asked for).
    std::optional<int32_t> videoReward;
    const Node* adOnScreen = nullptr;
    // What the level must show again once the restarted game has reopened it.
    struct SavedLevel {
        std::string packId;
        std::vector<std::u16string> found;
        std::vector<std::u16string> extras;
        std::vector<LetterPosition> hinted;
    };
    std::optional<SavedLevel> restoreCheck;
    int finishFrames = 0;
};

}  // namespace glyphora
