#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/event/Subscription.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"
#include "game/screen/GameState.h"

namespace glyphora {

class BonusCooldown;
class Button;
class Label;
class ProgressBar;

/// The game screen's header: the found-word count ("2 of 6") with a bar that glides to it, and the two
/// hint buttons with their cooldowns. The daily game has no word hint: its button is hidden and
/// inert there. Main thread only.
class GameHeader final : public Behaviour {
public:
    Ref<Label> progressText;
    Ref<ProgressBar> progressor;
    /// Progress units per second of the bar's glide.
    float animationSpeed = 1.0f;
    Ref<Button> letterBonus;
    Ref<Button> wordBonus;
    Ref<BonusCooldown> letterCooldown;
    Ref<BonusCooldown> wordCooldown;

    /// No words counted, the bar empty at once, both cooldowns stopped (the buttons usable again).
    void Reset();
    void SetGameState(GameState state);

    int32_t CurrentValue() const { return _currentValue; }
    void SetCurrentValue(int32_t value);
    int32_t TotalValue() const { return _totalValue; }
    void SetTotalValue(int32_t value);
    /// Words found over words of the level, 0 … 1 (0 while the level has no words).
    float Progress() const;
    /// What the bar shows now, on its way to Progress.
    float ShowingProgress() const { return _showingProgress; }

    /// The cooldown of each hint button: its length is the remote "letter_bonus_cooldown_time" or
    /// "word_bonus_cooldown_time" ("daily_game_…" in the daily game); the button is inert until it ends.
    void StartLetterCooldown();
    void StartWordCooldown();
    /// Opens the coin shop.
    void OpenShop();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void RefreshText();
    static void StartCooldown(BonusCooldown* cooldown, Button* button, std::string_view key);

    int32_t _currentValue = 0;
    int32_t _totalValue = 0;
    float _showingProgress = 0.0f;
    GameState _gameState = GameState::Regular;
    // Where the letter hint's slot stands beside the word hint, kept while it takes the middle alone.
    std::optional<float> letterSlotX;
};

}  // namespace glyphora
