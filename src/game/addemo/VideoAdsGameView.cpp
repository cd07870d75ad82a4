/*
 * Assembles the ad demo's screen and plays it without a player. Build creates the nodes and hands
 * them to the view as refs; Start hides the ending, fills the board and launches Begin, which
 * waits for the layout, measures the cells and starts two animators together. From then on the
 * board timeline's events call this view's methods in turn, while an input hook turns the hand's
 * `pressed` flag and position into pointer events. The view reaches the board's words only through
 * that input, so the press, the hand's path and the hook have to stay in step.
 */
#include "game/addemo/VideoAdsGameView.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerBuilder.h"
#include "engine/audio/MusicSource.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/input/InputFrame.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/routine/Waits.h"
#include "engine/style/Style.h"
#include "engine/text/Utf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/views/View.h"
#include "engine/views/ViewRegistry.h"
#include "game/addemo/AdDemoHandArt.h"
#include "game/addemo/AdDemoScript.h"
#include "game/addemo/VideoAdsHand.h"
#include "game/board/CellTemplates.h"
#include "game/board/CurrentWordGridMessage.h"
#include "game/board/GameCellBase.h"
#include "game/board/WordColorFactory.h"
#include "services/audio/GameMusicHandler.h"
#include "ui/base/DialogHost.h"
#include "ui/popups/PopupLayout.h"

namespace glyphora {
namespace {

constexpr float BOARD_SIDE = 500.0f;
constexpr float WELL_MARGIN = 8.0f;
/// The board's centre below the screen's centre, leaving room for the word bubble above.
constexpr float BOARD_DROP = 50.0f;
/// Where the hand waits, from the board's centre: below and right of the board, half in view.
constexpr Vec2 HAND_REST{150.0f, 330.0f};
constexpr float TITLE_CELL_SIDE = 60.0f;
constexpr float TITLE_CELL_SPACING = 0.0f;
constexpr Vec2 PLAY_NOW_SIZE{320.0f, 76.0f};
constexpr float PLAY_NOW_DEPTH = 6.0f;
/// The word colour the demo starts from.
constexpr int32_t FIRST_WORD_COLOR = 2;
constexpr const char* PLAY_NOW_TERM = "Ad demo/Play now";
constexpr const char* TAGLINE_TERM = "Ad demo/Find the words";

// The scale goes from 1 to 1.07 at 0.6 s and back to 1 at 1.2 s. The first and last keys are
// equal, so the loop restarts without a jump.
std::shared_ptr<const AnimatorController> Pulse() {
    AnimatorControllerBuilder builder;
    builder.State("Pulse").Length(1.2).Loop().Scale(
        {{0.0, {1.0f, 1.0f}}, {0.6, {1.07f, 1.07f}, Ease::InOutSine}, {1.2, {1.0f, 1.0f}, Ease::InOutSine}});
    return builder.Build();
}

// Lengths come in trace order, not in the level's own word order, because BoardEvents plans its
// strokes from them while HandPath gets its cells in the same trace order. A different order here
// would put presses and releases at the wrong moments of the path.
std::vector<std::size_t> WordLengths() {
    std::vector<std::size_t> lengths;
    const LevelData level = AdDemoScript::Level();
    for (const int index : AdDemoScript::TraceOrder()) {
        lengths.push_back(level.Words()[static_cast<std::size_t>(index)].Letters().size());
    }
    return lengths;
}

}  // namespace

// The struct is copied, but `engine` and `input` inside it are references, so both must outlive
// the view.
VideoAdsGameView::VideoAdsGameView(const Services& services) : services(services) {}

VideoAdsGameView& VideoAdsGameView::Build(Node& parent, const Services& services) {
    const StyleSheet style;
    World& world = parent.GetWorld();
    Node& screen = FillingNode(parent, VIEW_NAME);
    screen.AddTag(GameCellBase::GAME_SCREEN_TAG);
    screen.AddBehaviour<WordColorFactory>();

    Node& tagline = PinnedNode(screen, "Tagline", {0.5f, 0.0f}, {0.0f, 58.0f}, {BOARD_SIDE, 60.0f});
    Label& taglineText = AddText(tagline, Translate(TAGLINE_TERM), style.type.title, style.palette.text);
    taglineText.font.size = 34.0f;
    taglineText.autoSize = true;

    // With a side of 500 and a margin of 8 the well is 516 square around the board's own centre,
    // so 8 units show on each side.
    Node& well = PinnedNode(screen, "Well", {0.5f, 0.5f}, {0.0f, BOARD_DROP},
                            {BOARD_SIDE + 2 * WELL_MARGIN, BOARD_SIDE + 2 * WELL_MARGIN});
    AddFill(well, style.palette.surfaceSunken, style.radii.panel).raycastTarget = false;
    Node& boardNode = PinnedNode(screen, "Board", {0.5f, 0.5f}, {0.0f, BOARD_DROP}, {BOARD_SIDE, BOARD_SIDE});
    Node& gridNode = FillingNode(boardNode, "Grid");
    auto& board = boardNode.AddBehaviour<GameGrid>(services.board);
    board.gridRoot = gridNode;
    // Five cells on a side of 500 leave at most 100 for each, which is under this cap of 110.
    board.maxCellWidth = board.maxCellHeight = 110;

    Node& titles =
        PinnedNode(screen, "Title Cells Small", {0.5f, 0.5f}, {0.0f, -40.0f}, {BOARD_SIDE, TITLE_CELL_SIDE});
    auto& row = titles.AddBehaviour<HorizontalLayout>();
    row.spacing = TITLE_CELL_SPACING;
    row.childAlignment = ChildAlignment::MiddleCenter;

    Node& playNow = PinnedNode(screen, "PlayNow", {0.5f, 0.5f}, {0.0f, 110.0f}, PLAY_NOW_SIZE);
    // The radius is half the height, 76 / 2 = 38, which rounds the short ends completely.
    Image& face = AddFill(playNow, style.palette.primary, PLAY_NOW_SIZE.y / 2);
    face.edgeColor = style.palette.primaryDeep;
    face.edgeDepth = PLAY_NOW_DEPTH;
    Node& caption = FillingNode(playNow, "Caption");
    // The caption gives up the 6 units of the button's edge and shifts by half of them, 3, so its
    // top stays in place and the text is centred on the face above the edge.
    caption.Transform().sizeDelta = {0.0f, -PLAY_NOW_DEPTH};
    caption.Transform().anchoredPosition = {0.0f, -PLAY_NOW_DEPTH / 2};
    Font font = style.type.button;
    font.size = 30.0f;
    AddText(caption, Translate(PLAY_NOW_TERM), font, style.palette.textOnColor).autoSize = true;
    playNow.AddBehaviour<Animator>(Pulse());

    // The hand lives in the board's frame, so its path is written in board units from the centre.
    Node& handNode = world.CreateNode(VideoAdsHand::TAG, &boardNode);
    // A node without size is a single point, and that point is what FeedHandTouch sends as the
    // fingertip.
    handNode.Transform().sizeDelta = {0.0f, 0.0f};
    handNode.Transform().anchoredPosition = HAND_REST;
    // This must be on the node before the picture is built beneath it: VideoAdsHandImage looks for
    // the hand among its parents once, in its Awake.
    auto& hand = handNode.AddBehaviour<VideoAdsHand>();
    hand.HandPressAnimator = AdDemoHandArt::Build(handNode, AdDemoScript::HandPress());

    // Without views the demo has no word bubble and its screen is not registered under VIEW_NAME.
    // The bubble's node is a sibling of the screen, not a child, with a draw layer of its own.
    if (services.board.views != nullptr) {
        Node& messages = FillingNode(parent, "GridMessages");
        messages.SetDrawLayer(900);
        RectTransform& bubble =
            CurrentWordGridMessage::Create(*services.board.views, messages).GetNode().Transform();
        // Both anchors share one point, which pins the bubble instead of stretching it: centred
        // across, 18 % of the way down.
        bubble.anchorMin = bubble.anchorMax = {0.5f, 0.18f};
        ViewSettings settings;
        settings.startsVisible = true;
        services.board.views->Add(screen, "Popups", VIEW_NAME, settings);
    }

    // Start and Begin pass over whatever ref is unset, so a ref left out here shows up as a silent
    // part of the demo, not as an error.
    auto& view = screen.AddBehaviour<VideoAdsGameView>(services);
    view.hand = hand;
    view.grid = board;
    view.gridContainer = gridNode;
    view.titleCellsContainer = titles;
    view.playNowContainer = playNow;
    view.titleBackgroundColor = style.palette.primary;
    view.titleForegroundColor = style.palette.textOnColor;
    return view;
}

void VideoAdsGameView::Start() {
    if (gridContainer.Get() != nullptr) {
        gridContainer.Get()->SetActive(true);
    }
    if (services.music != nullptr) {
        // With `enableMusic` off the volume is set to 0 rather than left alone, both in the
        // handler and on the source.
        GameMusicHandler::SetTemporaryMusicVolume(enableMusic ? musicVolume : 0.0f);
        services.music->SetVolume(enableMusic ? musicVolume : 0.0f);
    }
    if (WordColorFactory* colors = WordColorFactory::Instance()) {
        colors->SetColorIndex(FIRST_WORD_COLOR);
    }
    // The title and the button wait inactive until AnimateTitleShow and ShowPlayNow turn them on.
    if (titleCellsContainer.Get() != nullptr) {
        titleCellsContainer.Get()->SetActive(false);
    }
    if (playNowContainer.Get() != nullptr) {
        playNowContainer.Get()->SetActive(false);
    }
    if (GameGrid* board = grid.Get()) {
        board->PopulateGrid(AdDemoScript::Level(), true);
    }
    BuildTitleCells();
    // The hook may run before Begin has finished: until the hand is pressed it only records the
    // position and pushes nothing.
    inputStep = services.engine.AddHook(FrameHook::Input, [this] { FeedHandTouch(); });
    StartRoutine(Begin());
}

// The input hook and the timeline handlers all capture this view, so their subscriptions are given
// up before it goes.
void VideoAdsGameView::OnDestroy() {
    inputStep = {};
    events.clear();
}

// Makes one cell for each UTF-16 unit of the title, all inactive so that ShowTitle can reveal them
// one by one. If a cell can't be built, the title ends with those made so far.
void VideoAdsGameView::BuildTitleCells() {
    Node* titles = titleCellsContainer.Get();
    if (titles == nullptr) {
        return;
    }
    const std::u16string title = AdDemoScript::Title();
    for (std::size_t i = 0; i < title.size(); ++i) {
        GameCellBase* cell =
            GameCellBase::Build(CellTemplates::GAME_CELL_4_PARTS, *titles, *titles, false, nullptr);
        if (cell == nullptr) {
            return;
        }
        cell->GetNode().Transform().sizeDelta = {TITLE_CELL_SIDE, TITLE_CELL_SIDE};
        if (Label* letter = cell->text.Get()) {
            // The letter is scaled to the title cell's side of 60, since these cells do not take
            // their size from the board.
            letter->font.size = TITLE_CELL_SIDE * StyleSheet{}.type.cellLetterScale;
        }
        cell->SetLetter(Letter(title[i], LetterPosition(0, static_cast<int32_t>(i))));
        cell->GetNode().SetActive(false);
    }
}

// Reads the children afresh on each call and skips those without a cell. ShowTitle relies on this
// to find out whether the cells it holds are still there.
std::vector<GameCellBase*> VideoAdsGameView::TitleCells() const {
    std::vector<GameCellBase*> cells;
    if (const Node* titles = titleCellsContainer.Get()) {
        for (std::size_t i = 0; i < titles->ChildCount(); ++i) {
            if (auto* cell = titles->Child(i).GetBehaviour<GameCellBase>()) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

// The cells stand where the layout put them only after a layout pass, so the hand's path is written
// then, from their real places.
Routine VideoAdsGameView::Begin() {
    co_await NextFrame{};
    co_await NextFrame{};
    GameGrid* board = grid.Get();
    VideoAdsHand* artificialHand = hand.Get();
    // The refs are read after the waits because their nodes may have gone in between. In that case
    // nothing is started and Started() stays false.
    if (board == nullptr || artificialHand == nullptr) {
        co_return;
    }
    const Vec2 centre = board->GetNode().WorldPosition();
    const LevelData level = AdDemoScript::Level();
    std::vector<std::vector<Vec2>> path;
    for (const int index : AdDemoScript::TraceOrder()) {
        std::vector<Vec2>& cells = path.emplace_back();
        for (const Letter& letter : level.Words()[static_cast<std::size_t>(index)].Letters()) {
            // A letter without a cell adds no point. WordLengths still counts that letter, so the
            // path and the events agree only when each traced letter has its cell.
            if (const GameCellBase* cell = board->CellAt(letter.Position().X(), letter.Position().Y())) {
                const Vec2 at = cell->GetNode().WorldPosition();
                // Makes the point an offset from the hand's resting place. The middle cell of the
                // board, at the centre itself, gives (0, 0) - (150, 330) = (-150, -330).
                cells.push_back(at - centre - HAND_REST);
            }
        }
    }
    // The rest position is zero because HAND_REST has already been taken off each point.
    auto& handPath =
        artificialHand->GetNode().AddBehaviour<Animator>(AdDemoScript::HandPath(path, {0.0f, 0.0f}));
    auto& timeline = GetNode().AddBehaviour<Animator>(AdDemoScript::BoardEvents(WordLengths()));
    // Handlers are added before the trigger is set, so even the first event finds its listener,
    // and `events` holds the subscriptions for as long as the view lives.
    events.push_back(
        timeline.AddEventHandler(AdDemoScript::START_PRESS_EVENT, [this] { StartPressAnimation(); }));
    events.push_back(
        timeline.AddEventHandler(AdDemoScript::START_UNPRESS_EVENT, [this] { StartUnpressAnimation(); }));
    events.push_back(timeline.AddEventHandler(AdDemoScript::HIDE_GRID_EVENT, [this] { HideGridCells(); }));
    events.push_back(timeline.AddEventHandler(AdDemoScript::TITLE_EVENT, [this] { AnimateTitleShow(); }));
    events.push_back(timeline.AddEventHandler(AdDemoScript::PLAY_NOW_EVENT, [this] { ShowPlayNow(); }));
    // Both triggers are set with no wait between them, because the two animators share one plan
    // and a frame's delay in either would shift the presses against the path.
    handPath.SetTrigger(AdDemoScript::START_TRIGGER);
    timeline.SetTrigger(AdDemoScript::START_TRIGGER);
    started = true;
}

// The hand as a finger: pressed, it is the primary pointer at its fingertip; lifted, the pointer is up.
void VideoAdsGameView::FeedHandTouch() {
    const VideoAdsHand* artificialHand = hand.Get();
    const bool pressed = artificialHand != nullptr && artificialHand->pressed;
    // A missing hand counts as lifted and keeps its last position, so a hand that vanishes in
    // mid-press still ends the touch.
    const Vec2 at = artificialHand != nullptr ? artificialHand->GetNode().WorldPosition() : lastTouch;
    // Only changes are sent. Pressed at A, still at A, then at B, then lifted gives Down at A,
    // nothing, Move to B, Up at B. The Up uses the previous frame's position, so the word ends
    // where the board last saw the finger.
    if (pressed && !touching) {
        services.input.Push({InputEventType::PointerDown, at, {}});
    } else if (pressed && (at.x != lastTouch.x || at.y != lastTouch.y)) {
        services.input.Push({InputEventType::PointerMove, at, {}});
    } else if (!pressed && touching) {
        services.input.Push({InputEventType::PointerUp, lastTouch, {}});
    }
    touching = pressed;
    lastTouch = at;
}

// This only begins the squeeze; the pointer goes down later, when the picture's Press event sets
// `pressed`. The squeeze takes 0.12 s of the 0.2 s the hand stays on the first cell, so the touch
// lands before the drag.
void VideoAdsGameView::StartPressAnimation() {
    if (VideoAdsHand* artificialHand = hand.Get()) {
        artificialHand->StartPressAnimation();
    }
}

void VideoAdsGameView::StartUnpressAnimation() {
    // The lift lets the pointer go; the board then judges the word as it does for a player.
    if (VideoAdsHand* artificialHand = hand.Get()) {
        artificialHand->StartUnpressAnimation();
    }
}

void VideoAdsGameView::HideGridCells() {
    Log::Info("HideGridCells");
    if (GameGrid* board = grid.Get()) {
        board->DestroyExistingCells(false);
    }
    // Its work done, the hand leaves the picture to the title.
    if (VideoAdsHand* artificialHand = hand.Get()) {
        // The node is switched off, not destroyed, so `hand` stays set and FeedHandTouch goes on
        // reading its `pressed`.
        artificialHand->GetNode().SetActive(false);
    }
}

void VideoAdsGameView::AnimateTitleShow() {
    if (services.board.sounds != nullptr) {
        services.board.sounds->Play(titleApearenceSoundData);
    }
    if (titleCellsContainer.Get() != nullptr) {
        // The row is switched on while its cells are still inactive, so no letter shows before
        // ShowTitle reaches it.
        titleCellsContainer.Get()->SetActive(true);
    }
    StartRoutine(ShowTitle());
}

Routine VideoAdsGameView::ShowTitle() {
    const std::vector<GameCellBase*> cells = TitleCells();
    double waited = 0.0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Times count from the start of the title: letter 0 appears at once, letter 10 is due at
        // 0.3 s. `waited` sums the waits asked for, so each step waits only for the difference.
        const double due = static_cast<double>(i) * AdDemoScript::TITLE_LETTER_SECONDS;
        if (due > waited) {
            co_await WaitForSeconds{due - waited};
            waited = due;
        }
        // The cells may be destroyed while the routine sleeps, so the old pointer is compared with
        // a fresh list before it is used.
        const std::vector<GameCellBase*> now = TitleCells();
        if (i >= now.size() || now[i] != cells[i]) {
            co_return;  // the title went meanwhile
        }
        GameCellBase& cell = *cells[i];
        cell.GetNode().SetActive(true);
        cell.RunAppearanceAnimation(false);
        cell.UpdateStateToFound(true);
        // The title's colours come after the found state so that they have the last word over any
        // it sets.
        cell.SetColor(titleBackgroundColor);
        if (Label* letter = cell.text.Get()) {
            letter->color = titleForegroundColor;
        }
    }
}

void VideoAdsGameView::ShowPlayNow() {
    if (playNowContainer.Get() != nullptr) {
        playNowContainer.Get()->SetActive(true);
    }
}

}  // namespace glyphora
