#include "platform/http/HttpWorker.h"

#include <algorithm>
#include <new>

namespace glyphora {
namespace {

// The longest wait between two looks at the queue; curl's own timers (time-outs) cut it shorter, and
// Submit and the destructor wake it at once.
constexpr int IDLE_WAIT_MS = 1000;

}  // namespace

HttpWorker::HttpWorker(std::size_t maxConcurrent) : maxConcurrent(std::max<std::size_t>(maxConcurrent, 1)) {
    EnsureCurlInitialized();
    multi = curl_multi_init();
    if (multi == nullptr) {
        throw std::bad_alloc();  // curl fails here only when memory runs out
    }
    thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
}

void HttpWorker::Submit(RequestId id, std::unique_ptr<HttpTransfer> transfer) {
    {
        std::lock_guard lock(mutex);
        waiting.push_back({id, std::move(transfer)});
    }
    curl_multi_wakeup(multi);
}

std::vector<HttpWorker::Finished> HttpWorker::TakeFinished() {
    std::lock_guard lock(mutex);
    return std::exchange(finished, {});
}

void HttpWorker::Report(RequestId id, HttpResponse response) {
    std::lock_guard lock(mutex);
    finished.push_back({id, std::move(response)});
}

void HttpWorker::Run() {
    std::vector<Running> running;
    while (StartWaiting(running)) {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        if (CollectDone(running) > 0) {
            continue;  // room for a waiting transfer: start it before waiting
        }
        curl_multi_poll(multi, nullptr, 0, IDLE_WAIT_MS, nullptr);
    }
    for (const Running& transfer : running) {
        curl_multi_remove_handle(multi, transfer.transfer->Handle());
    }
}

bool HttpWorker::StartWaiting(std::vector<Running>& running) {
    std::vector<Running> starting;
    {
        std::lock_guard lock(mutex);
        if (stopping) {
            return false;
        }
        while (!waiting.empty() && running.size() + starting.size() < maxConcurrent) {
            starting.push_back(std::move(waiting.front()));
            waiting.pop_front();
        }
    }
    for (Running& transfer : starting) {
        CURLcode setup = transfer.transfer->SetupResult();
        if (setup == CURLE_OK && curl_multi_add_handle(multi, transfer.transfer->Handle()) != CURLM_OK) {
            setup = CURLE_FAILED_INIT;
        }
        if (setup != CURLE_OK) {
            Report(transfer.id, transfer.transfer->Finish(setup));
            continue;
        }
        running.push_back(std::move(transfer));
    }
    return true;
}

std::size_t HttpWorker::CollectDone(std::vector<Running>& running) {
    std::size_t collected = 0;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto done = std::find_if(running.begin(), running.end(), [&](const Running& transfer) {
            return transfer.transfer->Handle() == message->easy_handle;
        });
        if (done == running.end()) {
            continue;
        }
        const CURLcode result = message->data.result;  // read before the handle leaves the multi
        curl_multi_remove_handle(multi, done->transfer->Handle());
        Report(done->id, done->transfer->Finish(result));
        running.erase(done);
        ++collected;
    }
    return collected;
}

}  // namespace glyphora
