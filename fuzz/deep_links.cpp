// A deep link as it reaches the game: the launch address from the command line or the desktop, and the
// line a second launch hands over. Only whole printable glyphora:// links may pass.
#include "FuzzSupport.h"

#include "platform/online/LinkChannel.h"
#include "platform/online/LocalLinkService.h"

#include <cctype>
#include <string>
#include <vector>

using namespace glyphora;

namespace {

bool PlainRule(std::string_view link) {
    const std::string_view scheme = LinkChannel::SCHEME;
    if (link.size() <= scheme.size() || link.size() > LinkChannel::MAX_LINK_BYTES) {
        return false;
    }
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(link[i])) != scheme[i]) {
            return false;
        }
    }
    for (const char c : link) {
        if (c <= ' ' || c > '~') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLogs();
    const std::string link(fuzz::AsText(data, size));
    const bool accepted = LinkChannel::IsAcceptedLink(link);
    fuzz::Expect(accepted == PlainRule(link), "accepted exactly by the rule");

    LocalLinkService service(link, nullptr);
    std::vector<std::string> handed;
    service.SetLinkReceivedHandler([&handed](const std::string& address) { handed.push_back(address); });
    service.Poll();
    fuzz::Expect(handed.size() == (accepted ? 1u : 0u), "an accepted launch link is handed over once");
    fuzz::Expect(!accepted || handed.front() == link, "the link arrives unchanged");
    return 0;
}
