#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/online/LinkChannel.h"
#include "platform/online/LinkService.h"

namespace glyphora {

/// The deep links of the desktop game: the one it was started with (`--link`, or the address the
/// desktop hands to `glyphora %u`) and those handed over by later launches through a LinkListener.
/// A launch link that LinkChannel::IsAcceptedLink refuses is dropped (logged). Main thread only.
class LocalLinkService final : public LinkService {
public:
    /// `listener` may be null (no second-launch hand-over this session).
    LocalLinkService(std::optional<std::string> launchLink, std::unique_ptr<LinkListener> listener);

    void SetLinkReceivedHandler(LinkHandler handler) override;
    /// Takes what the listener received; hands the waiting links over while a handler is set.
    std::size_t Poll() override;

private:
    std::unique_ptr<LinkListener> listener;
    std::deque<std::string> waiting;
    LinkHandler handler;
};

}  // namespace glyphora
