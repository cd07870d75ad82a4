/*
 * Connects push messaging to the game along two paths. Incoming messages are typed, remembered and
 * raised as an event. The token goes from GetToken into a polling routine that waits for the cloud
 * store and the account, then hands it to FirebaseDBManager.
 */
#include "services/online/FCMManager.h"

#include <optional>

#include "config/KVSettings.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "platform/online/PushService.h"
#include "platform/store/PreferenceStore.h"
#include "services/online/AuthenticateManager.h"
#include "services/online/FirebaseDBManager.h"

namespace glyphora {

FCMManager::FCMManager(PushService& push, PreferenceStore& store) : push(push), store(store) {
    if (instance == nullptr) {
        instance = this;
    }
}

FCMManager::~FCMManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void FCMManager::Initialize(DependencyStatus /*status*/) {
    // The first run returns before any handler is hooked or token requested; the mark lets the
    // next start go on.
    if (!store.HasKey(FCM_FIRST_LOAD_CHECK)) {
        store.SetInt(FCM_FIRST_LOAD_CHECK, 1);
        return;
    }
    // The token is a credential: it never reaches the log.
    push.SetTokenReceivedHandler(
        [](const std::string&) { Log::Info("Received Registration Token: [redacted]"); });
    push.SetMessageReceivedHandler([self = Ref<FCMManager>(*this)](const PushMessage& received) {
        if (FCMManager* manager = self.Get()) {
            manager->OnMessageReceived(received);
        }
    });
    StartRoutine(EndInitializationWindow());
    const KVSettings* settings = KVSettings::Instance();
    // Without the realtime database there is nowhere to store the token, so Initialize does not
    // ask for it.
    if (settings != nullptr && settings->useRealtimeDatabase) {
        GetToken();
    }
}

OnlineTask<std::monostate> FCMManager::GetToken() {
    OnlinePromise<std::monostate> promise;
    push.GetToken([self = Ref<FCMManager>(*this), promise](const std::optional<std::string>& token) mutable {
        FCMManager* manager = self.Get();
        if (manager != nullptr && token) {
            manager->pushToken = *token;
            // Ends the routine of an earlier token, so that two of them do not wait and write side
            // by side.
            manager->StopRoutine(manager->tokenRoutine);
            manager->tokenRoutine = manager->StartRoutine(manager->WritePushTokenWhenReady());
        } else if (!token) {
            Log::Warning("The push token could not be obtained");
        }
        // Reached on failure and after destruction too, so whoever waits on the task is released.
        promise.Succeed({});
    });
    return promise.Task();
}

OnlineTask<bool> FCMManager::SubscribeTopic(const std::string& topic) {
    OnlinePromise<bool> promise;
    // A refusal is a normal result: the task succeeds with false.
    push.SubscribeTopic(topic, [promise](bool subscribed) mutable { promise.Succeed(subscribed); });
    return promise.Task();
}

void FCMManager::OnMessageReceived(const PushMessage& received) {
    // The window is tested first: a message in the first second is FCM_NOTRUNNING even when it
    // carries a notification.
    const MessageType type = !isInitialized          ? MessageType::FCM_NOTRUNNING
                             : received.notification ? MessageType::FCM_FOREGROUND
                                                     : MessageType::FCM_BACKGROUND;
    const auto body = received.data.find("body");
    message = body != received.data.end() ? body->second : std::string();
    // Message and type are stored before the event, so a handler reading LastMessage sees the new
    // one.
    messageType = type;
    OnMessageProcessed.Raise(message, messageType);
}

Routine FCMManager::EndInitializationWindow() {
    co_await WaitForSeconds(INITIALIZATION_WINDOW);
    isInitialized = true;
}

Routine FCMManager::WritePushTokenWhenReady() {
    // The first check comes before any wait. The order also matters: the account is not queried
    // until the store is ready, and that query can start the authentication service.
    while (!(FirebaseDBManager::Inited() && AuthenticateManager::Authenticated())) {
        co_await WaitForSeconds(TOKEN_CHECK_INTERVAL);
    }
    FirebaseDBManager::SetUserPushToken(pushToken);
}

}  // namespace glyphora
