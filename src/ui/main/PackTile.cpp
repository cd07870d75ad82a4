#include "ui/main/PackTile.h"

#include <algorithm>
#include <cmath>

#include "data/packs/PacksDataManager.h"
#include "data/player/DataManager.h"
#include "engine/localization/Localization.h"
#include "engine/node/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/ScrollView.h"
#include "services/analytics/AndroidIOSAnalyticsManager.h"
#include "services/social/ShareManager.h"
#include "ui/base/DialogHost.h"
#include "ui/main/MainScreenHooks.h"
#include "ui/main/PulseAnimation.h"
#include "ui/main/ResetPackProgressConfirmDialog.h"
#include "ui/main/SimpleSecretDialog.h"
#include "ui/popups/MessageDialog.h"

namespace glyphora {
namespace {

// How far past the bottom of the view a pinned tile's content has faded out (layout units).
constexpr float CONTENT_FADE_DISTANCE = 80.0f;

// Linear interpolation with the parameter clamped to [0, 1].
float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

bool Approximately(float a, float b) {
    return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.0e-7f);
}

std::string ProgressLabel(int percent) {
    if (const Localization* localization = Localization::Instance()) {
        return localization->FormatTerm("N percents completed", percent);
    }
    return std::to_string(percent) + "%";
}

}  // namespace

PackTile::State PackTile::StateOf(const PackData& pack) {
    if (!pack.IsUnlocked) {
        return State::Locked;
    }
    return pack.CurrentLevel >= pack.LevelsAmount ? State::Completed : State::Unlocked;
}

float PackTile::ProgressOf(const PackData& pack) {
    // A pack without levels is finished as soon as it opens; dividing by its zero levels would not be.
    if (pack.LevelsAmount <= 0) {
        return 1.0f;
    }
    return static_cast<float>(pack.CurrentLevel) * 100.0f / static_cast<float>(pack.LevelsAmount) / 100.0f;
}

void PackTile::SetText(Label* label, const std::string& text) {
    if (label != nullptr && label->text != text) {
        label->text = text;
    }
}

void PackTile::ApplyPackInfo(int32_t packNumber, const PackData& pack) {
    packData = pack;
    m_packNumber = packNumber;
    state = StateOf(pack);
    if (m_lockedUIObjectsContainer != nullptr) {
        m_lockedUIObjectsContainer->SetActive(state == State::Locked);
    }
    if (m_unlockedUIObjectsContainer != nullptr) {
        m_unlockedUIObjectsContainer->SetActive(state == State::Unlocked);
    }
    if (m_completedUIObjectsContainer != nullptr) {
        m_completedUIObjectsContainer->SetActive(state == State::Completed);
    }
    SetText(number, std::to_string(packNumber + 1));
    SetText(title, pack.Title);
    SetText(description, pack.Description);
    const float progress = ProgressOf(pack);
    if (progressor != nullptr && !Approximately(progressor->Value(), progress)) {
        progressor->SetValue(progress);
    }
    SetText(progressText, ProgressLabel(static_cast<int>(progress * 100.0f)));
}

void PackTile::OnPlayClick() {
    if (packData.IsUnlocked) {
        if (const auto& openGame = MainScreenHooks::Get().openGame) {
            openGame(packData.Id, true);
        }
    } else {
        MessageDialog::Show(Translate("locked pack play clicked title title"),
                            Translate("locked pack play clicked title"));
    }
    OnPlayClickedEvent.Raise();
}

void PackTile::OnResetClick() {
    // The pack is taken now: the list may glide on and give this tile another pack before the answer.
    Ref<PackTile> self(*this);
    ResetPackProgressConfirmDialog::Show(
        [self, id = packData.Id, packNumber = m_packNumber] { ResetPack(id, packNumber, self.Get()); }, {});
}

void PackTile::ResetPack(const std::string& packId, int32_t packNumber, PackTile* shownOn) {
    // Together: a stop between them would restore the old level on the restarted pack.
    DataManager::RunInTransaction([&] {
        PacksDataManager::SetPackProgress(PackProgress{packId, packNumber, 0}, false);
        DataManager::ClearLevelState(packId);
    });
    if (const PackData* pack = PacksDataManager::GetPack(packId);
        pack != nullptr && shownOn != nullptr && shownOn->packData.Id == packId) {
        shownOn->ApplyPackInfo(shownOn->m_packNumber, *pack);
    }
    AndroidIOSAnalyticsManager::LogResetPack(packId);
}

void PackTile::Bind(Button& button, void (PackTile::*action)()) {
    clicks.push_back(button.onClick.Subscribe([this, action] { (this->*action)(); }));
}

void PackTile::OnShareClick() {
    ShareManager::Share(packData.Id);
}

void PackTile::OnShowSecretClick() {
    SimpleSecretDialog::Show(packData.Title, packData.Description);
}

void PackTile::StartPlayButtonAnimation() {
    if (playPulse != nullptr) {
        playPulse->Play();
    }
}

void PackTile::StopPlayButtonAnimation() {
    if (playPulse != nullptr) {
        playPulse->Stop();
    }
}

void PackTile::PrioritizeCanvasSorting() {
    if (GetNode().DrawLayer() == 0) {
        GetNode().SetDrawLayer(PRIORITIZED_DRAW_LAYER);
        prioritized = true;
    }
}

void PackTile::ResetCanvasSortingToDefault() {
    if (prioritized) {
        GetNode().SetDrawLayer(0);
        prioritized = false;
    }
}

Vec2 PackTile::PositionInView() const {
    const ScrollView* view = scrollView.Get();
    if (view == nullptr) {
        return {};
    }
    // Layout rectangles share one space (turns and scales apply on top), so the offset between the
    // tile's bottom edge and the view's top edge is the tile's place in the view, whatever animates.
    const Rect viewRect = view->GetNode().LocalRect();
    const Rect tileRect = GetNode().LocalRect();
    return {tileRect.x + tileRect.width * 0.5f - viewRect.x, -(tileRect.y + tileRect.height - viewRect.y)};
}

void PackTile::SetAlpha(float alpha) {
    if (GetNode().Transform().alpha != alpha) {
        GetNode().Transform().alpha = alpha;
    }
}

// The tiles pile up in a shrinking stack at the bottom of the view and tilt away, fading, at its top.
// Distances are layout units; y grows upwards from the view's top edge (0) down to −height.
void PackTile::UpdateEdgeEffects() {
    const ScrollView* view = scrollView.Get();
    if (view == nullptr || container == nullptr) {
        return;
    }
    const Vec2 point = PositionInView();
    const float moved = std::hypot(point.x - previousLocalPoint.x, point.y - previousLocalPoint.y);
    const bool farBelow = point.y < -2000.0f && previousLocalPoint.y < -2000.0f;
    const bool farAbove = point.y > 100.0f && previousLocalPoint.y > 100.0f;
    if (moved < 1e-5f || farBelow || farAbove) {
        return;
    }
    previousLocalPoint = point;
    SetAlpha(1.0f);
    RectTransform& body = container->Transform();
    body.anchoredPosition = {0.0f, 0.0f};
    body.scale = {1.0f, 1.0f};
    body.rotationX = 0.0f;
    body.rotationZ = 0.0f;
    float contentAlpha = 1.0f;

    const Rect viewRect = view->GetNode().LocalRect();
    const float y = point.y;
    if (y + viewRect.height <= 50.0f) {
        const float d = 50.0f - (y + viewRect.height);
        const float lift = d - Lerp(0.0f, 30.0f, std::pow(d / 500.0f, 2.0f / 3.0f));
        body.anchoredPosition.y = -lift;  // up on screen
        const float scale = Lerp(1.0f, 0.7f, d / 500.0f);
        body.scale = {scale, scale};
        SetAlpha(Lerp(1.0f, 0.0f, (d - 300.0f) / 150.0f));
        // Pinned under the tile above, it shows as a plain card behind it, not half its text.
        contentAlpha = Lerp(1.0f, 0.0f, d / CONTENT_FADE_DISTANCE);
    }
    if (y >= -200.0f) {
        const float w = std::clamp(viewRect.width / 3.1f, 130.0f, 150.0f);
        const float t = (y + w) / (w + 25.0f);
        const float rising = std::max(0.0f, t);
        const float scale = Lerp(1.0f, 0.6f, rising * rising);
        body.scale = {scale, scale};
        SetAlpha(Lerp(1.0f, 0.0f, 3.0f * rising * rising));
        body.rotationX = Lerp(0.0f, 75.0f, t);
    }
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        Node& part = container->Child(i);
        if (part.Name() != "Shadow" && part.Name() != "Card") {
            part.Transform().alpha = contentAlpha;
        }
    }
}

}  // namespace glyphora
