#pragma once

#include "engine/node/Behaviour.h"

namespace glyphora {

/// Makes its node breathe (a gentle scale pulse) to draw the eye to a button, until stopped. Stopping
/// gives the node the scale 1 back. Main thread only.
class PulseAnimation final : public Behaviour {
public:
    /// The largest extra scale.
    float amplitude = 0.07f;
    /// Seconds of one beat.
    double period = 0.9;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool playing = false;
    double startTime = 0.0;
};

}  // namespace glyphora
