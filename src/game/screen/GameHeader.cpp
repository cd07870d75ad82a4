#include "game/screen/GameHeader.h"

#include <algorithm>
#include <cmath>

#include "config/RCManager.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "game/screen/BonusCooldown.h"
#include "game/screen/GameNavigation.h"
#include "ui/base/DialogHost.h"

namespace glyphora {
namespace {

constexpr float PROGRESS_EPSILON = 1e-4f;

}  // namespace

void GameHeader::Reset() {
    _currentValue = 0;
    _totalValue = 0;
    RefreshText();
    _showingProgress = 0.0f;
    if (ProgressBar* bar = progressor.Get()) {
        bar->SetValue(0.0f);
    }
    for (BonusCooldown* cooldown : {letterCooldown.Get(), wordCooldown.Get()}) {
        if (cooldown != nullptr) {
            cooldown->Stop();
        }
    }
}

void GameHeader::SetGameState(GameState state) {
    _gameState = state;
    Button* word = wordBonus.Get();
    if (word == nullptr) {
        return;
    }
    const bool regular = state == GameState::Regular;
    word->interactable = regular;
    // The button's slot, so its caption goes with it.
    Node& wordSlot = word->GetNode().Parent() != nullptr ? *word->GetNode().Parent() : word->GetNode();
    GroupAlpha* group = wordSlot.GetBehaviour<GroupAlpha>();
    if (group == nullptr) {
        group = &wordSlot.AddBehaviour<GroupAlpha>();
    }
    group->alpha = regular ? 1.0f : 0.0f;
    // Fully transparent must also mean out of the way of presses.
    group->blocksRaycasts = regular;
    if (Button* letter = letterBonus.Get(); letter != nullptr) {
        if (regular) {
            letter->interactable = true;
        }
        // Alone, the letter hint takes the middle.
        if (Node* letterSlot = letter->GetNode().Parent()) {
            if (!letterSlotX) {
                letterSlotX = letterSlot->Transform().anchoredPosition.x;
            }
            letterSlot->Transform().anchoredPosition.x = regular ? *letterSlotX : 0.0f;
        }
    }
}

void GameHeader::SetCurrentValue(int32_t value) {
    _currentValue = value;
    RefreshText();
}

void GameHeader::SetTotalValue(int32_t value) {
    _totalValue = value;
    RefreshText();
}

float GameHeader::Progress() const {
    if (_totalValue == 0) {
        return 0.0f;
    }
    return static_cast<float>(_currentValue) * 100.0f / static_cast<float>(_totalValue) / 100.0f;
}

void GameHeader::StartLetterCooldown() {
    StartCooldown(letterCooldown.Get(), letterBonus.Get(),
                  _gameState == GameState::Daily ? "daily_game_letter_bonus_cooldown_time"
                                                 : "letter_bonus_cooldown_time");
}

void GameHeader::StartWordCooldown() {
    StartCooldown(
        wordCooldown.Get(), wordBonus.Get(),
        _gameState == GameState::Daily ? "daily_game_word_bonus_cooldown_time" : "word_bonus_cooldown_time");
}

void GameHeader::StartCooldown(BonusCooldown* cooldown, Button* button, std::string_view key) {
    if (cooldown == nullptr) {
        return;
    }
    Ref<Button> target = button != nullptr ? Ref<Button>(*button) : Ref<Button>();
    cooldown->StartCooldown(RCManager::GetInt(key, 0), [target] {
        if (Button* live = target.Get()) {
            live->interactable = true;
        }
    });
    if (button != nullptr) {
        button->interactable = false;
    }
}

void GameHeader::OpenShop() {
    GameNavigation::ShowShop();
}

void GameHeader::OnEnable() {
    RefreshText();
}

void GameHeader::Update() {
    const float target = Progress();
    if (std::fabs(_showingProgress - target) <= PROGRESS_EPSILON) {
        return;
    }
    const auto step = static_cast<float>(animationSpeed * GetWorld().GetClock().DeltaTime());
    _showingProgress = _showingProgress < target ? std::min(_showingProgress + step, target)
                                                 : std::max(_showingProgress - step, target);
    if (ProgressBar* bar = progressor.Get()) {
        bar->SetValue(_showingProgress);
    }
}

void GameHeader::RefreshText() {
    if (Label* label = progressText.Get()) {
        label->text =
            std::to_string(_currentValue) + " " + Translate("n from n") + " " + std::to_string(_totalValue);
    }
}

}  // namespace glyphora
