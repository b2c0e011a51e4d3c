// One HTTP GET through libcurl on a thread of its own, with a bounded time for
// the connection and the whole transfer; the answer is posted to the main
// thread's queue. The object joins its thread when it goes.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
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
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

}  // namespace platform
