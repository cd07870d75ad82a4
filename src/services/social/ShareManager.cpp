/*
 * Builds texts and addresses from translations, remote configuration and the settings asset, then
 * hands them to the share chooser or the address opener. Sharing ends in the two-argument Share
 * and opening in OpenURL, which return what the backend answered. Actions that also report or
 * raise events fetch the backends first, so a missing Configure throws before any side effect.
 */
#include "services/social/ShareManager.h"

#include <stdexcept>

#include "config/KVSettings.h"
#include "config/RCManager.h"
#include "data/packs/PacksDataManager.h"
#include "engine/log/Log.h"
#include "platform/os/AddressOpener.h"
#include "platform/os/ShareChooser.h"
#include "services/social/MailText.h"
#include "services/social/SocialAnalytics.h"
#include "services/social/SocialTexts.h"

namespace glyphora {

void ShareManager::Configure(ShareManagerBackends backends) {
    // Keeps pointers taken from the references, because a struct of references could not be
    // assigned again by a second Configure.
    links = Links{&backends.opener, &backends.chooser, &backends.analytics};
}

const ShareManager::Links& ShareManager::Backends() {
    if (!links) {
        throw std::logic_error("ShareManager used before Configure");
    }
    return *links;
}

bool ShareManager::Share(std::string_view packId) {
    const Links& backends = Backends();
    const PackData* pack = PacksDataManager::GetPack(packId);
    if (pack == nullptr) {
        Log::Warning("Share: pack with id " + std::string(packId) + " not found");
        return false;
    }
    const std::string message =
        TranslatedTerm("Share message", pack->Title, RCManager::GetString("share_link"));
    // Two arguments pick the overload that talks to the chooser, not the pack one. Its answer is
    // kept for the caller, and the report on the next line is sent whether it was true or false.
    const bool shared = Share(TranslatedTerm("Share title"), message);
    backends.analytics->LogSharePack(packId);
    return shared;
}

bool ShareManager::Share(std::string_view title, std::string_view message) {
    return Backends().chooser->Share(title, message);
}

bool ShareManager::ShareGame() {
    const Links& backends = Backends();
    const std::string message = TranslatedTerm("Share game message", RCManager::GetString("share_link"));
    const bool shared = Share(TranslatedTerm("share game title"), message);
    backends.analytics->LogShare("game", "game");
    return shared;
}

void ShareManager::MoreGames() {
    OpenURL(RCManager::GetString("android_developer_url"));
}

void ShareManager::GoToStore() {
    OpenURL(RCManager::GetString("google_play_url"));
}

void ShareManager::LikeGamePressed(bool like) {
    const Links& backends = Backends();
    // Listeners run before the report is sent. The backends were fetched above, so OnLike is not
    // raised when Configure has not run.
    OnLike.Raise(like);
    backends.analytics->LogLikeGamePressed(like);
}

void ShareManager::RateGameImmediately(int32_t location) {
    const Links& backends = Backends();
    // The result is ignored: OnRate and the rate hit follow even when the opener refuses the link.
    OpenURL(RCManager::GetString("google_play_url"));
    OnRate.Raise();
    backends.analytics->RateHit(location);
}

bool ShareManager::OpenURL(std::string_view url) {
    return Backends().opener->Open(url);
}

bool ShareManager::SendFeedbackEmail(std::string_view subject, std::string_view body) {
    const KVSettings* settings = KVSettings::InstanceOrLogMissing();
    // Without settings the address is empty and the result starts with "mailto:?subject="; it
    // still goes to the opener, which decides.
    const std::string address = settings != nullptr ? settings->supportEmail : std::string();
    return OpenURL(MailtoAddress(address, subject, body));
}

bool ShareManager::SendFeedbackEmail() {
    // An empty body is still a body here, so the address ends in "?subject=&body=".
    // RateHelper::WriteEmail passes nullopt instead and gets no "&body=" part.
    return SendFeedbackEmail("", "");
}

std::string ShareManager::GetShareGameURLText() {
    std::string text = RCManager::GetString(SHARE_GAME_URL_TEXT);
    return text.empty() ? RCManager::GetString("share_link") : text;
}

}  // namespace glyphora
