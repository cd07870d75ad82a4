#pragma once

#include <cstddef>
#include <functional>

namespace glyphora {

/// The social network's SDK, as far as the game uses it: initialisation and app-activation reports.
/// The initialisation's completion runs from Poll on the main thread. Main thread only.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    /// Starts the initialisation; `completion` runs once it is done (a second call while one is under
    /// way is answered with it).
    virtual void Init(std::function<void()> completion) = 0;
    /// Reports that the app was activated (started or brought back). Ignored before initialisation.
    virtual void ActivateApp() = 0;

    virtual std::size_t Poll() = 0;
};

}  // namespace glyphora
