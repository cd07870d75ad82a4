#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace glyphora {

/// The deep-link service: the links that reach the game, each by its address. The handler runs from
/// Poll, on the thread that polls (the main thread).
class LinkService {
public:
    using LinkHandler = std::function<void(const std::string& address)>;

    virtual ~LinkService() = default;

    /// The link-received notification. Links that arrived before a handler was set wait and come first.
    virtual void SetLinkReceivedHandler(LinkHandler handler) = 0;
    /// Hands the links that arrived to the handler; returns how many.
    virtual std::size_t Poll() = 0;
};

}  // namespace glyphora
