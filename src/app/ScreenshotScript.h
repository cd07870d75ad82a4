#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace glyphora {

class Game;
class Node;

/// One step of a screenshot script.
struct ScriptStep {
    enum class Kind { Screen, Wait, Press, Play, Back, Word, Hold, Release, Solve, Down, Move, Up, Shot };
    Kind kind = Kind::Wait;
    /// Screen: the view or popup; Press: the button's node name, optionally under "Ancestor/"; Shot: the
    /// file.
    std::string text;
    /// Wait: seconds; Word and Hold: the level word's index; Down, Move, Up: x.
    float a = 0.0f;
    /// Hold: the number of its letters pressed; Down, Move, Up: y.
    float b = 0.0f;
    int line = 0;
};

/// Reads a script: one step a line, `#` starts a comment. Steps:
///   screen NAME      wait until that screen or popup is fully shown and touches are free
///   wait S           let S seconds of game time pass
///   press NAME       click the middle of the active button named NAME (`Ancestor/NAME` narrows it);
///                    the top popup is searched first
///   play             play the pack in progress: its tile's play button, the list dragged to reach it
///   back             the back key
///   word I           trace word I of the level on the board (0 is the first) and release
///   hold I K         press the first K letters of word I and keep holding
///   release          lift the pointer where it is
///   solve            trace every word not found yet
///   down X Y, move X Y, up X Y    the pointer at a point in layout units
///   shot FILE        save a PNG of this frame (the rest of the line names the file)
/// Throws std::invalid_argument naming the line of the first bad step.
std::vector<ScriptStep> ParseScreenshotScript(const std::string& text);
/// The same from a file; throws std::invalid_argument when it cannot be read.
std::vector<ScriptStep> LoadScreenshotScript(const std::filesystem::path& file);

/// Plays a script on a running game through its pointer and back key, as a player would, to stage the
/// states worth a screenshot. Call Step before each frame; in the frame's draw step, save the frame to
/// ShotPath() when it has one and report it with ShotTaken.
class ScreenshotScript {
public:
    /// A step that waits for something (a screen, a button, the board) longer than this fails the script.
    static constexpr double PATIENCE_SECONDS = 60.0;

    ScreenshotScript(Game& game, std::vector<ScriptStep> steps);

    void Step();
    /// The file this frame is to be saved to, if any.
    const std::optional<std::filesystem::path>& ShotPath() const { return shot; }
    void ShotTaken(bool saved);

    bool Finished() const { return finished; }
    /// Every step ran and every shot was saved.
    bool Succeeded() const { return finished && error.empty(); }
    const std::string& Error() const { return error; }

private:
    // Whether the current step has done its part; false while it waits.
    bool Run(const ScriptStep& step);
    bool QueueWord(const ScriptStep& step, bool release);
    bool Solve();
    bool Play();
    Node* FindButton(const std::string& name) const;
    void Fail(const ScriptStep& step, const std::string& why);

    Game& game;
    std::vector<ScriptStep> steps;
    std::size_t next = 0;
    std::deque<InputEvent> queued;
    // Frames to rest after the queued gesture (a dragged list coasting to a stop).
    int restFrames = 0;
    std::optional<double> stepStarted;
    std::optional<std::filesystem::path> shot;
    Vec2 pointer;
    bool finished = false;
    std::string error;
};

}  // namespace glyphora
