#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Animator;
class Node;

/// The widget at the top of the game screen that catches the pack word's letters. Its look has a
/// default form (shadow and dark inner part) and a tutorial form (light inner part). Main thread only.
class Snarelet final : public Behaviour {
public:
    static constexpr const char* SHOW_TRIGGER = "ShowSnarelet";

    Ref<Node> shadowObject;
    Ref<Node> innerPartDarkObject;
    Ref<Node> innerPartLightObject;

    /// True while the catch animation runs.
    bool InProgress() const { return inProgress; }
    void LaunchShowAnimation();
    void ApplyTutorialMode() { ApplyMode(true); }
    void ApplyDefaultMode() { ApplyMode(false); }
    /// The animation's end: the default look, and no longer in progress.
    void OnAnimationComplete();

protected:
    void Awake() override;

private:
    void ApplyMode(bool tutorial);

    Ref<Animator> animatorController;
    bool inProgress = false;
};

/// On the widget's disappearance state: leaving it puts the Snarelet on the animator's node back to its
/// default look and ends its progress.
class SnareletDissapearedBehaviour final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string& stateName) override;
};

}  // namespace glyphora
