/*
 * Cuts the query out of each incoming address, remembers it and raises the event with a type that
 * depends on whether the initialization window is over. Initialize hooks the link service and
 * starts the routine that ends the window.
 */
#include "services/online/DynamicLinksManager.h"

#include "engine/routine/Waits.h"
#include "platform/online/LinkService.h"
#include "services/online/OnlineDiagnostics.h"

namespace glyphora {

DynamicLinksManager::DynamicLinksManager(LinkService& links, OnlineDiagnostics& diagnostics)
    : links(links), diagnostics(diagnostics) {
    if (instance == nullptr) {
        instance = this;
    }
}

DynamicLinksManager::~DynamicLinksManager() {
    // Destroying a later instance leaves the registered first one in place.
    if (instance == this) {
        instance = nullptr;
    }
}

void DynamicLinksManager::Initialize(DependencyStatus /*status*/) {
    // The handler holds a Ref and looks the part up on each link, so one arriving after its
    // destruction is dropped.
    links.SetLinkReceivedHandler([self = Ref<DynamicLinksManager>(*this)](const std::string& address) {
        if (DynamicLinksManager* manager = self.Get()) {
            manager->OnLinkReceived(address);
        }
    });
    StartRoutine(EndInitializationWindow());
}

void DynamicLinksManager::OnLinkReceived(const std::string& address) {
    const std::size_t mark = address.find('?');
    std::string query = mark == std::string::npos ? std::string() : address.substr(mark + 1);
    diagnostics.ConsoleLog("Received dynamic link " + query);
    if (query.empty()) {
        return;
    }
    query.erase(0, query.find_first_not_of('?'));
    link = std::move(query);
    messageType = isInitialized ? MessageType::DEEPLINK_BACKGROUND : MessageType::DEEPLINK_NOTRUNNING;
    OnDynamicLinkProcessed.Raise(link, messageType);
}

Routine DynamicLinksManager::EndInitializationWindow() {
    co_await WaitForSeconds(INITIALIZATION_WINDOW);
    isInitialized = true;
}

}  // namespace glyphora
