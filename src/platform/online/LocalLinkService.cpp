/*
 * Queues deep links from the launch argument and from the listener, and hands them out in arrival
 * order whenever Poll runs with a handler set; until then they stay queued.
 */
#include "platform/online/LocalLinkService.h"

#include <utility>
#include <vector>

#include "platform/PlatformLog.h"

namespace glyphora {

LocalLinkService::LocalLinkService(std::optional<std::string> launchLink,
                                   std::unique_ptr<LinkListener> listener)
    : listener(std::move(listener)) {
    if (launchLink && LinkChannel::IsAcceptedLink(*launchLink)) {
        waiting.push_back(std::move(*launchLink));
    } else if (launchLink) {
        PlatformLog::Warning("Link service: the launch link is not a glyphora:// link and is ignored");
    }
}

void LocalLinkService::SetLinkReceivedHandler(LinkHandler handler) {
    this->handler = std::move(handler);
}

std::size_t LocalLinkService::Poll() {
    if (listener) {
        for (std::string& link : listener->TakeReceived()) {
            waiting.push_back(std::move(link));
        }
    }
    std::size_t handed = 0;
    // The handler may replace itself; each link goes to the handler set when its turn comes.
    while (handler && !waiting.empty()) {
        // The link leaves the queue before the handler runs, so a handler that throws or polls
        // again does not meet it twice.
        const std::string link = std::move(waiting.front());
        waiting.pop_front();
        // A copy is called because the handler may replace this->handler, which would destroy the
        // function while it runs.
        const LinkHandler current = handler;
        current(link);
        ++handed;
    }
    return handed;
}

}  // namespace glyphora
