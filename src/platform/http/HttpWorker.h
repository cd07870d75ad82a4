#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/http/HttpTransfer.h"

namespace glyphora {

/// The one thread that runs the HTTP client's transfers: a curl multi handle driving up to
/// `maxConcurrent` transfers at once, the rest waiting in order. Finished responses wait in a list
/// until the owner takes them. Destruction aborts every transfer at once (the multi handle's wake-up
/// interrupts its wait) and joins the thread; nothing finished afterwards is reported.
class HttpWorker {
public:
    using RequestId = std::uint64_t;
    struct Finished {
        RequestId id;
        HttpResponse response;
    };

    explicit HttpWorker(std::size_t maxConcurrent);
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    /// Queues `transfer`; any thread.
    void Submit(RequestId id, std::unique_ptr<HttpTransfer> transfer);
    /// The responses finished since the last call, in the order they finished; any thread.
    std::vector<Finished> TakeFinished();

private:
    struct Running {
        RequestId id;
        std::unique_ptr<HttpTransfer> transfer;
    };

    void Run();
    /// Moves waiting transfers into the multi handle while there is room; false once stopping.
    bool StartWaiting(std::vector<Running>& running);
    /// Reports the transfers that ended; returns how many.
    std::size_t CollectDone(std::vector<Running>& running);
    void Report(RequestId id, HttpResponse response);

    std::size_t maxConcurrent;
    CURLM* multi;
    std::mutex mutex;
    std::deque<Running> waiting;
    std::vector<Finished> finished;
    bool stopping = false;
    std::thread thread;  // last: starts once everything above exists
};

}  // namespace glyphora
