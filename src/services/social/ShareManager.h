#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event/Event.h"

namespace glyphora {

class AddressOpener;
class ShareChooser;
class SocialAnalytics;

/// What ShareManager works on; all must outlive its use (the composition root owns them).
struct ShareManagerBackends {
    AddressOpener& opener;
    ShareChooser& chooser;
    SocialAnalytics& analytics;
};

/// The game's outward actions: sharing a pack's fact or the game, opening the store and developer
/// pages, the like buttons and the mail to support. Links come from remote configuration at every call
/// ("share_link", "google_play_url", "android_developer_url", "share_game_url_text"), so the server can
/// change them; the support address of SendFeedbackEmail is the settings asset's. Texts are the current
/// language's translations (the term itself while no localization is installed).
///
/// Opening goes through the address opener, which refuses anything but whole http, https and mailto
/// addresses; an empty or refused link opens nothing and is logged there. Sharing goes through the
/// share chooser (on the desktop: the clipboard). Buttons bind to the static actions.
///
/// Static, main thread only. Configure must run first (std::logic_error otherwise), except the events.
class ShareManager {
public:
    static constexpr std::string_view SHARE_GAME_URL_TEXT = "share_game_url_text";

    /// The game was rated from a rating offer (RateGameImmediately).
    static inline Event<> OnRate;
    /// A like or dislike button was pressed, with true for like.
    static inline Event<bool> OnLike;

    static void Configure(ShareManagerBackends backends);

    /// Shares the pack's fact: the translated "Share message" with {0} = the pack's fact and {1} = the
    /// remote "share_link", under the translated "Share title"; then reports the pack share. A pack id
    /// not in the catalogue shares and reports nothing (logged). Returns whether the text was handed over.
    static bool Share(std::string_view packId);
    /// Hands `message` to the share chooser under `title`; whether it was handed over.
    static bool Share(std::string_view title, std::string_view message);
    /// Shares the translated "Share game message" with {0} = the remote "share_link", under the translated
    /// "share game title"; reports the share of ("game", "game").
    static bool ShareGame();

    /// Opens the remote "android_developer_url".
    static void MoreGames();
    /// Opens the remote "google_play_url".
    static void GoToStore();
    /// Raises OnLike, then reports "like_game_pressed".
    static void LikeGamePressed(bool like);
    /// Opens the remote "google_play_url", raises OnRate and reports the rate hit at `location`.
    static void RateGameImmediately(int32_t location);

    /// Hands `url` to the address opener; whether it was handed over.
    static bool OpenURL(std::string_view url);
    /// Opens a mail to the settings asset's support address: "mailto:" + address + "?subject=" +
    /// escaped subject + "&body=" + escaped body (see EscapeMailText).
    static bool SendFeedbackEmail(std::string_view subject, std::string_view body);
    /// The same with an empty subject and body.
    static bool SendFeedbackEmail();
    /// The remote "share_game_url_text", or the remote "share_link" when that is empty.
    static std::string GetShareGameURLText();

private:
    struct Links {
        AddressOpener* opener;
        ShareChooser* chooser;
        SocialAnalytics* analytics;
    };
    static const Links& Backends();

    static inline std::optional<Links> links;
};

}  // namespace glyphora
