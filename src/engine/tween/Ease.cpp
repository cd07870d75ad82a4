/*
 * Computes the easing curves as closed formulas of the clamped time share, without state. The Out
 * curves mirror their In forms by easing 1 - t, and the InOut curves join two halves at t = 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace glyphora {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The usual overshoot of a back ease: about 10 % past the target.
constexpr float BACK_OVERSHOOT = 1.70158f;

float Cube(float x) {
    return x * x * x;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at the middle; t = 0.75 gives 1 - 0.5 * 0.5 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) / 2.0f;
        case Ease::InCubic:
            return Cube(t);
        case Ease::OutCubic:
            return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) / 2.0f;
        case Ease::OutBack:
            // At t = 0 the terms cancel to 0; t = 0.5 already gives about 1.088, past the target.
            return 1.0f + (BACK_OVERSHOOT + 1.0f) * Cube(t - 1.0f) + BACK_OVERSHOOT * (t - 1.0f) * (t - 1.0f);
        case Ease::OutElastic:
            // The formula only approaches its ends; pin them so a tween lands exactly.
            if (t == 0.0f || t == 1.0f) {
                return t;
            }
            // The power of two shrinks the swing around 1; unpinned, t = 1 would give about
            // 1.0005.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * PI / 3.0f)) + 1.0f;
        case Ease::InOutSine:
            return (1.0f - std::cos(PI * t)) / 2.0f;
    }
    return t;
}

}  // namespace glyphora
