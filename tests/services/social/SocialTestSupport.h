/*
 * Gives the social tests a known world: fixed terms, one pack and recorders in place of the real
 * opener, chooser and analytics. The constructor installs these into static managers, so the code
 * under test finds them without being handed anything, and the tests then read the recorders.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/Localization.h"
#include "platform/os/AddressOpener.h"
#include "platform/os/ShareChooser.h"
#include "services/ServicesTestSupport.h"
#include "services/social/RateHelper.h"
#include "services/social/ShareManager.h"
#include "services/social/SocialAnalytics.h"

namespace glyphora::test {

/// Every social report as one line.
class RecordingSocialAnalytics final : public SocialAnalytics {
public:
    void LogSharePack(std::string_view packId) override {
        calls.push_back("share pack " + std::string(packId));
    }
    void LogShare(std::string_view contentType, std::string_view itemId) override {
        calls.push_back("share " + std::string(contentType) + "/" + std::string(itemId));
    }
    // Writes the number as it came, so location 0 reads "rate 0".
    void RateHit(int32_t location) override { calls.push_back("rate " + std::to_string(location)); }
    void LogUserRatedApp(std::string_view place) override {
        calls.push_back("rated from " + std::string(place));
    }
    void LogLikeGamePressed(bool like) override { calls.push_back(like ? "like 1" : "like 0"); }

    std::vector<std::string> calls;
};

/// ServicesTest with an English table of the sharing terms (the other languages absent), one pack in
/// the catalogue, ShareManager and RateHelper on recorders.
class SocialTest : public ServicesTest {
protected:
    // The placeholders {0} and {1} are filled in order by the sharing code. The constant is
    // static, so the captureless reader lambda in the constructor can use it.
    static constexpr const char* ENGLISH = R"({"language": "en", "displayName": "English", "terms": {
        "Share message": "Fact: {0} Play: {1}",
        "Share title": "Tell friends",
        "Share game message": "Join me: {0}",
        "share game title": "Share the game",
        "rate email subject": "Feedback + ideas: отзыв"}})";

    SocialTest() {
        Localization::Install(std::make_unique<Localization>(
            *store,
            [](std::string_view path) {
                // Any path but the English file gets a failed read with the error "absent", so no
                // test depends on localization files on disk.
                return path == "localization/en.json" ? LocalizationFileRead{true, ENGLISH, ""}
                                                      : LocalizationFileRead{false, "", "absent"};
            },
            "en"));
        PacksDataManager::LoadCatalogue(
            "en", R"({"packs": [{"id": "animals", "fact": "Beavers build dams.", "levelsamount": 5,
                                 "words": "beaver,otter"}]})");
        // The recorders are declared further down but already exist here, since members are
        // constructed before the constructor's body runs.
        ShareManager::Configure({opener, chooser, socialAnalytics});
        RateHelper::Configure(socialAnalytics);
    }
    // Localization is static and was built on the inherited `store`. This body runs before the
    // base class is destroyed, so the table is dropped while the store still exists.
    ~SocialTest() override { Localization::Reset(); }

    RecordingAddressOpener opener;
    RecordingShareChooser chooser;
    RecordingSocialAnalytics socialAnalytics;
};

}  // namespace glyphora::test
