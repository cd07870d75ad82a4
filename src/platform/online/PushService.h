#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/online/PushInbox.h"

namespace glyphora {

/// The push messaging service: the installation's token and the messages sent to it. Every handler
/// and completion runs from Poll, on the thread that polls (the main thread), never inside a call.
class PushService {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    /// None when the token could not be had.
    using TokenCompletion = std::function<void(const std::optional<std::string>& token)>;
    using TopicCompletion = std::function<void(bool subscribed)>;

    virtual ~PushService() = default;

    /// The token-received notification: the current token is announced once after this is set.
    virtual void SetTokenReceivedHandler(TokenHandler handler) = 0;
    /// The message-received notification. Messages are taken only while a handler is set: those sent
    /// before (while the game was not running, say) wait and come first.
    virtual void SetMessageReceivedHandler(MessageHandler handler) = 0;
    virtual void GetToken(TokenCompletion completion) = 0;
    virtual void SubscribeTopic(std::string topic, TopicCompletion completion) = 0;

    /// Runs what arrived since the last Poll; returns how many handlers and completions ran.
    virtual std::size_t Poll() = 0;
};

}  // namespace glyphora
