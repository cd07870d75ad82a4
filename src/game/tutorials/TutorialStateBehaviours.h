/*
 * Declares the callbacks that a tutorial's controller carries on its states. Each class overrides
 * a single hook, for entry or for exit, and adds no data of its own. Where a tutorial has a pair,
 * one class reports completion on entry and the other reports the exit, so both have to be
 * attached for the tutorial to hear both.
 */
#pragma once

#include <string>

#include "engine/animation/StateBehaviour.h"

// The tutorials' animator state behaviours: each is attached to one state of its tutorial's controller
// and tells the tutorial on the animator's node when that state is entered or left.
namespace glyphora {

class FirstTutorialStateBehaviour final : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const std::string& stateName) override;
};

class FirstTutorialExitStateBehaviour final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string& stateName) override;
};

// Calls OnFirstStateComplete on BonusTutorial; the class after it calls OnSecondStateComplete, so
// swapping the two would swap the tutorial's steps.
class BonusTutorialHandAnimationToLetterBonusAnimationBehaviour final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string& stateName) override;
};

class BonusTutorialHandAnimationToWordBonusAnimationBehaviour final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string& stateName) override;
};

class BonusTutorialAnimationBehaviour final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string& stateName) override;
};

class PackWordTutorialCompleteStateBehaviour final : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const std::string& stateName) override;
};

class PackWordTutorialExitStateBehaviour final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string& stateName) override;
};

// Reports to FoundAccidentallyAppearedWordTutorial, as the exit class below does.
class ExtraCoinsReceivedTutorialCompleteStateBehaviour final : public StateBehaviour {
public:
    void OnStateEnter(Animator& animator, const std::string& stateName) override;
};

class ExtraCoinsReceivedTutorialExitStateBehaviour final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string& stateName) override;
};

class MainMenuDisappearenceBehaviour final : public StateBehaviour {
public:
    void OnStateExit(Animator& animator, const std::string& stateName) override;
};

}  // namespace glyphora
