#pragma once

#include <string>

#include "config/FirebasePart.h"
#include "engine/event/ConcurrentEvent.h"
#include "services/online/MessageType.h"

namespace glyphora {

class LinkService;
class OnlineDiagnostics;

/// The deep-link part of the mobile-services holder: turns every link that reaches the game into
/// OnDynamicLinkProcessed with the link's query (the text after its first "?", leading "?" removed).
/// A link with no query is only logged. A link within the first second after Initialize counts as the
/// one that started the game (DEEPLINK_NOTRUNNING), later ones as DEEPLINK_BACKGROUND.
/// Instance: the first one created, until destroyed. Main thread only (links come from the service's Poll).
class DynamicLinksManager final : public FirebasePart {
public:
    static constexpr double INITIALIZATION_WINDOW = 1.0;

    /// Raised for every link with a query: the query and the type.
    static inline ConcurrentEvent<const std::string&, MessageType> OnDynamicLinkProcessed;

    /// Both must outlive this part.
    DynamicLinksManager(LinkService& links, OnlineDiagnostics& diagnostics);
    ~DynamicLinksManager() override;

    static DynamicLinksManager* Instance() { return instance; }

    void Initialize(DependencyStatus status) override;

    const std::string& LastLink() const { return link; }
    MessageType LastMessageType() const { return messageType; }
    bool IsInitialized() const { return isInitialized; }

private:
    void OnLinkReceived(const std::string& address);
    Routine EndInitializationWindow();

    LinkService& links;
    OnlineDiagnostics& diagnostics;
    std::string link;
    MessageType messageType = MessageType::NONE;
    bool isInitialized = false;

    static inline DynamicLinksManager* instance = nullptr;
};

}  // namespace glyphora
