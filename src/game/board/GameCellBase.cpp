/*
 * Keeps a cell's state, hint flag, letter and active connections, and turns state changes into
 * colours. Hint, Select and UpdateStateToFound end in SetState, which stores the state before it
 * paints through the virtual SetColor and UpdateHintColor, so the variants can read it while
 * painting. Pointer entries go on to the listener when the cell is interactable. A cell leaves by
 * Destroy, which moves it to the game screen before freeing it, and Clone makes copies that can
 * fly on their own.
 */
#include "game/board/GameCellBase.h"

#include "engine/animation/Animator.h"
#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/style/Style.h"
#include "engine/text/Utf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/board/IPointerListener.h"
#include "game/board/ObjectTransformator.h"
#include "game/board/WordColorFactory.h"

namespace glyphora {
namespace {

constexpr Color WHITE{255, 255, 255, 255};

Node* GameScreenAbove(Node& node) {
    for (Node* ancestor = node.Parent(); ancestor != nullptr; ancestor = ancestor->Parent()) {
        if (ancestor->HasTag(GameCellBase::GAME_SCREEN_TAG)) {
            return ancestor;
        }
    }
    return nullptr;
}

}  // namespace

GameCellBase* GameCellBase::Build(std::string_view templateName, Node& parent, Node& gridRoot,
                                  bool interactable, IPointerListener* listener) {
    Node* node = parent.GetWorld().Instantiate(templateName, &parent);
    if (node == nullptr) {
        return nullptr;
    }
    auto* cell = node->GetBehaviour<GameCellBase>();
    if (cell == nullptr) {
        Log::Error("The cell template " + std::string(templateName) + " has no cell");
        // The node was already instantiated, so it has to be destroyed here or it would stay under
        // `parent`.
        parent.GetWorld().Destroy(*node);
        return nullptr;
    }
    node->SetParent(&gridRoot);
    cell->templateName = std::string(templateName);
    cell->listener = listener;
    cell->isInteractable = interactable;
    return cell;
}

void GameCellBase::Awake() {
    if (auto* found = GetNode().GetBehaviour<Animator>()) {
        animator = *found;
    }
    if (auto* found = GetNode().GetBehaviour<ObjectTransformator>()) {
        transformator = *found;
    }
    // The variant's set-up runs after the two lookups and before the subscription, so no colour
    // change reaches a cell whose set-up is unfinished.
    OnCreated();
    // Hinted cells follow the current word colour; the token ends the subscription with the cell.
    colorChanged = WordColorFactory::ColorChangedEvent().Subscribe([this] { UpdateHintColor(); });
}

void GameCellBase::SetLetter(const Letter& value) {
    letter = value;
    if (Label* label = text.Get()) {
        label->text = ToUtf8(std::u16string(1, value.Char()));
    }
}

std::string GameCellBase::Text() const {
    const Label* label = text.Get();
    return label != nullptr ? label->text : std::string();
}

// The hint flag and the state are separate: Selected and Default leave the flag set, so a hinted
// cell that is traced and released still answers IsHinted, while Found clears it. Hint leaves the
// letter's colour alone, and Disappearing keeps the colours as they were.
void GameCellBase::SetState(State value) {
    state = value;
    const Palette palette;
    switch (value) {
        case State::Hint:
            UpdateHintColor();
            return;
        case State::Disappearing:
            return;
        case State::Found:
            isHinted = false;
            [[fallthrough]];
        case State::Selected:
            SetColor(WordColorFactory::CurrentColor());
            if (Label* label = text.Get()) {
                label->color = palette.textOnColor;
            }
            return;
        default:
            SetColor(WHITE);
            if (Label* label = text.Get()) {
                label->color = palette.cellText;
            }
            return;
    }
}

void GameCellBase::SetColor(Color color) {
    Paint(foregroundObject, color);
    UpdateConnectionsColor(color);
}

void GameCellBase::Hint(bool value) {
    if (DebugLog::IsEnabled()) {
        DebugLog::Write("Hint " + Text() + ": " + (value ? "True" : "False"));
    }
    // The flag comes first because SetState calls UpdateHintColor, and GameCell's version returns
    // early while IsHinted is false.
    isHinted = value;
    SetState(value ? State::Hint : State::Default);
}

void GameCellBase::UpdateStateToFound(bool found) {
    if (found) {
        if (Node* marker = hintObject.Get()) {
            marker->SetActive(false);
        }
    }
    SetState(found ? State::Found : State::Default);
}

void GameCellBase::Select(bool select) {
    SetState(select ? State::Selected : State::Default);
}

void GameCellBase::SetConnectionActive(Connection connection, bool active, const AdjacentConnections*) {
    // The bits accumulate over calls: adding RIGHT and then BOTTOM leaves both, and removing RIGHT
    // leaves BOTTOM. The base ignores the neighbours, which matter only to a variant that draws by
    // them.
    activeConnections = active ? activeConnections | connection : activeConnections & ~connection;
}

void GameCellBase::OnPointerEnter() {
    if (isInteractable && listener != nullptr) {
        listener->OnPointerEnter(*this);
    }
}

void GameCellBase::OnPointerDown() {
    if (isInteractable && listener != nullptr) {
        listener->OnPointerDown(*this);
    }
}

void GameCellBase::OnPointerUp() {
    if (isInteractable && listener != nullptr) {
        listener->OnPointerUp(*this);
    }
}

void GameCellBase::OnPointerExit() {
    if (isInteractable && listener != nullptr) {
        listener->OnPointerExit(*this);
    }
}

void GameCellBase::OnAnimatorHintStateEntered() {
    if (state != State::Found) {
        UpdateHintColor();
    }
}

void GameCellBase::RunAppearanceAnimation(bool delayed) {
    SetState(State::NotAppeared);
    SetTrigger(delayed ? "GameCellAppearenceDelayed" : "GameCellAppearence");
}

void GameCellBase::RunDisppearanceAnimation() {
    state = State::Disappearing;
    SetTrigger("GameCellDisappearence");
    // The call is virtual, so the variant also takes its drawn joins down.
    SetConnectionActive(Connection::ALL, false, nullptr);
}

void GameCellBase::Destroy(bool immediate) {
    Node& node = GetNode();
    if (Node* screen = GameScreenAbove(node)) {
        // SetParent keeps the layout values, not the place on screen, so the world position is
        // read before the move and put back after it.
        const Vec2 where = node.WorldPosition();
        node.SetParent(screen);
        node.SetWorldPosition(where);
    }
    if (!immediate) {
        RunDisppearanceAnimation();
    }
    node.GetWorld().Destroy(node, immediate ? 0.0 : DISAPPEARANCE_SECONDS);
}

namespace {

void IgnoreRays(Node& node) {
    if (auto* graphic = node.GetBehaviour<Graphic>()) {
        graphic->raycastTarget = false;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        IgnoreRays(node.Child(i));
    }
}

}  // namespace

GameCellBase* GameCellBase::Clone(Node& parent, bool interactable) const {
    if (templateName.empty()) {
        Log::Error("A cell not built from a template cannot be copied");
        return nullptr;
    }
    Node* node = parent.GetWorld().Instantiate(templateName, &parent);
    auto* copy = node != nullptr ? node->GetBehaviour<GameCellBase>() : nullptr;
    if (copy == nullptr) {
        return nullptr;
    }
    const RectTransform& from = GetNode().Transform();
    RectTransform& to = node->Transform();
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.anchoredPosition = from.anchoredPosition;
    to.sizeDelta = from.sizeDelta;
    node->SetWorldPosition(GetNode().WorldPosition());
    copy->templateName = templateName;
    if (letter) {
        copy->SetLetter(*letter);
    }
    // The flag is copied before the state, since GameCell needs it to paint a hint and
    // SetState(Found) clears it.
    copy->isHinted = isHinted;
    copy->SetState(state);
    // SetState paints a Selected or Found copy in the current word colour, which may have moved on
    // since the original was painted, so the original's face and letter colours are put over it.
    if (const Image* face = foregroundObject.Get()) {
        copy->SetColor(face->color);
    }
    if (const Label* label = text.Get(); label != nullptr && copy->text) {
        copy->text.Get()->color = label->color;
    }
    copy->isInteractable = interactable;
    if (interactable) {
        copy->SetConnectionActive(activeConnections, true, nullptr);
    } else {
        copy->SetConnectionActive(Connection::ALL, false, nullptr);
        // A copy in flight passes over the board: the cells under it keep their touches.
        IgnoreRays(*node);
    }
    return copy;
}

void GameCellBase::StartPackWordAnimation(Vec2 target, int index) {
    ObjectTransformator* mover = transformator.Get();
    if (mover == nullptr) {
        Log::Warning("A cell without a transformator cannot fly; it is removed at once");
        Destroy(true);
        return;
    }
    // The cells of a word leave one after another: index 0 starts after 0.1 s, index 3 after 0.4
    // s. The mover sits on the cell's own node, and Destroy(true) skips the disappearance because
    // the flight is over.
    mover->StartTransition(
        target, [this] { Destroy(true); }, 0.1 * index + 0.1, false);
}

void GameCellBase::SetTrigger(std::string_view trigger) {
    if (Animator* driver = animator.Get()) {
        driver->SetTrigger(trigger);
    }
}

void GameCellBase::Paint(const Ref<Image>& image, Color color) {
    if (Image* target = image.Get()) {
        target->color = color;
    }
}

}  // namespace glyphora
