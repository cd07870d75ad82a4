#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/LevelData.h"
#include "core/words/WordsDataManager.h"
#include "data/records/PlayedLevelAnalyst.h"
#include "data/records/RecordsTestSupport.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/headless/RecordingRenderer.h"
#include "engine/input/InputFrame.h"
#include "engine/localization/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/render/LayoutScaler.h"
#include "engine/text/Utf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/views/ScreenTracker.h"
#include "engine/views/ViewRegistry.h"
#include "game/board/BoardTemplates.h"
#include "game/board/CellSpriteArt.h"
#include "game/board/CellTemplates.h"
#include "game/board/CurrentWordGridMessage.h"
#include "game/board/GameCellBase.h"
#include "game/board/GameGrid.h"
#include "game/board/GridMessage.h"
#include "game/board/Snarelet.h"
#include "game/board/WordColorFactory.h"

namespace glyphora::test {

inline constexpr Color WORD_RED{200, 30, 30, 255};
inline constexpr Color WORD_GREEN{30, 140, 30, 255};
inline constexpr Color WORD_BLUE{30, 30, 200, 255};
inline constexpr Color WORD_GOLD{180, 120, 0, 255};

/// A level word from its text and its cells as (row, column) pairs.
inline LevelWord Word(const std::u16string& text, std::initializer_list<std::pair<int, int>> cells) {
    std::vector<LetterPosition> positions;
    for (const auto& [x, y] : cells) {
        positions.emplace_back(x, y);
    }
    return LevelWord(text, positions);
}

/// This 5 × 5 level, its words snaking through it (rows from the top):
///
///     a r e d o      are (0,0)-(0,2)   dog (0,3) (0,4) (1,4)   sun (1,0)-(1,2)
///     s u n p g      pen (1,3) (2,3) (2,4)   trees (2,0)-(2,2) (3,2) (4,2)
///     t r e e n      lamp (3,0) (3,1) (4,1) (4,0)   bird (3,3) (3,4) (4,4) (4,3)
///     l a e b i
///     p m s d r      the pack word is "bird"
inline std::vector<LevelWord> FiveByFiveWords() {
    return {Word(u"are", {{0, 0}, {0, 1}, {0, 2}}),
            Word(u"dog", {{0, 3}, {0, 4}, {1, 4}}),
            Word(u"sun", {{1, 0}, {1, 1}, {1, 2}}),
            Word(u"pen", {{1, 3}, {2, 3}, {2, 4}}),
            Word(u"trees", {{2, 0}, {2, 1}, {2, 2}, {3, 2}, {4, 2}}),
            Word(u"lamp", {{3, 0}, {3, 1}, {4, 1}, {4, 0}}),
            Word(u"bird", {{3, 3}, {3, 4}, {4, 4}, {4, 3}})};
}

/// A game screen on a 540 × 960 canvas stepped by a manual clock of 1/60 s through the real input
/// path: input events → PointerDispatcher → the board's per-frame ray cast. The board (500 × 500 at
/// (20, 200)) uses the four-part cells; the grid message and the bubble are views on a popup layer; the
/// word colours are red, green, blue, gold from index 0. The player data and the records are on the
/// RecordsTest store, the level reports in `levelAnalytics`; the dictionary holds the level's words and
/// "tree", "sand" and "tea".
class BoardTest : public RecordsTest {
protected:
    static constexpr Vec2 BOARD_ORIGIN{20.0f, 200.0f};
    static constexpr float CELL = 100.0f;

    BoardTest() {
        world.SetCanvasRect(layout.CanvasRect());
        canvas.AddBehaviour<Canvas>();
        CellTemplates::Register(world.Templates(), sprites);
        BoardTemplates::Register(world.Templates());
        screen.Transform().Stretch();
        screen.AddTag(GameCellBase::GAME_SCREEN_TAG);
        colors = &screen.AddBehaviour<WordColorFactory>(
            std::vector<Color>{WORD_RED, WORD_GREEN, WORD_BLUE, WORD_GOLD});
        colors->SetColorIndex(0);

        Node& popupLayer = world.CreateNode("Popups", &canvas);
        popupLayer.Transform().Stretch();
        popupLayer.SetDrawLayer(1000);
        message = &GridMessage::Create(views, popupLayer, &sounds);
        bubble = &CurrentWordGridMessage::Create(views, popupLayer);
        for (const std::string_view name :
             {GameSounds::SELECT, GameSounds::FOUND_WORD, GameSounds::PACK_WORD, GameSounds::EXTRA_WORD,
              GameSounds::TRY_AGAIN, GameSounds::CLICK}) {
            std::shared_ptr<AudioClip> clip = device.LoadClip(std::vector<uint8_t>{1}, AudioType::OggVorbis);
            clips[clip.get()] = std::string(name);
            sounds.Register(std::string(name), clip, MixerGroupId{0});
        }

        Node& snareletNode = *world.Instantiate(BoardTemplates::SNARELET, &screen);
        snareletNode.Transform().anchorMin = snareletNode.Transform().anchorMax = {0.5f, 0.0f};
        snareletNode.Transform().anchoredPosition = {0.0f, 100.0f};
        Node& coins = world.CreateNode("CoinCounter", &screen);
        coins.Transform().anchorMin = coins.Transform().anchorMax = {1.0f, 0.0f};
        coins.Transform().anchoredPosition = {-60.0f, 60.0f};

        Node& boardNode = world.CreateNode("Board", &screen);
        RectTransform& transform = boardNode.Transform();
        transform.anchorMin = transform.anchorMax = {0.0f, 0.0f};
        transform.sizeDelta = {5 * CELL, 5 * CELL};
        transform.anchoredPosition = {BOARD_ORIGIN.x + 2.5f * CELL, BOARD_ORIGIN.y + 2.5f * CELL};
        Node& gridNode = world.CreateNode("Grid", &boardNode);
        gridNode.Transform().Stretch();
        board = &boardNode.AddBehaviour<GameGrid>(
            GameGrid::Services{dispatcher, engine.Application(), &views, &sounds});
        board->gridRoot = gridNode;
        board->snareletObject = snareletNode;
        board->snarelet = *snareletNode.GetBehaviour<Snarelet>();
        board->animationCoinsTarget = coins;

        WordsDataManager::ResetInstance();
        std::vector<std::u16string> dictionary = {u"tree", u"sand", u"tea"};
        for (const LevelWord& word : FiveByFiveWords()) {
            dictionary.push_back(word.Word());
        }
        WordsDataManager::Instance().AddAllWords(dictionary);
        Localization::Install(std::make_unique<Localization>(
            *store,
            [](std::string_view path) {
                return path == "localization/en.json" ? LocalizationFileRead{true, ENGLISH, ""}
                                                      : LocalizationFileRead{false, "", "absent"};
            },
            "en"));
    }
    ~BoardTest() override {
        Localization::Reset();
        WordsDataManager::ResetInstance();
    }

    /// A fresh level of FiveByFiveWords with its own collector.
    LevelData Level() {
        std::vector<std::u16string> texts;
        for (const LevelWord& word : FiveByFiveWords()) {
            texts.push_back(word.Word());
        }
        auto analyst = std::make_shared<PlayedLevelAnalyst>("animals", 1, 1, "lm_test", "bird",
                                                            LevelDescriptor{}, texts);
        return LevelData(5, FiveByFiveWords(), u"bird", analyst);
    }
    /// Populates the level and lets the cells finish appearing.
    void Open() {
        board->PopulateGrid(Level(), true);
        Frames(30);
    }

    /// The canvas point at the middle of cell (x, y).
    static Vec2 At(int x, int y) {
        return {BOARD_ORIGIN.x + (static_cast<float>(y) + 0.5f) * CELL,
                BOARD_ORIGIN.y + (static_cast<float>(x) + 0.5f) * CELL};
    }
    void Frame(const std::vector<InputEvent>& events = {}) {
        input.BeginFrame();
        for (const InputEvent& event : events) {
            input.Push(event);
        }
        engine.RunFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    /// Presses on the first cell and stays a frame (the press frame itself casts no ray), moves through
    /// the others one frame each, and holds.
    void Press(std::initializer_list<std::pair<int, int>> cells) {
        bool first = true;
        for (const auto& [x, y] : cells) {
            Frame({{first ? InputEventType::PointerDown : InputEventType::PointerMove, At(x, y), {}}});
            if (first) {
                Frame();
            }
            first = false;
        }
    }
    void Release() { Frame({{InputEventType::PointerUp, input.Pointer().position, {}}}); }
    void Trace(std::initializer_list<std::pair<int, int>> cells) {
        Press(cells);
        Release();
    }

    GameCellBase& Cell(int x, int y) const {
        GameCellBase* cell = board->CellAt(x, y);
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    std::string SelectedText() const {
        std::u16string text;
        for (const GameCellBase* cell : board->SelectedCells()) {
            text.push_back(cell->GetLetter()->Char());
        }
        return ToUtf8(text);
    }
    /// The sounds played so far, by name, and forgets them.
    std::vector<std::string> TakeSounds() {
        std::vector<std::string> names;
        for (const auto& played : device.PlayedSounds()) {
            names.push_back(clips.at(played.clip.get()));
        }
        std::vector<std::string> fresh(names.begin() + static_cast<std::ptrdiff_t>(soundsSeen), names.end());
        soundsSeen = names.size();
        return fresh;
    }
    /// The text of the grid message when it is visible, else empty.
    std::string VisibleMessage() const {
        return views.IsVisible(GridMessage::CATEGORY, GridMessage::NAME) ? message->message.Get()->text : "";
    }

    static constexpr const char* ENGLISH = R"({"language": "en", "displayName": "English", "terms": {
        "Try to find in different way message": "{0} is hidden elsewhere",
        "already found message": "You have already found {0}",
        "dont know this word message": "I don't know the word {0}"}})";

    Engine engine{clock};
    World& world = engine.GetWorld();
    InputFrame input;
    PointerDispatcher dispatcher{engine, input};
    AnimationSystem animation{engine};
    LayoutScaler layout{};
    RecordingRenderer renderer;
    CellSprites sprites = CellSprites::Register(renderer);
    ScreenTracker screens;
    ViewRegistry views{screens};
    SilentAudioDevice device;
    SoundPlayer sounds{device};
    std::map<const AudioClip*, std::string> clips;
    std::size_t soundsSeen = 0;
    Node& canvas = world.CreateNode("Canvas");
    Node& screen = world.CreateNode("Game", &canvas);
    WordColorFactory* colors = nullptr;
    GridMessage* message = nullptr;
    CurrentWordGridMessage* bubble = nullptr;
    GameGrid* board = nullptr;
};

}  // namespace glyphora::test
