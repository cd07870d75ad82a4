#include "platform/http/HttpClient.h"

#include "platform/http/HttpTransfer.h"
#include "platform/http/HttpUrl.h"
#include "platform/http/HttpWorker.h"

namespace glyphora {
namespace {

HttpResponse Refusal() {
    HttpResponse response;
    response.error = HttpError::InvalidUrl;
    response.errorText = "only http:// and https:// addresses are fetched";
    return response;
}

}  // namespace

HttpClient::HttpClient() : HttpClient(Settings{}) {}

HttpClient::HttpClient(Settings settings) : settings(std::move(settings)) {}

// Out of line, where HttpWorker is complete; the worker goes first, so no transfer outlives the rest.
HttpClient::~HttpClient() = default;

void HttpClient::Get(HttpRequest request, Completion completion) {
    const RequestId id = nextId++;
    completions.emplace(id, std::move(completion));
    if (!IsHttpUrl(request.url)) {
        refused.emplace_back(id, Refusal());
        return;
    }
    auto transfer = std::make_unique<HttpTransfer>(request, settings.userAgent);
    if (worker == nullptr) {
        worker = std::make_unique<HttpWorker>(settings.maxConcurrentRequests);
    }
    worker->Submit(id, std::move(transfer));
}

std::size_t HttpClient::Poll() {
    std::vector<std::pair<RequestId, HttpResponse>> done = std::exchange(refused, {});
    if (worker != nullptr) {
        for (HttpWorker::Finished& finished : worker->TakeFinished()) {
            done.emplace_back(finished.id, std::move(finished.response));
        }
    }
    std::size_t ran = 0;
    for (auto& [id, response] : done) {
        auto found = completions.find(id);
        if (found == completions.end()) {
            continue;
        }
        Completion completion = std::move(found->second);
        completions.erase(found);
        completion(std::move(response));
        ++ran;
    }
    return ran;
}

HttpResponse HttpClient::GetBlocking(const HttpRequest& request) const {
    if (!IsHttpUrl(request.url)) {
        return Refusal();
    }
    HttpTransfer transfer(request, settings.userAgent);
    if (transfer.SetupResult() != CURLE_OK) {
        return transfer.Finish(transfer.SetupResult());
    }
    return transfer.Finish(curl_easy_perform(transfer.Handle()));
}

}  // namespace glyphora
