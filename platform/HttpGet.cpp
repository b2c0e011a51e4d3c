#include "platform/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {
namespace {

constexpr size_t kMaxBody = 1 << 20;

size_t Append(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t n = size * count;
    if (body->size() + n > kMaxBody) return 0;  // makes curl stop with a write error
    body->append(data, n);
    return n;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpGet::Fetch(const std::string& url, double timeoutSeconds) {
    GlobalInit();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "can not start a transfer";
        return response;
    }
    const long millis = static_cast<long>(timeoutSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM from a worker thread
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, millis);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, millis);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        response.transferred = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        response.error = curl_easy_strerror(rc);
        response.body.clear();
    }
    curl_easy_cleanup(curl);
    return response;
}

void HttpGet::Start(std::string url, double timeoutSeconds, MainThreadQueue& queue, Callback callback) {
    Cancel();
    auto shared = std::make_shared<Shared>();
    shared_ = shared;
    // The worker is detached: it never outlives its owner's interest, because
    // it posts only under the lock while the owner has not cancelled, and the
    // owner cancels under the same lock before it (or the queue) goes.
    std::thread([url = std::move(url), timeoutSeconds, &queue, shared,
                 callback = std::move(callback)]() mutable {
        HttpResponse response = Fetch(url, timeoutSeconds);
        std::lock_guard lock(shared->mutex);
        if (shared->cancelled) return;
        queue.Post([shared, callback = std::move(callback), response = std::move(response)] {
            if (!shared->Cancelled() && callback) callback(response);
        });
    }).detach();
}

void HttpGet::Cancel() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    shared_->cancelled = true;
}

HttpGet::~HttpGet() {
    Cancel();
}

}  // namespace platform
