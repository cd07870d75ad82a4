#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/online/PushService.h"

namespace glyphora {

/// The push service with no server: the installation's PushInbox in the player's data folder, which
/// glyphora-cli writes to. One worker thread opens the inbox (on the first request), carries out the
/// requests in order and, while a message handler is set, takes the waiting messages every
/// `inboxInterval`. Results wait for Poll. An inbox that cannot be opened is logged once; tokens are
/// then refused and no message arrives.
///
/// Destruction joins the worker and drops what Poll has not run. Main thread only.
class LocalPushService final : public PushService {
public:
    struct Settings {
        std::chrono::milliseconds inboxInterval{250};
    };

    /// `dataDir` is the player's data folder; an empty path keeps the inbox in memory (tests).
    LocalPushService(std::filesystem::path dataDir, Settings settings);
    ~LocalPushService() override;
    LocalPushService(const LocalPushService&) = delete;
    LocalPushService& operator=(const LocalPushService&) = delete;

    void SetTokenReceivedHandler(TokenHandler handler) override;
    void SetMessageReceivedHandler(MessageHandler handler) override;
    void GetToken(TokenCompletion completion) override;
    void SubscribeTopic(std::string topic, TopicCompletion completion) override;
    std::size_t Poll() override;

private:
    using HandBack = std::function<void()>;
    /// Carried out on the worker with the inbox (null when it cannot be opened).
    using Request = std::function<HandBack(PushInbox* inbox)>;

    void Submit(Request request);
    PushInbox* OpenInbox();
    void Work(const std::stop_token& stop);

    std::filesystem::path dataDir;
    Settings settings;
    TokenHandler tokenHandler;
    MessageHandler messageHandler;
    std::atomic<bool> takingMessages{false};

    /// The worker's alone.
    std::optional<PushInbox> inbox;
    bool inboxFailed = false;

    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<Request> requests;
    std::vector<HandBack> finished;
    /// Declared last: it stops and joins before the members it uses go.
    std::jthread worker;
};

}  // namespace glyphora
