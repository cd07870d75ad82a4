/*
 * Moves push work off the polling thread and its results back onto it. Public calls wrap their
 * work in a Request; the worker runs it against the inbox and gets back a HandBack, which Poll
 * later runs on the caller's thread. The mutex guards only the two queues, requests and finished.
 * The inbox is touched by the worker alone, and the handlers by the polling thread alone.
 */
#include "platform/online/LocalPushService.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/PlatformLog.h"

namespace glyphora {

LocalPushService::LocalPushService(std::filesystem::path dataDir, Settings settings)
    : dataDir(std::move(dataDir)),
      settings(settings),
      worker([this](const std::stop_token& stop) { Work(stop); }) {}

LocalPushService::~LocalPushService() {
    // The stop request ends the worker's loop at its next check; the join follows when the worker
    // member is destroyed, so a request already running finishes first and queued ones are
    // dropped.
    worker.request_stop();
    wake.notify_all();
}

void LocalPushService::SetTokenReceivedHandler(TokenHandler handler) {
    tokenHandler = std::move(handler);
    // The hand-back reads tokenHandler when Poll runs it, on the same thread that sets it, so no
    // lock is needed. A missing token is not announced.
    GetToken([this](const std::optional<std::string>& token) {
        if (token && tokenHandler) {
            tokenHandler(*token);
        }
    });
}

void LocalPushService::SetMessageReceivedHandler(MessageHandler handler) {
    messageHandler = std::move(handler);
    // The worker reads this atomic flag instead of messageHandler, which it must not touch while
    // the other thread may be assigning it.
    takingMessages = static_cast<bool>(messageHandler);
    wake.notify_all();
}

void LocalPushService::GetToken(TokenCompletion completion) {
    Submit([completion = std::move(completion)](PushInbox* inbox) -> HandBack {
        std::optional<std::string> token;
        if (inbox != nullptr) {
            // Caught here because an exception that left the worker's thread function would end
            // the process. The completion still runs, with no token.
            try {
                token = inbox->InstallationToken();
            } catch (const std::exception& error) {
                PlatformLog::Warning(std::string("Push service: no token: ") + error.what());
            }
        }
        return [completion, token] { completion(token); };
    });
}

void LocalPushService::SubscribeTopic(std::string topic, TopicCompletion completion) {
    Submit([completion = std::move(completion), topic = std::move(topic)](PushInbox* inbox) -> HandBack {
        bool subscribed = false;
        if (inbox != nullptr) {
            try {
                subscribed = inbox->AddTopic(topic);
            } catch (const std::exception& error) {
                PlatformLog::Warning(std::string("Push service: the topic was not recorded: ") +
                                     error.what());
            }
        }
        return [completion, subscribed] { completion(subscribed); };
    });
}

std::size_t LocalPushService::Poll() {
    std::vector<HandBack> ready;
    {
        const std::lock_guard lock(mutex);
        // Swapping under the lock and running after it lets a completion call GetToken or
        // SubscribeTopic, which lock the same mutex, without deadlock. Results of such calls wait
        // for a later Poll.
        ready.swap(finished);
    }
    for (const HandBack& handBack : ready) {
        handBack();
    }
    return ready.size();
}

void LocalPushService::Submit(Request request) {
    {
        const std::lock_guard lock(mutex);
        requests.push_back(std::move(request));
    }
    wake.notify_all();
}

// Opens the inbox on first use and keeps it. A failure sets inboxFailed, so later calls return
// null at once without another attempt or log line.
PushInbox* LocalPushService::OpenInbox() {
    if (!inbox && !inboxFailed) {
        try {
            inbox = dataDir.empty() ? PushInbox::InMemory() : PushInbox(dataDir);
        } catch (const std::exception& error) {
            inboxFailed = true;
            PlatformLog::Error(std::string("Push service: the inbox cannot be opened: ") + error.what());
        }
    }
    return inbox ? &*inbox : nullptr;
}

void LocalPushService::Work(const std::stop_token& stop) {
    std::unique_lock lock(mutex);
    while (!stop.stop_requested()) {
        if (!requests.empty()) {
            Request request = std::move(requests.front());
            requests.pop_front();
            lock.unlock();
            // Runs unlocked, since opening or writing the inbox may block on the disk or on
            // another process, and Submit and Poll must not wait for that.
            HandBack handBack = request(OpenInbox());
            lock.lock();
            finished.push_back(std::move(handBack));
            // Goes back to check for a stop and for further requests, so the request queue is
            // emptied before the inbox is read for messages.
            continue;
        }
        if (takingMessages) {
            lock.unlock();
            std::vector<PushMessage> messages;
            if (PushInbox* open = OpenInbox()) {
                try {
                    messages = open->TakeWaiting();
                } catch (const std::exception& error) {
                    // Busy (glyphora-cli writing) or failing: the messages stay for the next look.
                    PlatformLog::Warning(std::string("Push service: the inbox could not be read: ") +
                                         error.what());
                }
            }
            lock.lock();
            for (PushMessage& message : messages) {
                finished.push_back([this, message = std::move(message)] {
                    // Tested when Poll runs this, because the handler may have been cleared since
                    // the message was taken.
                    if (messageHandler) {
                        messageHandler(message);
                    }
                });
            }
        }
        // Ends on a stop, a queued request or the interval; with the default of 250 ms the inbox
        // is read about four times a second.
        wake.wait_for(lock, stop, settings.inboxInterval, [this] { return !requests.empty(); });
    }
}

}  // namespace glyphora
