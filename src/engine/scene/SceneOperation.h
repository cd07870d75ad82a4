#pragma once

#include <memory>
#include <string>
#include <utility>

namespace glyphora {

/// The progress of one scene opening or closing, polled once per frame (`co_await WaitUntil(...)`).
/// Copies share the same state. Done from the frame in which the change happened (the frame after the
/// request, at its start) on; a request that failed (unknown scene, scene not open, a builder that
/// threw) is done and not succeeded, and the reason is in the engine log.
class SceneOperation {
  public:
    bool IsDone() const { return state->done; }
    bool Succeeded() const { return state->done && state->succeeded; }
    const std::string& SceneName() const { return state->scene; }

  private:
    friend class SceneManager;

    struct State {
        std::string scene;
        bool done = false;
        bool succeeded = false;
    };

    explicit SceneOperation(std::shared_ptr<State> state) : state(std::move(state)) {}

    std::shared_ptr<State> state;
};

}  // namespace glyphora
