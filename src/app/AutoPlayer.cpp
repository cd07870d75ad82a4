/*
 * Plays the game by itself through the screen, with taps, drags and traces, and checks the outcome
 * against its own books. Step runs repeatedly and does at most one thing: it lets the hand finish
 * its gesture, then answers whatever is on top, from tutorial and ad to popup and screen. On an
 * open level the planner picks the next move. The ledger and the ad record note what should follow
 * from each action, and Finish compares and reports. A restart hands over to a new Game through
 * Rebind, with the expected level state kept in between.
 */
#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/PackPlayGesture.h"
#include "app/autoplay/AutoplayTutorialHand.h"
#include "app/autoplay/BoardPaths.h"
#include "app/autoplay/SceneQueries.h"
#include "config/RCManager.h"
#include "core/model/LevelData.h"
#include "core/words/WordsDataManager.h"
#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "engine/node/Node.h"
#include "engine/text/Utf.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/views/Popup.h"
#include "engine/views/PopupManager.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/screen/EndGameDialog.h"
#include "game/screen/GameBoard.h"
#include "game/screen/GameDialog.h"
#include "game/screen/GameHeader.h"
#include "game/screen/ResultGameDialog.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdOverlayPresentation.h"
#include "services/ads/AdRuleBook.h"
#include "ui/base/TouchBlocker.h"
#include "ui/main/CompletePackDialog.h"
#include "ui/main/MainDialog.h"
#include "ui/main/PackTile.h"
#include "ui/main/PackTilesList.h"
#include "ui/main/ResetPackProgressConfirmDialog.h"
#include "ui/rewards/ShopDialog.h"

namespace glyphora {
namespace {

// Frames the board needs for its populate delay and the cells' entry.
constexpr int LEVEL_OPEN_FRAMES = 90;
// Frames the autoplayer rests after its last level, so coins in flight land before the check.
constexpr int FINISH_FRAMES = 120;
// Counted in steps on the main screen without a pack in progress, not in seconds.
constexpr int REPLAY_WAIT_FRAMES = 180;
constexpr int32_t WRONG_TRACE_LENGTH = 4;
constexpr int32_t EXTRA_WORD_LENGTH = 5;

bool Contains(const std::vector<std::u16string>& texts, const std::u16string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Takes its argument by value, so the caller's list keeps its order.
std::vector<std::u16string> Sorted(std::vector<std::u16string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Positions become plain pairs because pairs have a ready-made order to sort and compare by, first
// x, then y.
std::vector<std::pair<int32_t, int32_t>> Sorted(const std::vector<LetterPosition>& positions) {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const LetterPosition& position : positions) {
        pairs.emplace_back(position.X(), position.Y());
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Reads the remote configuration anew on each call, so an ad is judged by the values in force when
// it appears. If the ad configuration can't be read, the interval is 0.0.
InterstitialRules RulesNow() {
    const std::optional<AdConfig> config = AdConfig::FromJsonText(RCManager::GetString(AD_CONFIG_KEY));
    return {config ? config->GetShowInterval("game") : 0.0,
            static_cast<double>(RCManager::GetInt("promo_show_first_interstitial_delay", 0))};
}

}  // namespace

AutoPlayer::AutoPlayer(Game& game, int levels, std::ostream& out, std::optional<int32_t> seed)
    : game(&game), levels(levels), out(out), planner(seed), lastProgress(game.GetClock().GameTime()) {
    ads.StartSession(lastProgress);
}

// Must be called with the new Game before Step does anything again after a restart. The gesture
// and the ad node belong to the old game and are dropped. Clearing levelPack makes the level count
// as newly opened, while restoreCheck is kept on purpose for the comparison on the restored board.
// Times restart from the new game's clock.
void AutoPlayer::Rebind(Game& restarted) {
    game = &restarted;
    restartWanted = false;
    hand.Drop();
    adOnScreen = nullptr;
    levelPack.clear();
    lastProgress = restarted.GetClock().GameTime();
    ads.StartSession(lastProgress);
}

// The order of the checks decides who gets the step: a running gesture comes before everything on
// screen, then the tutorial, an ad, a popup, and last the screen beneath. Each branch returns, so
// two handlers never act in the same step.
void AutoPlayer::Step() {
    if (finished || restartWanted) {
        return;
    }
    if (solved >= levels) {
        if (++finishFrames >= FINISH_FRAMES) {
            Finish("done");
        }
        return;
    }
    // True means the gesture is still going on, so nothing new may be started and the stuck check
    // waits too.
    if (hand.Step(game->Input(), game->GetEngine().Application())) {
        return;
    }
    const double now = game->GetClock().GameTime();
    // Stands before the touch-lock check, so that a lock which never lifts still ends the run.
    if (now - lastProgress > STUCK_SECONDS) {
        Finish("stuck");
        return;
    }
    if (TouchBlocker::IsLocked()) {
        return;
    }
    if (TapThroughTutorial(*game, hand)) {
        lastProgress = now;
        return;
    }
    // The overlay node alone isn't enough; it must contain a full-screen ad.
    if (Node* adRoot = game->GetWorld().Find("AdOverlay");
        adRoot != nullptr && adRoot->GetBehaviourInChildren<FullScreenAdOverlay>() != nullptr) {
        OnFullScreenAd(*adRoot);
        return;
    }
    // Forgotten as soon as no ad is shown, so the next one counts as new even if its node has the
    // same address.
    adOnScreen = nullptr;
    PopupManager& popups = game->Popups();
    if (popups.IsAnyVisible()) {
        const Popup* top = popups.LastShown();
        // A popup that is still opening or closing is left alone until it is fully shown.
        if (top == nullptr || top->State() != Visibility::Shown) {
            return;
        }
        if (top->Name() == EndGameDialog::POPUP_NAME) {
            OnLevelEnd();
        } else if (top->Name() == ResultGameDialog::POPUP_NAME) {
            OnTimeChallengeResult();
        } else if (top->Name() == CompletePackDialog::POPUP_NAME) {
            OnPackComplete();
        } else if (top->Name() == ShopDialog::POPUP_NAME) {
            OnCoinShop();
        } else if (top->Name() == ResetPackProgressConfirmDialog::POPUP_NAME) {
            OnResetConfirm();
        } else {
            // Whatever else a player meets on the way (a rating question, a pack's completion) is
            // dismissed as the back key would.
            game->GetEngine().Application().NotifyBackKey();
            hand.Rest(AutoplayHand::SETTLE_FRAMES);
        }
        return;
    }
    if (game->IsFullyShown(GameDialog::VIEW_NAME)) {
        OnGameScreen();
    } else if (game->IsFullyShown(MainDialog::VIEW_NAME)) {
        OnMainScreen();
    }
}

// Finds the tile of the pack to play, drags the list until its button can be pressed, and presses
// it. Each call orders one gesture at most, so bringing up a distant tile takes several calls.
void AutoPlayer::OnMainScreen() {
    const PackData* pack = PackInProgress();
    // Every pack done: the first one is reset from its tile and played again, as a player would.
    const bool replay = pack == nullptr;
    if (replay) {
        // The next pack unlocks as the screen settles: a replay waits until none came.
        if (++packlessFrames < REPLAY_WAIT_FRAMES) {
            return;
        }
        pack = FirstCompletedPack();
    }
    packlessFrames = 0;
    const MainDialog* main = MainDialog::Instance();
    if (pack == nullptr) {
        Finish("no pack left");
        return;
    }
    if (main == nullptr || main->packTiles == nullptr || main->scrollRect == nullptr) {
        return;
    }
    ledger.Begin();
    if (!replay) {
        ledger.BeginPack(pack->Id);
    }
    const Rect view = main->scrollRect->GetNode().WorldBounds();
    const std::vector<PackTile*> tiles = main->packTiles->PackTiles();
    // Only tiles the list currently holds are searched; a pack far from the visible part may have
    // none.
    const auto tile = std::find_if(tiles.begin(), tiles.end(), [pack](const PackTile* candidate) {
        return candidate->PackId() == pack->Id;
    });
    const float x = view.Center().x;
    Node* button = nullptr;
    if (tile != tiles.end()) {
        button = replay ? FindButton((*tile)->container != nullptr ? *(*tile)->container : (*tile)->GetNode(),
                                     "Reset")
                        : ((*tile)->playButton != nullptr ? &(*tile)->playButton->GetNode() : nullptr);
    }
    if (button == nullptr) {
        // Not among the kept tiles: further down the list (or up, for a pack to play again).
        hand.Drag(x, view.y + view.height * (replay ? 0.2f : 0.8f),
                  view.y + view.height * (replay ? 0.8f : 0.2f));
        return;
    }
    const Rect bounds = button->WorldBounds();
    const float middle = bounds.Center().y;
    // Tiles near the list's edges are squashed by its edge effects: a press waits until the button is
    // well inside the view, unless the list cannot bring it further (the last tiles at its end). The
    // list is dragged by what brings the button to its middle, at most four tenths of it at a time.
    const bool stayed = draggedAt && std::abs(*draggedAt - middle) < 1.0f;
    // One button height is kept free at each edge: in a view of 1000 with a button of 100, the
    // middle must lie between 100 and 900.
    const bool inside = middle > view.y + bounds.height && middle < view.y + view.height - bounds.height;
    // The remembered position serves one comparison only; it is set again below if another drag is
    // needed.
    draggedAt.reset();
    // With the view of 1000 and the button of 100, a middle at 750 is dragged first, as it lies
    // beyond 700. If it is still at 750 on the next try, the list is at its end, and the button is
    // pressed because 750 is inside.
    if (!(stayed && inside) && (middle > view.y + view.height * 0.7f || middle < view.y + bounds.height)) {
        draggedAt = middle;
        // For a middle at 750 the shift is 500 - 750 = -250, within the limit of 400. The drag is
        // laid evenly around the view's center, from 625 to 375.
        const float shift = std::clamp(view.Center().y - middle, -view.height * 0.4f, view.height * 0.4f);
        const float from = view.Center().y - shift * 0.5f;
        hand.Drag(x, from, from + shift);
    } else if (IsUsable(button)) {
        // Tells OnResetConfirm whether the confirmation popup was asked for here: it stays empty
        // for an ordinary start.
        resettingPack = replay ? pack->Id : std::string();
        hand.Click(*button);
    } else {
        hand.Rest(AutoplayHand::SETTLE_FRAMES);
    }
}

// Makes one planned move per call, and only on an unsolved board of a pack level; daily games are
// not played.
void AutoPlayer::OnGameScreen() {
    GameDialog* screen = GameDialog::Instance();
    if (screen == nullptr || Board() == nullptr || !screen->levelData || screen->IsDailyGame()) {
        return;
    }
    // levelPack is cleared whenever a level is left, so this also catches the next level of the
    // same pack. The first call only records the opening and rests.
    if (levelPack != screen->packId) {
        OnLevelOpened();
        return;
    }
    const GameBoard* board = screen->gameGrid.Get();
    if (board == nullptr || board->IsSolved()) {
        return;
    }
    if (restoreCheck) {
        // Compares the board with what AskRestart saved, once, before the first move could change
        // it. The lists are sorted first, since the order in which words and cells come back
        // doesn't matter. A difference is noted as a fault and play goes on.
        const SavedLevel& saved = *restoreCheck;
        if (saved.packId != levelPack || Sorted(saved.found) != Sorted(board->GetFoundWords()) ||
            Sorted(saved.extras) != Sorted(board->AccidentallyAppearedWords()) ||
            Sorted(saved.hinted) != Sorted(board->GetHintedPositions())) {
            ledger.Fault("level " + std::to_string(levelNumber) + " of " + levelPack +
                         " did not come back as saved after the restart");
        }
        restoreCheck.reset();
    }
    const AutoplayMove move = planner.Next();
    Play(move);
}

void AutoPlayer::OnLevelOpened() {
    const GameDialog* screen = GameDialog::Instance();
    const PackData* pack = PacksDataManager::GetPack(screen->packId);
    const double now = game->GetClock().GameTime();
    levelPack = screen->packId;
    // CurrentLevel counts from zero while the report counts from one, so 0 becomes level 1. A pack
    // that isn't found is reported as level 0.
    levelNumber = pack != nullptr ? pack->CurrentLevel + 1 : 0;
    levelStart = now;
    lastProgress = now;
    ledger.Begin();
    ledger.BeginPack(levelPack);
    hand.Rest(LEVEL_OPEN_FRAMES);
}

// Tries the planned move and falls back to tracing a level word when it can't be made, for example
// when no fitting path exists or coins are short. Word itself takes this way too, as it leaves
// done false.
void AutoPlayer::Play(AutoplayMove move) {
    bool done = false;
    switch (move) {
        case AutoplayMove::NonWord:
        case AutoplayMove::TooShort:
        case AutoplayMove::ExtraWord:
            done = TraceBoardPath(move);
            break;
        case AutoplayMove::LetterHint:
            done = PressHint(AutoplayLedger::Hint::Letter);
            break;
        case AutoplayMove::WordHint:
            done = PressHint(AutoplayLedger::Hint::Word);
            break;
        case AutoplayMove::PauseMidTrace:
            // Holds the trace after two letters before it goes on.
            done = TraceLevelWord(2);
            break;
        case AutoplayMove::WatchVideo:
            done = OpenCoinShop();
            break;
        case AutoplayMove::Restart:
            done = AskRestart();
            break;
        case AutoplayMove::Word:
            break;
    }
    if (!done) {
        TraceLevelWord(0);
    }
    lastProgress = game->GetClock().GameTime();
}

// Traces the first level word not found yet, cell by cell in the order of its letters. Returns
// false if all are found, a cell is gone, or the word is too short for the pause.
bool AutoPlayer::TraceLevelWord(int pauseAfter) {
    const GameDialog* screen = GameDialog::Instance();
    GameGrid* grid = Board();
    const std::vector<std::u16string> found = screen->gameGrid.Get()->GetFoundWords();
    for (const LevelWord& word : screen->levelData->Words()) {
        if (Contains(found, word.Word())) {
            continue;
        }
        // The pause needs at least one letter after it: with pauseAfter 2, a two-letter word is
        // refused and a three-letter word is accepted.
        if (pauseAfter > 0 && word.Letters().size() <= static_cast<std::size_t>(pauseAfter)) {
            return false;
        }
        std::vector<Vec2> points;
        for (const Letter& letter : word.Letters()) {
            const GameCellBase* cell = grid->CellAt(letter.Position().X(), letter.Position().Y());
            if (cell == nullptr) {
                return false;
            }
            points.push_back(PressPoint(cell->GetNode().WorldBounds()));
        }
        hand.Trace(points, pauseAfter);
        return true;
    }
    return false;
}

// Searches the board for a path that spells a text of the wanted kind and traces it. Returns false
// without touching the board or the ledger when there is none.
bool AutoPlayer::TraceBoardPath(AutoplayMove move) {
    const GameDialog* screen = GameDialog::Instance();
    GameGrid* grid = Board();
    const GameBoard* board = screen->gameGrid.Get();
    std::vector<std::u16string> levelWords;
    // Letters are looked up by position from the level data, while the grid tells which cells
    // still stand.
    std::map<std::pair<int32_t, int32_t>, char16_t> letters;
    for (const LevelWord& word : screen->levelData->Words()) {
        levelWords.push_back(word.Word());
        for (const Letter& letter : word.Letters()) {
            letters[{letter.Position().X(), letter.Position().Y()}] = letter.Char();
        }
    }
    const BoardLetters lettersOnBoard{screen->levelData->GridDimen(),
                                      [&](int32_t x, int32_t y) -> std::optional<char16_t> {
                                          // An empty result closes the cell to the search: no cell
                                          // there, already found, or no letter known for it.
                                          const GameCellBase* cell = grid->CellAt(x, y);
                                          const auto letter = letters.find({x, y});
                                          if (cell == nullptr || cell->IsFound() || letter == letters.end()) {
                                              return std::nullopt;
                                          }
                                          return letter->second;
                                      }};
    const WordsDataManager& dictionary = WordsDataManager::Instance();
    const std::vector<std::u16string> extras = board->AccidentallyAppearedWords();
    std::optional<BoardPath> path;
    if (move == AutoplayMove::TooShort) {
        // Exactly two cells, whatever they spell.
        path = FindBoardPath(lettersOnBoard, 2, 2, [](const std::u16string&) { return true; });
    } else if (move == AutoplayMove::NonWord) {
        // Three to four letters. Level words are tested separately from the dictionary, so a path
        // that would solve part of the level is never taken for a wrong trace.
        path = FindBoardPath(lettersOnBoard, 3, WRONG_TRACE_LENGTH, [&](const std::u16string& text) {
            return !dictionary.Contains(text) && !Contains(levelWords, text);
        });
    } else {
        // Words the board already lists as extra are left out, since the ledger books a new extra
        // word for this trace.
        path = FindBoardPath(
            lettersOnBoard, GameGrid::MIN_WORD_LENGTH, EXTRA_WORD_LENGTH, [&](const std::u16string& text) {
                return dictionary.Contains(text) && !Contains(levelWords, text) && !Contains(extras, text);
            });
    }
    if (!path) {
        return false;
    }
    std::vector<Vec2> points;
    for (const LetterPosition& position : path->cells) {
        points.push_back(PressPoint(grid->CellAt(position.X(), position.Y())->GetNode().WorldBounds()));
    }
    if (move == AutoplayMove::ExtraWord) {
        // Booked before the trace is made, with one coin expected per cell: a five-letter word
        // counts for 5.
        ledger.ExtraWord(static_cast<int32_t>(path->cells.size()));
        Journal(move, {{"word", ToUtf8(path->text)}, {"coins", path->cells.size()}});
    }
    hand.Trace(points);
    return true;
}

// Books the expected cost and use of a hint, then presses its button. Each refusal comes before
// anything is booked, so a false return leaves the ledger as it was.
bool AutoPlayer::PressHint(AutoplayLedger::Hint hint) {
    const GameDialog* screen = GameDialog::Instance();
    const GameHeader* header = screen->gameHeader.Get();
    const Button* button = header == nullptr                      ? nullptr
                           : hint == AutoplayLedger::Hint::Letter ? header->letterBonus.Get()
                                                                  : header->wordBonus.Get();
    if (button == nullptr || !IsUsable(&button->GetNode())) {
        return false;
    }
    const int32_t stock = hint == AutoplayLedger::Hint::Letter ? DataManager::LetterBonusAmount()
                                                               : DataManager::WordBonusAmount();
    int32_t paid = 0;
    if (stock <= 0) {
        // Without stock the button buys one hint and spends it at once; short of coins it would only
        // open the coin shop.
        paid = RCManager::GetInt(
            hint == AutoplayLedger::Hint::Letter ? "letter_bonus_price" : "word_bonus_price", 0);
        // With a price of 25 and 20 coins the hint is given up; with 25 coins it is bought. When
        // there is stock, this block is skipped and the price stays 0.
        if (DataManager::Coins() < paid) {
            return false;
        }
        ledger.HintBought(hint, paid);
    }
    ledger.HintUsed(hint);
    Journal(hint == AutoplayLedger::Hint::Letter ? AutoplayMove::LetterHint : AutoplayMove::WordHint,
            {{"price", paid}});
    hand.Click(button->GetNode());
    return true;
}

bool AutoPlayer::OpenCoinShop() {
    const GameDialog* screen = GameDialog::Instance();
    Node* coins = FindButton(screen->GetNode(), "Coins");
    if (!IsUsable(coins)) {
        return false;
    }
    // Remembered until the shop popup is up, where OnCoinShop reads and clears it.
    wantsVideo = true;
    hand.Click(*coins);
    return true;
}

// Doesn't restart anything itself. It saves what the level must look like afterwards and raises
// restartWanted, which makes Step do nothing until Rebind is called.
bool AutoPlayer::AskRestart() {
    const GameDialog* screen = GameDialog::Instance();
    const GameBoard* board = screen->gameGrid.Get();
    // Mid-level: some word found, none in flight.
    if (!restartsAllowed || board->GetFoundWords().empty() || board->IsPackWordFlightInProgress() ||
        IsFlightUnder(screen->GetNode())) {
        return false;
    }
    restoreCheck = SavedLevel{levelPack, board->GetFoundWords(), board->AccidentallyAppearedWords(),
                              board->GetHintedPositions()};
    ledger.Restarted();
    restartWanted = true;
    return true;
}

// Called on each step while an ad is up, so it must tell a new ad from the one already recorded.
void AutoPlayer::OnFullScreenAd(Node& root) {
    FullScreenAdOverlay* ad = root.GetBehaviourInChildren<FullScreenAdOverlay>();
    const double now = game->GetClock().GameTime();
    lastProgress = now;
    // The node identifies the ad: it is judged once, when first seen, at that moment's game time.
    if (adOnScreen != &ad->GetNode()) {
        adOnScreen = &ad->GetNode();
        if (ad->View().format == AdFormat::Interstitial) {
            ads.Interstitial(now, ad->View().placement, RulesNow());
        } else {
            ads.RewardedShown();
            // videoReward is set when the video button is pressed in the shop, so a rewarded ad
            // without it is noted as a fault.
            if (!videoReward) {
                ledger.Fault("a rewarded video nobody asked for");
            }
        }
    }
    // A rewarded video is watched to its end, as a player after the reward would.
    const bool rewarded = ad->View().format != AdFormat::Interstitial;
    if (!ad->CanClose() || (rewarded && ad->SecondsLeft() > 0.0)) {
        return;
    }
    if (Node* close = FindButton(ad->GetNode(), "Close")) {
        // The reward is booked when the ad is closed, and clearing it keeps the same video from
        // being booked twice.
        if (rewarded && videoReward) {
            ledger.VideoWatched(*videoReward);
            videoReward.reset();
        }
        hand.Click(*close);
    }
}

// Counts the level and writes its result line. With levelPack empty it does nothing, so a popup
// still shown after its button was pressed isn't counted again.
void AutoPlayer::RecordSolvedLevel() {
    const GameDialog* screen = GameDialog::Instance();
    if (!levelPack.empty() && screen != nullptr && screen->levelData) {
        ++solved;
        ledger.LevelSolved(levelPack);
        nlohmann::ordered_json line = {{"pack", levelPack},
                                       {"level", levelNumber},
                                       {"boardSize", screen->levelData->GridDimen()},
                                       {"words", screen->levelData->Words().size()},
                                       {"time", game->GetClock().GameTime() - levelStart},
                                       {"outcome", "solved"}};
        out << line.dump() << "\n" << std::flush;
        lastProgress = game->GetClock().GameTime();
    }
}

void AutoPlayer::OnLevelEnd() {
    RecordSolvedLevel();
    // The last level's popup is left open; from the next step on, Step only counts the closing
    // frames.
    if (solved >= levels) {
        return;
    }
    const Popup* popup = game->Popups().Get(EndGameDialog::POPUP_NAME);
    if (Node* next = popup != nullptr ? FindButton(popup->GetNode(), "Next") : nullptr) {
        const std::vector<PackData>& packs = PacksDataManager::Instance().Packs();
        // Tells the ad record whether this is still the very start of the game: in the first pack
        // a progress of 3 counts as the start, 4 no longer does. It must be worked out before
        // levelPack is cleared.
        const bool firstLevelsOfFirstPack = !packs.empty() && packs.front().Id == levelPack &&
                                            PacksDataManager::GetPackProgress(levelPack) <= 3;
        ads.LevelLeft(game->GetClock().GameTime(), !firstLevelsOfFirstPack);
        levelPack.clear();
        hand.Click(*next);
    } else {
        hand.Rest(AutoplayHand::SETTLE_FRAMES);
    }
}

void AutoPlayer::OnTimeChallengeResult() {
    const ResultGameDialog* dialog = ResultGameDialog::Instance();
    Node* shown = dialog != nullptr ? dialog->activeContainer.Get() : nullptr;
    if (shown == nullptr) {
        return;
    }
    // The button found in the active container tells the outcome: "Next" means the level was won,
    // "Restart" that time ran out.
    if (Node* next = FindButton(*shown, "Next")) {
        RecordSolvedLevel();
        if (solved >= levels) {
            return;
        }
        levelPack.clear();
        hand.Click(*next);
    } else if (Node* restart = FindButton(*shown, "Restart")) {
        // The clock beat the hand: the level is played again from its start, as a player would.
        if (!levelPack.empty()) {
            out << nlohmann::ordered_json{{"pack", levelPack},
                                          {"level", levelNumber},
                                          {"outcome", "time is up"}}
                       .dump()
                << "\n"
                << std::flush;
            levelPack.clear();
        }
        lastProgress = game->GetClock().GameTime();
        hand.Click(*restart);
    }
}

void AutoPlayer::OnPackComplete() {
    // The fact is read to its last part, whose menu button leads back to the main screen.
    const CompletePackDialog* dialog = CompletePackDialog::Instance();
    if (dialog == nullptr || dialog->IsPartChangeRunning()) {
        return;
    }
    lastProgress = game->GetClock().GameTime();
    // The menu button goes first, since pressing it leaves the dialog; until it is active, the
    // next button turns the parts.
    if (dialog->menuButton != nullptr && dialog->menuButton->IsActiveInHierarchy()) {
        hand.Click(*dialog->menuButton);
    } else if (dialog->nextButton != nullptr && dialog->nextButton->interactable) {
        hand.Click(dialog->nextButton->GetNode());
    } else {
        hand.Rest(AutoplayHand::SETTLE_FRAMES);
    }
}

void AutoPlayer::OnResetConfirm() {
    Popup* popup = game->Popups().Get(ResetPackProgressConfirmDialog::POPUP_NAME);
    // Only a reset started from the main screen is confirmed; one that nobody here asked for is
    // answered with "No".
    Node* answer = popup == nullptr        ? nullptr
                   : resettingPack.empty() ? FindButton(popup->GetNode(), "No")
                                           : FindButton(popup->GetNode(), "Yes");
    if (answer == nullptr) {
        return;
    }
    // Booked before the click, and cleared so that a later confirmation isn't taken for this one.
    if (!resettingPack.empty()) {
        ledger.PackReset(resettingPack);
        resettingPack.clear();
    }
    hand.Click(*answer);
}

void AutoPlayer::OnCoinShop() {
    Popup* popup = game->Popups().Get(ShopDialog::POPUP_NAME);
    Node* video = popup != nullptr ? FindButtonIn(popup->GetNode(), "RewardedVideoItem", "Button") : nullptr;
    // The video is pressed only if the visit was made for it; a shop opened in another way, or
    // without a usable button, is closed with the back key.
    if (wantsVideo && IsUsable(video)) {
        // The amount is read when the video is asked for and kept until the ad closes, where it is
        // booked.
        videoReward = RCManager::GetInt("rewarded_video_coins_number", 0);
        Journal(AutoplayMove::WatchVideo, {{"coins", *videoReward}});
        hand.Click(*video);
    } else {
        game->GetEngine().Application().NotifyBackKey();
        hand.Rest(AutoplayHand::SETTLE_FRAMES);
    }
    // Cleared in both cases, so when the shop is still open after the video, the next call closes
    // it.
    wantsVideo = false;
}

// Ends the run for good: Step returns at once from now on. The ledger is checked here, and the
// faults of the ad record are added to its own.
void AutoPlayer::Finish(const std::string& outcome) {
    finished = true;
    hand.Drop();
    faults = ledger.Check();
    faults.insert(faults.end(), ads.Faults().begin(), ads.Faults().end());
    // progressSaved is true only if both checks found nothing, so an ad shown against the rules
    // makes it false as well.
    nlohmann::ordered_json summary = {
        {"levels", levels}, {"solved", solved}, {"progressSaved", faults.empty()}, {"end", outcome}};
    if (outcome == "stuck") {
        summary["at"] = Where();
    }
    // The detailed books appear only for a planner that varies its moves; otherwise the faults
    // show in progressSaved alone.
    if (planner.Varies()) {
        summary["ledger"] = ledger.Summary();
        summary["interstitials"] = ads.Interstitials();
        summary["rewardedVideos"] = ads.RewardedVideos();
        summary["faults"] = faults;
    }
    out << nlohmann::ordered_json{{"summary", summary}}.dump() << "\n" << std::flush;
}

void AutoPlayer::Journal(AutoplayMove move, const nlohmann::ordered_json& fields) {
    if (!journal) {
        return;
    }
    // The level as the store numbers it (the pack's progress) and its play's game id, which its saved
    // state keeps and a new play of it (a lost time challenge) renews, so a checker can find that state.
    const GameDialog* screen = GameDialog::Instance();
    const auto analyst = screen != nullptr && screen->levelData ? screen->levelData->Analytic() : nullptr;
    nlohmann::ordered_json entry = {
        {"move", MoveName(move)},
        {"pack", levelPack},
        {"level", PacksDataManager::GetPackProgress(levelPack)},
        {"game", analyst != nullptr ? analyst->GetGameData().gameId : std::string()}};
    // The move's own fields are merged last, so one named like a common field would replace it.
    entry.update(fields);
    journal->Write(entry);
}

// Names what the run was stuck on for the summary. A popup is reported before an ad, even if both
// are up, and a fully shown screen also says whether touches were blocked.
std::string AutoPlayer::Where() const {
    PopupManager& popups = game->Popups();
    if (const Popup* top = popups.IsAnyVisible() ? popups.LastShown() : nullptr) {
        return "popup " + std::string(top->Name());
    }
    if (game->GetWorld().Find("AdOverlay") != nullptr &&
        game->GetWorld().Find("AdOverlay")->GetBehaviourInChildren<FullScreenAdOverlay>() != nullptr) {
        return "full-screen ad";
    }
    for (const std::string_view view : {GameDialog::VIEW_NAME, MainDialog::VIEW_NAME}) {
        if (game->IsFullyShown(view)) {
            return std::string(view) + (TouchBlocker::IsLocked() ? ", touches blocked" : "");
        }
    }
    return "no screen fully shown";
}

// Looks the grid up anew on each call instead of keeping a pointer. Null means there is no game
// screen or it holds no grid; OnGameScreen tests this before any move uses the result.
GameGrid* AutoPlayer::Board() const {
    const GameDialog* screen = GameDialog::Instance();
    return screen != nullptr ? screen->GetNode().GetBehaviourInChildren<GameGrid>() : nullptr;
}

}  // namespace glyphora
