/*
 * Checks each interstitial against the time of the last end popup press, the last ad and the
 * session start, and records broken rules as text. The run has to report in order: StartSession
 * first, then LevelLeft before the ad it may lead to. Faults and totals carry over between
 * sessions.
 */
#include "app/autoplay/AdShowLog.h"

#include <algorithm>
#include <cmath>

namespace glyphora {
namespace {

// Frame times add up in floats inside the policy; a hundredth of a second covers their rounding.
constexpr double TOLERANCE = 0.01;

}  // namespace

void AdShowLog::StartSession(double now) {
    sessionStart = now;
    lastShow = now;
    // Far enough in the past that an ad before the session's first LevelLeft falls outside the
    // window.
    lastLeave = -1.0e9;
    sessionShows = 0;
}

void AdShowLog::LevelLeft(double now, bool interstitialAllowed) {
    lastLeave = now;
    leaveAllowsAd = interstitialAllowed;
}

void AdShowLog::Interstitial(double now, std::string_view placement, InterstitialRules rules) {
    ++interstitials;
    if (placement != "game") {
        Fault(now, "interstitial of placement " + std::string(placement) + " during pack play");
    }
    if (now - lastLeave > LEAVE_WINDOW_SECONDS) {
        Fault(now, "interstitial not on leaving a level's end popup");
    } else if (!leaveAllowsAd) {
        Fault(now, "interstitial after one of the first levels of the first pack");
    }
    const double session = now - sessionStart;
    const int n = sessionShows;
    if (n == 0) {
        if (session + TOLERANCE < rules.firstDelay) {
            Fault(now, "first interstitial " + std::to_string(session) + " s into the session");
        }
    } else {
        const double t = std::clamp(n / 10.0, 0.0, 1.0);
        // With an interval of 60 and five ads shown, t is 0.5 and the factor 0.875, so the gap is
        // 52.5, cut to 52.
        const double gap = std::trunc(std::trunc(rules.interval) * (0.75 + 0.25 * t));
        if (now - lastShow + TOLERANCE < gap) {
            Fault(now, "interstitial " + std::to_string(now - lastShow) + " s after the last, gap " +
                           std::to_string(gap));
        }
        // In that same example the sixth ad must come later than 300 s into the session; exactly
        // 300 is a fault.
        if (session <= n * std::trunc(rules.interval)) {
            Fault(now, "interstitial number " + std::to_string(n + 1) + " only " + std::to_string(session) +
                           " s into the session");
        }
    }
    // An ad that broke a rule still counts, and the next gap is measured from it.
    ++sessionShows;
    lastShow = now;
}

void AdShowLog::Fault(double now, const std::string& what) {
    faults.push_back(what + " (session time " + std::to_string(now - sessionStart) + " s)");
}

}  // namespace glyphora
