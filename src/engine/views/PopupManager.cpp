/*
 * Builds popups on demand and keeps the stack, the queue and the touch blocker in step with them.
 * Show and the queue both end in Present, which puts the popup on top of the stack and starts its
 * showing; the popup later calls PopupHidden or Forget, which take it off, rearrange the blocker
 * and let the queue go on. The stack and the instances hold Refs, so a popup destroyed elsewhere
 * reads as null and is skipped or replaced.
 */
#include "engine/views/PopupManager.h"

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"
#include "engine/node/Node.h"
#include "engine/node/World.h"
#include "engine/time/ApplicationEvents.h"
#include "engine/views/RaycastBlocker.h"

namespace glyphora {

PopupManager::PopupManager(ApplicationEvents& application, ScreenTracker& screens,
                           TransitionFactory transitions)
    : application(application), screens(screens), transitions(std::move(transitions)) {}

PopupManager& PopupManager::CreateLayer(World& world, ApplicationEvents& application, ScreenTracker& screens,
                                        TransitionFactory transitions) {
    Node& layer = world.CreateNode(std::string(LAYER_NAME));
    layer.Transform().Stretch();
    layer.SetDrawLayer(DRAW_LAYER);
    world.KeepAcrossScenes(layer);
    return layer.AddBehaviour<PopupManager>(application, screens, std::move(transitions));
}

Popup* PopupManager::Get(std::string_view name) {
    const auto built = instances.find(name);
    if (built != instances.end()) {
        // An empty Ref means the instance was destroyed; the code below builds a new one and
        // overwrites the stale record.
        if (Popup* popup = built->second.Get()) {
            return popup;
        }
    }
    const PopupEntry* registered = database.Find(name);
    if (registered == nullptr) {
        return nullptr;
    }
    const PopupEntry entry = *registered;  // a template factory may register popups
    World& world = GetWorld();
    Popup* popup = nullptr;
    {
        // The instance starts hidden: its content wakes with its first showing, not now.
        const World::LifecycleBatch batch(world);
        Node* instance = world.Instantiate(entry.templateName, &GetNode());
        if (instance == nullptr) {
            return nullptr;
        }
        instance->SetName(entry.name);
        instance->SetActive(false);
        popup = &instance->AddBehaviour<Popup>(*this, entry, screens, transitions);
    }
    popup->SetInitialState(false);
    instances.insert_or_assign(entry.name, Ref<Popup>(*popup));
    return popup;
}

Popup* PopupManager::Show(std::string_view name, std::function<void()> onFinishedShowing) {
    // Checked apart from Get, whose null may also mean a failed template, so this message is
    // logged for unknown names only.
    if (database.Find(name) == nullptr) {
        Log::Error("No popup is registered as \"" + std::string(name) + "\"");
        return nullptr;
    }
    Popup* popup = Get(name);
    if (popup != nullptr) {
        Present(*popup, std::move(onFinishedShowing));
    }
    return popup;
}

bool PopupManager::ShowQueued(std::string_view name) {
    if (database.Find(name) == nullptr) {
        Log::Error("No popup is registered as \"" + std::string(name) + "\"");
        return false;
    }
    waiting.emplace_back(name);
    AdvanceQueue();
    return true;
}

bool PopupManager::Hide(std::string_view name, bool instant) {
    if (database.Find(name) == nullptr) {
        return false;
    }
    // Removes every waiting occurrence of the name, even if the popup was never built.
    std::erase(waiting, name);
    const auto built = instances.find(name);
    if (built != instances.end()) {
        if (Popup* popup = built->second.Get()) {
            popup->BeginHide(instant);
        }
    }
    return true;
}

// Skips popups that are hiding, which Top still counts: with A shown and B hiding above it, this
// gives A while Top gives B.
Popup* PopupManager::LastShown() const {
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        const Popup* popup = entry->Get();
        if (popup != nullptr &&
            (popup->State() == Visibility::Showing || popup->State() == Visibility::Shown)) {
            return entry->Get();
        }
    }
    return nullptr;
}

void PopupManager::Awake() {
    Node& node = GetWorld().CreateNode(std::string(BLOCKER_NAME), &GetNode());
    node.Transform().Stretch();
    node.AddBehaviour<RaycastBlocker>();
    node.SetActive(false);
    blocker = node;
}

void PopupManager::OnEnable() {
    backKey = application.backKey.Subscribe([this] { OnBackKey(); });
}

void PopupManager::OnDisable() {
    backKey.Reset();
}

void PopupManager::Present(Popup& popup, std::function<void()> onFinishedShowing) {
    // Taking the popup out first keeps it on the stack once and moves it to the top if it was
    // already there; dead Refs go in the same pass.
    std::erase_if(stack, [&popup](const Ref<Popup>& entry) { return entry.Get() == &popup || !entry; });
    stack.emplace_back(popup);
    popup.GetNode().SetAsLastSibling();
    ArrangeBlocker();
    if (onFinishedShowing) {
        // Added before BeginShow, since a popup already fully shown finishes at once and would
        // otherwise miss this callback.
        popup.whenShown.push_back(std::move(onFinishedShowing));
    }
    popup.BeginShow(false);
}

void PopupManager::PopupHidden(Popup& popup) {
    // The popup must leave the stack before AdvanceQueue, which shows nothing while any popup is
    // on it.
    std::erase_if(stack, [&popup](const Ref<Popup>& entry) { return entry.Get() == &popup || !entry; });
    ArrangeBlocker();
    AdvanceQueue();
}

void PopupManager::Forget(Popup& popup) {
    std::erase_if(stack, [&popup](const Ref<Popup>& entry) { return entry.Get() == &popup || !entry; });
    const auto built = instances.find(popup.Name());
    // The name may by now belong to a newer instance, whose record has to stay.
    if (built != instances.end() && built->second.Get() == &popup) {
        instances.erase(built);
    }
    // While the layer itself is being destroyed, no waiting popup may be built under it.
    if (!GetNode().IsBeingDestroyed()) {
        ArrangeBlocker();
        AdvanceQueue();
    }
}

Popup* PopupManager::Top() const {
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        if (Popup* popup = entry->Get()) {
            return popup;
        }
    }
    return nullptr;
}

void PopupManager::ArrangeBlocker() {
    Node* block = blocker.Get();
    if (block == nullptr) {
        return;
    }
    Popup* top = Top();
    block->SetActive(top != nullptr);
    if (top != nullptr) {
        // The order of these two calls matters: with A and B on the stack, the blocker goes last
        // and then B after it, giving A, blocker, B.
        block->SetAsLastSibling();
        top->GetNode().SetAsLastSibling();
    }
}

void PopupManager::AdvanceQueue() {
    if (advancing) {
        return;  // the loop below goes on once the showing that brought us here returns
    }
    advancing = true;
    // Tested again after each popup: normally one showing ends the loop, but a name whose template
    // fails leaves the stack empty and the next one gets its turn.
    while (!waiting.empty() && !IsAnyVisible()) {
        const std::string next = std::move(waiting.front());
        waiting.pop_front();
        if (Popup* popup = Get(next)) {
            Present(*popup, {});
        }
    }
    advancing = false;
}

void PopupManager::OnBackKey() {
    Popup* top = Top();
    if (top == nullptr) {
        backPressedWithoutPopup.Raise();
        return;
    }
    if (top->State() != Visibility::Shown) {
        return;
    }
    // A listener may destroy the popup, so it is reached through a Ref after the event and not
    // through the raw pointer.
    const Ref<Popup> pressed(*top);
    top->backPressed.Raise();
    if (Popup* popup = pressed.Get(); popup != nullptr && popup->ClosesOnBack()) {
        // Goes straight to the popup and not through Hide, so a further showing of the same name
        // stays in the queue.
        popup->BeginHide(false);
    }
}

}  // namespace glyphora
