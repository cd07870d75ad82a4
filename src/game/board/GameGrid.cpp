/*
 * Runs the word board: it builds the cells of a level, follows the pointer over them and judges
 * the traced word on release. Update polls the pointer; a press opens the input, and while it is
 * held the cell under it is entered, which comes back through the cell's listener and extends or
 * shortens selectedCells. OnPointerUp then has CheckWord decide, repaints the cells, and clears
 * the selection before raising its own events. A level word stays on the board as found, while
 * another word known to WordsDataManager pays coins and its cells return to Default.
 */
#include "game/board/GameGrid.h"

#include <algorithm>

#include "core/words/WordsDataManager.h"
#include "data/player/DataManager.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/localization/Localization.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/text/CaseMapping.h"
#include "engine/text/Utf.h"
#include "engine/time/ApplicationEvents.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/Raycast.h"
#include "game/board/CurrentWordGridMessage.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGridExtentions.h"
#include "game/board/GridMessage.h"
#include "game/board/ObjectTransformator.h"
#include "game/board/Snarelet.h"
#include "game/board/WordColorFactory.h"

namespace glyphora {
namespace {

constexpr double LAYOUT_REFRESH_DELAY = 0.1;

int Sign(int32_t value) {
    return (value > 0) - (value < 0);
}

// Without a localization the bare text is shown and the term is left out; otherwise the text is
// put in capitals for the current language before it goes into the term.
std::string Translate(const char* term, const std::u16string& text) {
    const Localization* localization = Localization::Instance();
    if (localization == nullptr) {
        return ToUtf8(text);
    }
    return localization->FormatTerm(term, ToUtf8(ToUpperCase(text, localization->CurrentLanguageCode())));
}

}  // namespace

GameGrid::GameGrid(Services services) : services(services) {}

void GameGrid::AdvanceWordColor() {
    if (WordColorFactory* colors = WordColorFactory::Instance()) {
        colors->SetColorIndex(colors->ColorIndex() + 1);
    }
}

void GameGrid::OnEnable() {
    // A half-traced word is tested at once when the game goes to the background.
    pauseSubscription = services.application.applicationPause.Subscribe([this](bool paused) {
        if (paused && !selectedCells.empty()) {
            OnPointerUp();
        }
    });
}

void GameGrid::OnDisable() {
    pauseSubscription = {};
}

void GameGrid::Update() {
    // Safe-area changes and window resizes reach the board as a new rectangle: lay out at once and
    // again a moment later, once the screen around it has settled.
    const Rect rect = GetNode().LocalRect();
    if (rect.width != laidOutSize.x || rect.height != laidOutSize.y) {
        laidOutSize = {rect.width, rect.height};
        RefreshGridLayout();
        // Cancelling first leaves a single pending refresh, so while a window is being resized the
        // delay counts from the last change.
        CancelInvoke("RefreshGridLayout");
        Invoke("RefreshGridLayout", LAYOUT_REFRESH_DELAY, [this] { RefreshGridLayout(); });
    }

    const PrimaryPointer& pointer = services.pointer.Pointer();
    // The press only opens the input, with no cell. The first cell is picked by the raycast on a
    // later frame, while the pointer is still held.
    if (pointer.pressedThisFrame) {
        OnPointerDown(nullptr);
    }
    if (pointer.releasedThisFrame) {
        // Returning here keeps the release frame from adding one more cell after the word was
        // judged.
        OnPointerUp();
        return;
    }
    if (pointer.held && !pointer.pressedThisFrame) {
        EnterCellUnderPointer(pointer.position);
    }
}

void GameGrid::EnterCellUnderPointer(Vec2 position) {
    const std::vector<RaycastHit> hits = RaycastAll(GetNode().GetWorld(), position);
    if (hits.empty()) {
        return;
    }
    // The front-most element only: a popup over the board hides the cells under it. A cell's parts
    // (quarters, letter) catch the ray for it.
    for (Node* node = hits.front().node; node != nullptr; node = node->Parent()) {
        if (auto* cell = node->GetBehaviour<GameCellBase>()) {
            // The entry goes through the cell rather than straight to this board, so a cell that
            // is not interactable swallows it. It repeats in each frame the pointer rests there,
            // which has no effect once the cell is the last of the trace.
            cell->OnPointerEnter();
            return;
        }
        if (node == gridRoot.Get()) {
            return;
        }
    }
}

void GameGrid::ResetLevel() {
    words.clear();
    foundWords.clear();
    foundLevelWords.clear();
    wrongWords.clear();
    accidentallyAppearedWords.clear();
    levelDataWords.clear();
    wordToHint.reset();
    playedLevelAnalyst.reset();
    levelData.reset();
    inputInProcess = false;
}

// `level` must not be the board's own stored level, since ResetLevel drops that one before `level`
// is read.
void GameGrid::PopulateGrid(const LevelData& level, bool interactableCells) {
    const bool boardExisted = dimension > 0;
    if (boardExisted) {
        DestroyExistingCells(false);
    }
    ResetLevel();
    levelData.emplace(level);
    packWord = level.PackWord();
    // The catcher shows only on a level with a pack word to catch (never on the daily level).
    if (Node* catcher = snareletObject.Get()) {
        catcher->SetActive(!packWord.empty());
    }
    playedLevelAnalyst = level.Analytic();
    if (DebugLog::IsEnabled()) {
        DebugLog::Write("packWord: " + ToUtf8(packWord));
    }
    for (const LevelWord& word : level.Words()) {
        words.push_back(word.Word());
        levelDataWords.push_back(word);
    }
    Node* root = gridRoot.Get();
    if (root == nullptr) {
        Log::Error("The board has no grid root; the level is not shown");
        return;
    }
    // A negative size becomes 0, which gives an empty board. The cell at (x, y) sits at x *
    // dimension + y, so on a board of 4 the cell (2, 3) is at index 11.
    dimension = std::max(level.GridDimen(), 0);
    cellsList.assign(static_cast<std::size_t>(dimension) * dimension, {});
    for (int32_t x = 0; x < dimension; ++x) {
        for (int32_t y = 0; y < dimension; ++y) {
            GameCellBase* cell = GameCellBase::Build(cellTemplate, GetNode(), *root, interactableCells, this);
            if (cell == nullptr) {
                // The slot stays an empty reference, so the other cells keep their indexes and
                // CellAt answers null here.
                continue;
            }
            cellsList[static_cast<std::size_t>(x * dimension + y)] = *cell;
            cell->RunAppearanceAnimation(boardExisted);
        }
    }
    RefreshGridLayout();
    for (const LevelWord& word : level.Words()) {
        for (const Letter& letter : word.Letters()) {
            if (GameCellBase* cell = CellAt(letter.Position().X(), letter.Position().Y())) {
                cell->SetLetter(
                    Letter(letter.Char(), LetterPosition(letter.Position().X(), letter.Position().Y())));
            }
        }
    }
}

void GameGrid::DestroyExistingCells(bool immediate) {
    if (dimension == 0) {
        return;
    }
    // The selection points into these cells: a trace in progress ends with them.
    selectedCells.clear();
    if (CurrentWordGridMessage* bubble = currentWordGridMessage.Get()) {
        bubble->Hide();
    }
    for (const Ref<GameCellBase>& cell : cellsList) {
        if (GameCellBase* alive = cell.Get()) {
            alive->Destroy(immediate);
        }
    }
    // The cells may live on until their animation ends, but with the list empty and the dimension
    // 0 CellAt no longer finds them, and a second call does nothing.
    cellsList.clear();
    dimension = 0;
}

GameCellBase* GameGrid::CellAt(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= dimension || y >= dimension) {
        return nullptr;
    }
    return cellsList[static_cast<std::size_t>(x * dimension + y)].Get();
}

std::vector<LetterPosition> GameGrid::GetHintedPositions() const {
    std::vector<LetterPosition> positions;
    for (int32_t x = 0; x < dimension; ++x) {
        for (int32_t y = 0; y < dimension; ++y) {
            if (const GameCellBase* cell = CellAt(x, y); cell != nullptr && cell->IsHinted()) {
                positions.emplace_back(x, y);
            }
        }
    }
    return positions;
}

void GameGrid::RefreshGridLayout() {
    Node* root = gridRoot.Get();
    if (root == nullptr) {
        return;
    }
    auto* layout = root->GetBehaviour<GridLayout>();
    if (layout == nullptr) {
        layout = &root->AddBehaviour<GridLayout>();
        layout->childAlignment = ChildAlignment::MiddleCenter;
    }
    // Three columns stand in while there is no level, which also avoids a division by zero. With a
    // 600-wide rectangle and 5 columns a cell is 120 wide, or maxCellWidth if that is smaller; the
    // height works the same way.
    const int32_t n = dimension > 0 ? dimension : 3;
    const Rect rect = GetNode().LocalRect();
    layout->cellSize = {std::min(rect.width / static_cast<float>(n), static_cast<float>(maxCellWidth)),
                        std::min(rect.height / static_cast<float>(n), static_cast<float>(maxCellHeight))};
    layout->columnCount = n;
    // The letters keep their share of the cell on every board size, descenders inside the face.
    const float letterSize = TypeScale{}.cellLetterScale * std::min(layout->cellSize.x, layout->cellSize.y);
    for (const Ref<GameCellBase>& cell : cellsList) {
        if (Label* label = cell ? cell.Get()->text.Get() : nullptr) {
            label->font.size = letterSize;
        }
    }
}

// ---- press and trace ----

void GameGrid::OnPointerDown(GameCellBase* cell) {
    if (inputInProcess) {
        return;
    }
    inputInProcess = true;
    // The input stays open although nothing is selected: the drag can still start a word on the
    // next free cell it enters.
    if (cell == nullptr || cell->IsFound()) {
        return;
    }
    selectedCells.clear();
    SelectCell(*cell);
    PlaySound(cellClickSoundData);
}

void GameGrid::SelectCell(GameCellBase& cell) {
    selectedCells.push_back(&cell);
    const std::string text = ToUtf8(ToText(selectedCells));
    if (CurrentWordGridMessage* bubble = currentWordGridMessage.Get()) {
        bubble->UpdateText(text);
    } else if (services.views != nullptr) {
        if (CurrentWordGridMessage* shown = CurrentWordGridMessage::Show(*services.views, text)) {
            currentWordGridMessage = *shown;
        }
    }
    cell.Select(true);
}

void GameGrid::OnPointerEnter(GameCellBase& cell) {
    if (cell.IsFound()) {
        return;
    }
    if (!inputInProcess) {
        // With touch input, sliding onto a cell may open the input by itself. OnPointerDown then
        // selects this cell, and the code below finds nothing left to add.
        if (!touchInput) {
            return;
        }
        OnPointerDown(&cell);
    }
    const std::vector<GameCellBase*> cells = GetUnselectedCellsTo(cell);
    if (!cells.empty()) {
        PlaySound(cellClickSoundData);
        for (GameCellBase* next : cells) {
            DisconnectSelectedCells();
            SelectCell(*next);
            ConnectSelectedCells();
        }
        return;
    }
    // Backing up: moving onto an earlier cell of the trace drops the cells after it.
    if (!cell.IsSelected()) {
        return;
    }
    const auto at = std::find(selectedCells.begin(), selectedCells.end(), &cell);
    if (at == selectedCells.end() || at + 1 == selectedCells.end()) {
        return;
    }
    // For a trace A B C D that moves back onto B, C and D are deselected and A B remains.
    for (auto after = at + 1; after != selectedCells.end(); ++after) {
        (*after)->Select(false);
    }
    // This comes before the erase, while the dropped cells are still in the list and their joins
    // can be removed with the rest.
    DisconnectSelectedCells();
    selectedCells.erase(at + 1, selectedCells.end());
    if (CurrentWordGridMessage* bubble = currentWordGridMessage.Get()) {
        bubble->UpdateText(ToUtf8(ToText(selectedCells)));
    }
    ConnectSelectedCells();
}

std::vector<GameCellBase*> GameGrid::GetUnselectedCellsTo(GameCellBase& target) const {
    if (selectedCells.empty()) {
        if (target.IsSelected() || target.IsFound()) {
            return {};
        }
        return {&target};
    }
    const auto& last = selectedCells.back()->GetLetter();
    const auto& goal = target.GetLetter();
    if (!last || !goal) {
        return {};
    }
    const int32_t lastX = last->Position().X();
    const int32_t lastY = last->Position().Y();
    const int dx = Sign(goal->Position().X() - lastX);
    const int dy = Sign(goal->Position().Y() - lastY);
    // The same cell, or any diagonal: nothing to add.
    if (dx == dy || (dx != 0 && dy != 0)) {
        return {};
    }
    // A fast drag along a row or column fills the cells it skipped, up to the first taken one.
    std::vector<GameCellBase*> cells;
    // From (1, 1) to a target at (1, 4) the step is (0, 1) and the cells (1, 2), (1, 3) and (1, 4)
    // are added. If (1, 3) is already taken, only (1, 2) is. The walk ends at the target, at a
    // taken cell or at the board's edge, where CellAt answers null.
    for (int32_t x = lastX + dx, y = lastY + dy;; x += dx, y += dy) {
        GameCellBase* cell = CellAt(x, y);
        if (cell == nullptr || cell->IsSelected() || cell->IsFound()) {
            break;
        }
        cells.push_back(cell);
        if (cell == &target) {
            break;
        }
    }
    return cells;
}

// ---- release ----

void GameGrid::OnPointerUp() {
    if (!inputInProcess) {
        return;
    }
    const bool found = CheckWord();
    DisconnectSelectedCells();
    for (GameCellBase* cell : selectedCells) {
        cell->UpdateStateToFound(found);
    }
    if (found) {
        ConnectSelectedCells();
        if (ToText(selectedCells) == packWord) {
            StartPackWordCatch();
            PlaySound(foundPackWordSoundData);
        } else {
            PlaySound(foundWordSoundData);
        }
        // The colour moves on only after the cells, their joins and the flying copies have been
        // made in the word's own colour.
        AdvanceWordColor();
    }
    if (CurrentWordGridMessage* bubble = currentWordGridMessage.Get()) {
        bubble->Hide();
    }
    // The selection and the input flag are cleared before the events go out, so their handlers see
    // no trace in progress.
    selectedCells.clear();
    inputInProcess = false;
    if (found) {
        WordFoundEvent.Raise();
        StateChangedEvent.Raise();
        if (IsSolved()) {
            LevelSolvedEvent.Raise();
        }
    }
}

// Answers true only for a level word traced on its own cells. The tests run in a fixed order: too
// short, level word, bonus word already taken, known word, mistake. Each branch returns, so a word
// gets a single reaction, and a level word in the wrong place does not earn bonus coins.
bool GameGrid::CheckWord() {
    if (selectedCells.size() < static_cast<std::size_t>(MIN_WORD_LENGTH)) {
        return false;
    }
    const std::u16string text = ToText(selectedCells);
    if (std::find(words.begin(), words.end(), text) != words.end()) {
        const auto word = std::find_if(levelDataWords.begin(), levelDataWords.end(),
                                       [&](const LevelWord& each) { return each.WordEquals(text); });
        if (word != levelDataWords.end() && word->IsSamePositionsSet(ToLettersList(selectedCells))) {
            if (playedLevelAnalyst) {
                playedLevelAnalyst->InputLevelWord(text);
            }
            foundWords.push_back(text);
            foundLevelWords.push_back(*word);
            wordToHint.reset();
            // Hint(false) hides the variants' hint image, which UpdateStateToFound does not touch
            // by itself. It leaves the cells in Default, and OnPointerUp then makes them Found.
            for (GameCellBase* cell : selectedCells) {
                if (cell->IsHinted()) {
                    cell->Hint(false);
                }
            }
            return true;
        }
        if (playedLevelAnalyst) {
            playedLevelAnalyst->InputLevelWordWrongPosition(text);
        }
        ShowGridMessage("Try to find in different way message", text,
                        static_cast<int>(GridMessage::State::Positive));
        PlaySound(tryInDifferentWaySoundData);
        return false;
    }
    if (std::find(accidentallyAppearedWords.begin(), accidentallyAppearedWords.end(), text) !=
        accidentallyAppearedWords.end()) {
        if (playedLevelAnalyst) {
            playedLevelAnalyst->InputAlreadyFilledAcceptedWord(text);
        }
        ShowGridMessage("already found message", text, static_cast<int>(GridMessage::State::Neutral));
        return false;
    }
    if (WordsDataManager::Instance().Contains(text)) {
        // Remembered before the event, so the same word entered later in this level ends in the
        // branch above and pays nothing.
        accidentallyAppearedWords.push_back(text);
        // The screen saves the word on the event; its coins are counted in flight in the same
        // transaction, so a stop never keeps the word without its coins nor pays it twice.
        DataManager::RunInTransaction([&] {
            // One coin per letter: a five-letter word puts 5 in flight, and GrantBonusCoins lands
            // them one by one.
            DataManager::AddCoinsInFlight(static_cast<int32_t>(selectedCells.size()));
            FoundAccidentallyAppearedWordEvent.Raise(text);
        });
        // Comes after the transaction because a coin that cannot fly lands at once, and it has to
        // be counted in flight by then.
        GrantBonusCoins();
        if (playedLevelAnalyst) {
            playedLevelAnalyst->InputAcceptedWord(text);
        }
        PlaySound(foundAccidentallyAppearedWordSoundData);
        StateChangedEvent.Raise();
        return false;
    }
    LevelWord entered(text, ToLetterPositionsList(selectedCells));
    if (playedLevelAnalyst) {
        playedLevelAnalyst->InputMistake(text);
    }
    const auto earlier = std::find_if(wrongWords.begin(), wrongWords.end(),
                                      [&](const LevelWord& each) { return each.WordEquals(text); });
    // The first try is only stored, without a message. The message appears when the text is
    // entered again with letters equal to those of its first stored entry.
    if (earlier == wrongWords.end() || !earlier->LettersEquals(entered.Letters())) {
        wrongWords.push_back(std::move(entered));
        return false;
    }
    ShowGridMessage("dont know this word message", text, static_cast<int>(GridMessage::State::Negative));
    return false;
}

void GameGrid::ShowGridMessage(const char* term, const std::u16string& text, int state) {
    if (services.views != nullptr) {
        GridMessage::Show(*services.views, Translate(term, text), static_cast<GridMessage::State>(state));
    }
}

void GameGrid::PlaySound(const std::string& sound) const {
    if (services.sounds != nullptr && !sound.empty()) {
        services.sounds->Play(sound);
    }
}

// ---- rewards ----

Node& GameGrid::FlightParent() const {
    // The search is for the tagged game screen, the place a destroyed cell also moves to; without
    // one the flight goes under the board's parent, or under the board if it has none.
    for (Node* ancestor = GetNode().Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        if (ancestor->HasTag(GameCellBase::GAME_SCREEN_TAG)) {
            return *ancestor;
        }
    }
    Node* parent = GetNode().Parent();
    return parent != nullptr ? *parent : GetNode();
}

void GameGrid::StartPackWordCatch() {
    if (Snarelet* catcher = snarelet.Get()) {
        catcher->LaunchShowAnimation();
    }
    const Node* target = snareletObject.Get();
    const Vec2 destination = target != nullptr ? target->WorldPosition() : GetNode().WorldPosition();
    Node& parent = FlightParent();
    // The found cells stay on the board; copies of them fly, and each destroys itself on arrival.
    // The delay grows with the index, so the letters leave in the order they were traced.
    for (std::size_t i = 0; i < selectedCells.size(); ++i) {
        if (GameCellBase* clone = selectedCells[i]->Clone(parent, false)) {
            clone->StartPackWordAnimation(destination, static_cast<int>(i));
        }
    }
    PackWordAnimationStartedEvent.Raise();
}

void GameGrid::GrantBonusCoins() {
    const Node* targetNode = animationCoinsTarget.Get();
    const Vec2 target = targetNode != nullptr ? targetNode->WorldPosition() : GetNode().WorldPosition();
    Node* parent = GetNode().Parent() != nullptr ? GetNode().Parent() : &GetNode();
    World& world = GetNode().GetWorld();
    for (std::size_t i = 0; i < selectedCells.size(); ++i) {
        Node* coin = world.Instantiate(defaultBonusCoinTile, parent);
        auto* mover = coin != nullptr ? coin->GetBehaviour<ObjectTransformator>() : nullptr;
        if (mover == nullptr) {
            // Without its flight the coin still counts: the player found the word.
            Log::Error("The bonus coin template " + defaultBonusCoinTile +
                       " cannot fly; the coin is paid at once");
            if (coin != nullptr) {
                world.Destroy(*coin);
            }
            // This path lands its coin here and the flying path lands it on arrival, so each
            // selected cell accounts for one coin either way.
            DataManager::LandCoinsInFlight(1);
            continue;
        }
        coin->SetWorldPosition(selectedCells[i]->GetNode().WorldPosition());
        // The callback holds a reference that may expire and nothing of the board, so the coin is
        // counted even if its node is already gone.
        Ref<Node> landed = *coin;
        mover->StartTransition(
            target,
            [landed] {
                DataManager::LandCoinsInFlight(1);
                if (Node* arrived = landed.Get()) {
                    arrived->GetWorld().Destroy(*arrived);
                }
            },
            0.1 * static_cast<double>(i) + 0.1, false);
    }
    ExtraCoinsReceivedAnimationStartedEvent.Raise();
}

}  // namespace glyphora
