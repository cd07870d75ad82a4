#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glyphora {

/// The interstitial rules a run is held to: the "game" placement's interval and the first delay.
struct InterstitialRules {
    double interval = 0.0;
    double firstDelay = 0.0;
};

/// Every full-screen ad the autoplayer met, checked against where and when the game may show one:
/// an interstitial only as the player leaves a level's end popup (never after the first levels of the
/// first pack), not before the session's first delay, then with the growing gap (three quarters of the
/// interval, up to the whole over ten shows) and never more often than once an interval on average.
/// Times are the session's game time; a restart of the game starts a new session.
class AdShowLog {
public:
    /// Game time a shown ad may trail the end popup's button press by.
    static constexpr double LEAVE_WINDOW_SECONDS = 1.0;

    void StartSession(double now);
    /// The player pressed a button of a level's end popup; `interstitialAllowed` is false on the first
    /// levels of the first pack.
    void LevelLeft(double now, bool interstitialAllowed);
    /// An interstitial appeared, to be held to `rules`; a broken rule is kept as a fault.
    void Interstitial(double now, std::string_view placement, InterstitialRules rules);
    void RewardedShown() { ++rewarded; }

    int Interstitials() const { return interstitials; }
    int RewardedVideos() const { return rewarded; }
    const std::vector<std::string>& Faults() const { return faults; }

private:
    void Fault(double now, const std::string& what);

    double sessionStart = 0.0;
    double lastShow = 0.0;
    double lastLeave = -1.0e9;
    bool leaveAllowsAd = false;
    int sessionShows = 0;
    int interstitials = 0;
    int rewarded = 0;
    std::vector<std::string> faults;
};

}  // namespace glyphora
