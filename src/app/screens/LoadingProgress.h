#pragma once

#include <cstdint>

#include "engine/node/Behaviour.h"
#include "engine/node/Ref.h"

namespace glyphora {

class Label;
class ProgressBar;

/// The loading screen's progress: the bar and the percentage move smoothly towards the last reported
/// step instead of jumping. Main thread only.
class LoadingProgress final : public Behaviour {
public:
    /// Percent per second at which the shown value catches up.
    static constexpr float CATCH_UP_SPEED = 160.0f;

    Ref<ProgressBar> bar;
    Ref<Label> percent;

    /// The step reported last, 0 to 100.
    void SetTarget(int32_t progress);
    int32_t Target() const { return target; }
    /// The value shown now.
    float Shown() const { return shown; }

protected:
    void Update() override;

private:
    void Apply();

    int32_t target = 0;
    float shown = 0.0f;
};

}  // namespace glyphora
