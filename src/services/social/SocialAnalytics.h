#pragma once

#include <cstdint>
#include <string_view>

namespace glyphora {

/// The analytics reports of sharing and rating. The analytics managers implement it (each call is the
/// operation of the same name there); the composition root hands it in. Main thread only; calls never
/// throw back.
class SocialAnalytics {
public:
    virtual ~SocialAnalytics() = default;

    /// The primary service's share event with content type "pack" and the pack id.
    virtual void LogSharePack(std::string_view packId) = 0;
    /// The primary service's share event ("game", "game" for the game itself).
    virtual void LogShare(std::string_view contentType, std::string_view itemId) = 0;
    /// "rate": the store page was opened from the rating offer at `location`.
    virtual void RateHit(int32_t location) = 0;
    /// "user_rated_app" with "from" = `place` ("shop", "rate dialog").
    virtual void LogUserRatedApp(std::string_view place) = 0;
    /// "like_game_pressed" with "like" = 1 or 0.
    virtual void LogLikeGamePressed(bool like) = 0;
};

}  // namespace glyphora
