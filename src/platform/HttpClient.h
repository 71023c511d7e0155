#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace wildhop {

class MainThreadQueue;

/// Limits of one GET.
struct HttpLimits {
    /// Milliseconds to connect, and for the whole transfer with its redirects.
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;
    /// The body may be at most this long; a longer one is an error.
    size_t maxBodyBytes = 64 * 1024;
    /// Redirects followed, each to the same scheme and to an allowed address.
    int maxRedirects = 3;
};

/// What a GET gave: the body of a 2xx answer, or a one-line error.
struct HttpResult {
    bool ok = false;
    long status = 0;
    std::string body;
    std::string error;
};

/// HTTP GET on worker threads (libcurl); each completion is handed to the main thread through
/// a MainThreadQueue, so callers never wait on the network. Only `https:` addresses, and
/// plain `http:` to a loopback address (local testing), are fetched.
class HttpClient {
public:
    using Done = std::function<void(const HttpResult&)>;

    explicit HttpClient(MainThreadQueue& mainThread);
    /// Breaks off what is still running and waits for its threads; their completions are
    /// dropped.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET of `address`; `done` runs later on the main thread, also for an address
    /// that is refused at once.
    void get(const std::string& address, Done done, HttpLimits limits = {});

    /// `https://host…`, or `http://` to localhost, 127.x.x.x or [::1].
    static bool allowedAddress(std::string_view address);
    /// Downloads still running (for tests).
    size_t running() const;

private:
    struct Job;
    void sweep();
    MainThreadQueue& mainThread_;
    std::shared_ptr<std::atomic<bool>> closing_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Job>> jobs_;
};

}  // namespace wildhop
