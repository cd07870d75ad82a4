/*
 * Turns script text into a list of steps and plays them on a running game, at most one pointer
 * event a frame. Step first empties the queue of pointer events, then counts down the rest frames,
 * and then tries the current step through Run, again on each call until it reports true. Steps act
 * by queueing events, so a step's gesture is played out before the next step is looked at. A shot
 * halts all this until ShotTaken is called, and a failure ends the script with the first error
 * kept.
 */
#include "app/ScreenshotScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/Game.h"
#include "app/PackPlayGesture.h"
#include "core/model/LevelData.h"
#include "data/packs/PackData.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupManager.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/screen/GameBoard.h"
#include "game/screen/GameDialog.h"
#include "ui/base/TouchBlocker.h"
#include "ui/main/MainDialog.h"

namespace glyphora {
namespace {

using Kind = ScriptStep::Kind;

// Play asks where the tile is again after this rest, so a list still moving would give it a
// position that is soon out of date.
constexpr int DRAG_REST_FRAMES = 20;

struct StepSyntax {
    std::string_view word;
    Kind kind;
    // What follows the word: nothing, a name, one number, two numbers, the rest of the line (a file).
    enum class Arguments { None, Name, Number, TwoNumbers, Rest } arguments;
};

// The parser compares words exactly, so "Wait" is unknown. A new step needs an entry here and a
// case in Run.
constexpr StepSyntax SYNTAX[] = {
    {"screen", Kind::Screen, StepSyntax::Arguments::Name},
    {"wait", Kind::Wait, StepSyntax::Arguments::Number},
    {"press", Kind::Press, StepSyntax::Arguments::Name},
    {"play", Kind::Play, StepSyntax::Arguments::None},
    {"back", Kind::Back, StepSyntax::Arguments::None},
    {"word", Kind::Word, StepSyntax::Arguments::Number},
    {"hold", Kind::Hold, StepSyntax::Arguments::TwoNumbers},
    {"release", Kind::Release, StepSyntax::Arguments::None},
    {"solve", Kind::Solve, StepSyntax::Arguments::None},
    {"down", Kind::Down, StepSyntax::Arguments::TwoNumbers},
    {"move", Kind::Move, StepSyntax::Arguments::TwoNumbers},
    {"up", Kind::Up, StepSyntax::Arguments::TwoNumbers},
    {"shot", Kind::Shot, StepSyntax::Arguments::Rest},
};

// Takes the next word and accepts it when the whole of it is a number: "3s" fails because stof
// uses one of its two characters. A missing word, "nan", "inf" and negative values are refused
// too, so coordinates cannot be below 0.
float ReadNumber(std::istringstream& words, int line) {
    std::string text;
    words >> text;
    std::size_t used = 0;
    float value = NAN;
    try {
        value = std::stof(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (text.empty() || used != text.size() || !std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument("screenshot script line " + std::to_string(line) +
                                    ": expected a number, 0 or more");
    }
    return value;
}

// Searches depth first in child order and returns the first match. An inactive node hides its
// whole subtree.
Node* FindButtonUnder(Node& node, std::string_view name, std::string_view ancestor, bool underAncestor) {
    if (!node.IsActiveSelf()) {
        return nullptr;
    }
    // The flag is passed by value, so it holds for this node and its descendants but not for its
    // siblings. The node may itself be the named ancestor.
    underAncestor = underAncestor || node.Name() == ancestor;
    if (underAncestor && node.Name() == name && node.GetBehaviour<Button>() != nullptr) {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (Node* found = FindButtonUnder(node.Child(i), name, ancestor, underAncestor)) {
            return found;
        }
    }
    return nullptr;
}

GameGrid* Board() {
    const GameDialog* screen = GameDialog::Instance();
    return screen != nullptr ? screen->GetNode().GetBehaviourInChildren<GameGrid>() : nullptr;
}

}  // namespace

std::vector<ScriptStep> ParseScreenshotScript(const std::string& text) {
    std::vector<ScriptStep> steps;
    std::istringstream lines(text);
    std::string lineText;
    int line = 0;
    while (std::getline(lines, lineText)) {
        // Counted before blank and comment lines are skipped, so errors name the line as an editor
        // shows it.
        ++line;
        // Without a '#', find gives npos and substr keeps the whole line. The cut also applies to
        // the file name of a shot.
        lineText = lineText.substr(0, lineText.find('#'));
        std::istringstream words(lineText);
        std::string word;
        if (!(words >> word)) {
            continue;
        }
        const auto* syntax = std::find_if(std::begin(SYNTAX), std::end(SYNTAX),
                                          [&word](const StepSyntax& entry) { return entry.word == word; });
        if (syntax == std::end(SYNTAX)) {
            throw std::invalid_argument("screenshot script line " + std::to_string(line) + ": unknown step " +
                                        word);
        }
        ScriptStep step;
        step.kind = syntax->kind;
        step.line = line;
        switch (syntax->arguments) {
            case StepSyntax::Arguments::None:
                break;
            case StepSyntax::Arguments::Name:
            case StepSyntax::Arguments::Rest:
                if (syntax->arguments == StepSyntax::Arguments::Rest) {
                    std::getline(words >> std::ws, step.text);
                    // Drops trailing blanks and the carriage return of a Windows line ending,
                    // which would otherwise become part of the file name. For an empty text npos +
                    // 1 wraps to 0, which is a valid place to erase from.
                    step.text.erase(step.text.find_last_not_of(" \t\r") + 1);
                } else {
                    words >> step.text;
                }
                if (step.text.empty()) {
                    throw std::invalid_argument("screenshot script line " + std::to_string(line) + ": " +
                                                word + " needs a name");
                }
                break;
            case StepSyntax::Arguments::Number:
                step.a = ReadNumber(words, line);
                break;
            case StepSyntax::Arguments::TwoNumbers:
                step.a = ReadNumber(words, line);
                step.b = ReadNumber(words, line);
                break;
        }
        std::string extra;
        // Leftover words are an error, so "wait 2 3" is refused instead of running as "wait 2".
        if (words >> extra) {
            throw std::invalid_argument("screenshot script line " + std::to_string(line) + ": unexpected " +
                                        extra);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<ScriptStep> LoadScreenshotScript(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::invalid_argument("cannot read the screenshot script " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScreenshotScript(text.str());
}

ScreenshotScript::ScreenshotScript(Game& game, std::vector<ScriptStep> steps)
    : game(game), steps(std::move(steps)) {}

// Does at most one thing a call: push an event, rest a frame or try a step. While a shot is
// pending it does nothing, so the frame being saved is not disturbed by later steps.
void ScreenshotScript::Step() {
    if (finished || shot) {
        return;
    }
    if (!queued.empty()) {
        // Remembered so that a release step can lift the pointer at the last position sent.
        pointer = queued.front().position;
        game.Input().Push(queued.front());
        queued.pop_front();
        return;
    }
    if (restFrames > 0) {
        --restFrames;
        return;
    }
    if (next >= steps.size()) {
        finished = true;
        return;
    }
    const ScriptStep& step = steps[next];
    const double now = game.GetClock().GameTime();
    // The clock starts at the step's first try, after the previous gesture and its rest have
    // played out. It is not restarted between tries, so the time limit covers the traces of a
    // whole solve step together.
    if (!stepStarted) {
        stepStarted = now;
    }
    if (Run(step)) {
        ++next;
        stepStarted.reset();
    } else if (!finished && now - *stepStarted > PATIENCE_SECONDS) {
        Fail(step, "still waiting after " + std::to_string(static_cast<int>(PATIENCE_SECONDS)) + " s");
    }
}

void ScreenshotScript::ShotTaken(bool saved) {
    if (!saved) {
        // Step moved past the shot step when it set the path, so the step to blame is the one
        // before next.
        Fail(steps[next - 1], "the screenshot was not saved");
    }
    shot.reset();
}

bool ScreenshotScript::Run(const ScriptStep& step) {
    // Queues one event at the step's point and returns true, so the three raw pointer steps are
    // done as soon as they are queued.
    const auto pointerAt = [this, &step](InputEventType type) {
        queued.push_back({type, {step.a, step.b}, {}});
        return true;
    };
    switch (step.kind) {
        case Kind::Screen:
            return game.IsFullyShown(step.text) && !TouchBlocker::IsLocked();
        case Kind::Wait:
            return game.GetClock().GameTime() - *stepStarted >= step.a;
        case Kind::Press: {
            // Locked touches are treated like a missing button: the step waits, as a click would
            // be lost.
            Node* button = TouchBlocker::IsLocked() ? nullptr : FindButton(step.text);
            if (button == nullptr) {
                return false;
            }
            const Vec2 middle = button->WorldBounds().Center();
            queued.push_back({InputEventType::PointerDown, middle, {}});
            queued.push_back({InputEventType::PointerUp, middle, {}});
            return true;
        }
        case Kind::Play:
            return Play();
        case Kind::Back:
            // The back key does not go through the queue; it is sent during this very call.
            game.GetEngine().Application().NotifyBackKey();
            return true;
        case Kind::Word:
        case Kind::Hold:
            return QueueWord(step, step.kind == Kind::Word);
        case Kind::Release:
            queued.push_back({InputEventType::PointerUp, pointer, {}});
            return true;
        case Kind::Solve:
            return Solve();
        case Kind::Down:
            return pointerAt(InputEventType::PointerDown);
        case Kind::Move:
            return pointerAt(InputEventType::PointerMove);
        case Kind::Up:
            return pointerAt(InputEventType::PointerUp);
        case Kind::Shot:
            // The path stays set after the step is done, so the draw step of this frame can find
            // it through ShotPath.
            shot = step.text;
            return true;
    }
    return false;
}

bool ScreenshotScript::QueueWord(const ScriptStep& step, bool release) {
    const GameDialog* screen = GameDialog::Instance();
    GameGrid* grid = Board();
    // A grid without a cell at 0, 0 is treated as a board that is not ready, and the step is tried
    // again.
    if (screen == nullptr || !screen->levelData || grid == nullptr || grid->CellAt(0, 0) == nullptr ||
        TouchBlocker::IsLocked()) {
        return false;
    }
    const std::vector<LevelWord>& words = screen->levelData->Words();
    const auto index = static_cast<std::size_t>(step.a);
    // Waiting cannot give the level more words, so this fails at once. With 5 words, the valid
    // indices are 0 to 4.
    if (index >= words.size()) {
        Fail(step, "the level has " + std::to_string(words.size()) + " words");
        return false;
    }
    const std::vector<Letter>& letters = words[index].Letters();
    // A hold is kept between one letter and the whole word: for a five-letter word, "hold 2 0"
    // presses 1 letter and "hold 2 9" presses 5.
    const std::size_t count =
        release ? letters.size()
                : std::clamp<std::size_t>(static_cast<std::size_t>(step.b), 1, letters.size());
    Vec2 at;
    // A released three-letter word makes five events: a press and a move on the first cell, a move
    // to each of the other two, and the release.
    for (std::size_t i = 0; i < count; ++i) {
        const GameCellBase* cell = grid->CellAt(letters[i].Position().X(), letters[i].Position().Y());
        if (cell == nullptr) {
            return false;
        }
        at = cell->GetNode().WorldBounds().Center();
        queued.push_back({i == 0 ? InputEventType::PointerDown : InputEventType::PointerMove, at, {}});
        if (i == 0) {
            // The press frame casts no ray: the trace starts on the next one.
            queued.push_back({InputEventType::PointerMove, at, {}});
        }
    }
    if (release) {
        queued.push_back({InputEventType::PointerUp, at, {}});
    }
    return true;
}

// Queues at most one word a call and returns false, so Step plays the trace and then calls it
// again with a fresh list of found words. A word the board did not accept is still missing from
// that list and is traced once more. The step is done when the board says it is solved.
bool ScreenshotScript::Solve() {
    const GameDialog* screen = GameDialog::Instance();
    const GameBoard* board = screen != nullptr ? screen->gameGrid.Get() : nullptr;
    if (board == nullptr || !screen->levelData) {
        return false;
    }
    if (board->IsSolved()) {
        return true;
    }
    const std::vector<std::u16string> found = board->GetFoundWords();
    const std::vector<LevelWord>& words = screen->levelData->Words();
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (std::find(found.begin(), found.end(), words[i].Word()) == found.end()) {
            ScriptStep word;
            word.a = static_cast<float>(i);
            // Its result is not needed: if nothing could be queued, the next call picks the same
            // word again.
            QueueWord(word, true);
            return false;
        }
    }
    // All words are found but the board does not count as solved yet, so the step waits for it.
    return false;
}

bool ScreenshotScript::Play() {
    const PackData* pack = PackInProgress();
    if (pack == nullptr || !game.IsFullyShown(MainDialog::VIEW_NAME) || TouchBlocker::IsLocked()) {
        return false;
    }
    const PackPlayGesture gesture = GestureTowardsPlaying(pack->Id);
    // After a drag the step is not done: the next call measures the tile's new position and picks
    // the next gesture. With no gesture to make, nothing is added and the call is repeated after
    // the rest.
    queued.insert(queued.end(), gesture.events.begin(), gesture.events.end());
    restFrames = DRAG_REST_FRAMES;
    return gesture.clicks;
}

// Splits at the last slash: "Menu/Close" looks for Close at or below a node named Menu. Without a
// slash the ancestor is empty and the search starts as if already under it.
Node* ScreenshotScript::FindButton(const std::string& name) const {
    const std::size_t slash = name.rfind('/');
    const std::string ancestor = slash == std::string::npos ? std::string() : name.substr(0, slash);
    const std::string own = slash == std::string::npos ? name : name.substr(slash + 1);
    const Popup* top = game.Popups().LastShown();
    // A popup that is not in the Shown state is not searched first, but its buttons can still be
    // found through the world's roots.
    if (top != nullptr && top->State() == Visibility::Shown) {
        if (Node* found = FindButtonUnder(top->GetNode(), own, ancestor, ancestor.empty())) {
            return found;
        }
    }
    for (Node* root : game.GetWorld().Roots()) {
        if (Node* found = FindButtonUnder(*root, own, ancestor, ancestor.empty())) {
            return found;
        }
    }
    return nullptr;
}

void ScreenshotScript::Fail(const ScriptStep& step, const std::string& why) {
    // The first reason is kept, since later ones may just follow from it.
    if (error.empty()) {
        error = "screenshot script line " + std::to_string(step.line) + ": " + why;
    }
    finished = true;
}

}  // namespace glyphora
