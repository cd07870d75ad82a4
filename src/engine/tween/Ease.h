#pragma once

namespace glyphora {

/// The easing curves of tweens and animation keyframes. Each maps the share of time gone, 0 to 1, to
/// the share of the way travelled: 0 at 0 and exactly 1 at 1. OutBack and OutElastic overshoot 1 on
/// the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutElastic,
    InOutSine,
};

/// The share of the way at time share `t` (clamped to [0, 1]).
float ApplyEase(Ease ease, float t);

/// `from` at 0, exactly `to` at 1 (and beyond both for an overshooting ease).
inline float Lerp(float from, float to, float share) {
    return from * (1.0f - share) + to * share;
}

}  // namespace glyphora
