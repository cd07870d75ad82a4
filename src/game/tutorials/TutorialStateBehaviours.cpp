/*
 * Turns state changes of an animator into calls on the tutorial that sits on the animator's node.
 * Each handler names one tutorial type and one of its methods, and Tell does the lookup and the
 * call. Entry handlers report a state that has just been reached, exit handlers one that is being
 * left. The handlers read nothing but the animator they are given, so the tutorial reached depends
 * on that animator alone.
 */
#include "game/tutorials/TutorialStateBehaviours.h"

#include "engine/animation/Animator.h"
#include "engine/node/Node.h"
#include "game/tutorials/BonusTutorial.h"
#include "game/tutorials/FirstTutorial.h"
#include "game/tutorials/FoundAccidentallyAppearedWordTutorial.h"
#include "game/tutorials/MainScreenTutorial.h"
#include "game/tutorials/PackWordTutorial.h"

namespace glyphora {
namespace {

// Action is a pointer to a member function that takes no arguments. When the node has no behaviour
// of type Tutorial the call is skipped silently, so a controller can also play on a node without
// its tutorial.
template <typename Tutorial, typename Action>
void Tell(Animator& animator, Action action) {
    if (Tutorial* tutorial = animator.GetNode().GetBehaviour<Tutorial>()) {
        (tutorial->*action)();
    }
}

}  // namespace

void FirstTutorialStateBehaviour::OnStateEnter(Animator& animator, const std::string&) {
    Tell<FirstTutorial>(animator, &FirstTutorial::OnTutorialCompleted);
}

void FirstTutorialExitStateBehaviour::OnStateExit(Animator& animator, const std::string&) {
    Tell<FirstTutorial>(animator, &FirstTutorial::OnTutorialExit);
}

// Reported on exit, so BonusTutorial hears of the step when its state is left, not when it begins.
void BonusTutorialHandAnimationToLetterBonusAnimationBehaviour::OnStateExit(Animator& animator,
                                                                            const std::string&) {
    Tell<BonusTutorial>(animator, &BonusTutorial::OnFirstStateComplete);
}

void BonusTutorialHandAnimationToWordBonusAnimationBehaviour::OnStateExit(Animator& animator,
                                                                          const std::string&) {
    Tell<BonusTutorial>(animator, &BonusTutorial::OnSecondStateComplete);
}

void BonusTutorialAnimationBehaviour::OnStateExit(Animator& animator, const std::string&) {
    Tell<BonusTutorial>(animator, &BonusTutorial::OnAnimatorDisappearenceStateExit);
}

void PackWordTutorialCompleteStateBehaviour::OnStateEnter(Animator& animator, const std::string&) {
    Tell<PackWordTutorial>(animator, &PackWordTutorial::OnTutorialCompleted);
}

void PackWordTutorialExitStateBehaviour::OnStateExit(Animator& animator, const std::string&) {
    Tell<PackWordTutorial>(animator, &PackWordTutorial::OnTutorialExit);
}

// The receiver is FoundAccidentallyAppearedWordTutorial, although the class name speaks of extra
// coins; the exit handler below reports to the same tutorial.
void ExtraCoinsReceivedTutorialCompleteStateBehaviour::OnStateEnter(Animator& animator, const std::string&) {
    Tell<FoundAccidentallyAppearedWordTutorial>(animator,
                                                &FoundAccidentallyAppearedWordTutorial::OnTutorialCompleted);
}

void ExtraCoinsReceivedTutorialExitStateBehaviour::OnStateExit(Animator& animator, const std::string&) {
    Tell<FoundAccidentallyAppearedWordTutorial>(animator,
                                                &FoundAccidentallyAppearedWordTutorial::OnTutorialExit);
}

void MainMenuDisappearenceBehaviour::OnStateExit(Animator& animator, const std::string&) {
    Tell<MainScreenTutorial>(animator, &MainScreenTutorial::OnTutorialExit);
}

}  // namespace glyphora
