// One HTTP GET through libcurl on a thread of its own, with a bounded time for
// the connection and the whole transfer; the answer is posted to the main
// thread's queue. Going away (or Cancel) never waits for the thread: the
// answer is dropped instead. The queue must outlive this object.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/MainThreadQueue.h"

namespace platform {

struct HttpResponse {
    bool transferred = false;  // the server answered (any status)
    long status = 0;           // HTTP status code
    std::string body;
    std::string error;  // why the transfer failed
    bool Ok() const { return transferred && status >= 200 && status < 300; }
};

class HttpGet {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpGet() = default;
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    void Start(std::string url, double timeoutSeconds, MainThreadQueue& queue, Callback callback);
    void Cancel();

    // Runs the transfer on the calling thread. Bodies larger than 1 MiB are cut off and fail.
    static HttpResponse Fetch(const std::string& url, double timeoutSeconds);

private:
    struct Shared {
        std::mutex mutex;
        bool cancelled = false;
        bool Cancelled() {
            std::lock_guard lock(mutex);
            return cancelled;
        }
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
