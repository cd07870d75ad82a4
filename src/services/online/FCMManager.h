#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "config/FirebasePart.h"
#include "engine/event/ConcurrentEvent.h"
#include "services/online/MessageType.h"
#include "services/online/OnlineTask.h"

namespace glyphora {

class PreferenceStore;
class PushService;
struct PushMessage;

/// The push-messaging part of the mobile-services holder: obtains the installation's push token,
/// stores it in the cloud store under the signed-in account once both are ready, and turns every push
/// message into OnMessageProcessed. A message within the first second after Initialize counts as the
/// one that started the game (FCM_NOTRUNNING).
///
/// On the very first run of the game (no "fcm_first_load" in the store) Initialize only marks the run
/// and nothing else happens until the next start. Instance: the first one created, until destroyed.
/// Main thread only (the push service hands everything over from its Poll).
class FCMManager final : public FirebasePart {
public:
    static constexpr std::string_view FCM_FIRST_LOAD_CHECK = "fcm_first_load";
    static constexpr double INITIALIZATION_WINDOW = 1.0;
    static constexpr double TOKEN_CHECK_INTERVAL = 0.2;

    /// Raised for every push message with its text (its data entry "body", else "") and its type.
    static inline ConcurrentEvent<const std::string&, MessageType> OnMessageProcessed;

    /// Both must outlive this part.
    FCMManager(PushService& push, PreferenceStore& store);
    ~FCMManager() override;

    static FCMManager* Instance() { return instance; }

    void Initialize(DependencyStatus status) override;
    /// Asks for the token; once it arrives, keeps it and starts the push-token routine: every 0.2 s it
    /// checks for the cloud store (FirebaseDBManager::Inited) and an authenticated account, and at the
    /// first check where both hold writes the token and ends. The task completes when the answer came
    /// (a failed request only ends it).
    OnlineTask<std::monostate> GetToken();
    /// Subscribes the installation to a topic; the task gives whether the service took it.
    OnlineTask<bool> SubscribeTopic(const std::string& topic);

    const std::string& PushToken() const { return pushToken; }
    const std::string& LastMessage() const { return message; }
    MessageType LastMessageType() const { return messageType; }
    bool IsInitialized() const { return isInitialized; }
    /// Whether the push-token routine is still waiting to write.
    bool IsWaitingToWriteToken() const { return IsRoutineRunning(tokenRoutine); }

private:
    void OnMessageReceived(const PushMessage& received);
    Routine EndInitializationWindow();
    Routine WritePushTokenWhenReady();

    PushService& push;
    PreferenceStore& store;
    std::string pushToken;
    std::string message;
    MessageType messageType = MessageType::NONE;
    bool isInitialized = false;
    RoutineHandle tokenRoutine;

    static inline FCMManager* instance = nullptr;
};

}  // namespace glyphora
