// One thread per GET: the game asks for a handful of small documents, so a pool would buy
// nothing. Redirects are followed by hand, not by libcurl, so every hop passes the same
// address check as the first one (scheme unchanged, https or loopback http).

#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/MainThreadQueue.h"

namespace wildhop {

namespace {

// Shared by the constructor and `allowedAddress`, so libcurl is initialized once, whichever runs
// first.
std::once_flag curlReady;

// The unsigned char parameter matters: `std::tolower` is undefined for negative values.
std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

/// Scheme and host of an address as libcurl reads it; false when it does not parse.
bool schemeAndHost(std::string_view address, std::string& scheme, std::string& host) {
    CURLU* url = curl_url();
    if (!url) {
        return false;
    }
    // With no flags set, an address without a scheme fails to parse instead of having one guessed.
    bool ok = curl_url_set(url, CURLUPART_URL, std::string(address).c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(url, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    // An IPv6 host comes back with its brackets, which is why `loopback` compares with "[::1]".
    if (ok && curl_url_get(url, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    curl_url_cleanup(url);
    return ok && !host.empty();
}

bool loopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") {
        return true;
    }
    // 127.0.0.0/8 written as four decimal numbers.
    if (!host.starts_with("127.")) {
        return false;
    }
    int dots = 0;
    for (char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!std::isdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return dots == 3;
}

// Also catches an embedded NUL, which would otherwise end the C string early and have libcurl
// parse less than the caller passed.
bool hasControlOrSpace(std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

bool HttpClient::allowedAddress(std::string_view address) {
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::string scheme, host;
    if (hasControlOrSpace(address) || !schemeAndHost(address, scheme, host)) {
        return false;
    }
    return scheme == "https" || (scheme == "http" && loopback(host));
}

struct HttpClient::Job {
    std::thread thread;
    std::atomic<bool> finished{false};
};

namespace {

// State of a single hop. Each hop starts with a fresh one, so the body of a redirect never reaches
// the result.
struct Transfer {
    std::string body;
    size_t cap = 0;
    bool tooLong = false;
    std::shared_ptr<std::atomic<bool>> closing;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // With a cap of 65536 and 65000 bytes held, 536 more are accepted and 537 are not. Returning 0
    // makes libcurl report a write error, so `tooLong` records the real cause.
    if (t->body.size() + n > t->cap) {
        t->tooLong = true;
        return 0;  // breaks the transfer off
    }
    t->body.append(data, n);
    return n;
}

// A non-zero return aborts the transfer; this is how the destructor stops a running download.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->closing->load() ? 1 : 0;
}

// Runs on the worker thread, with one transfer per turn of the loop, until a final answer or an
// error.
HttpResult fetch(const std::string& first, const HttpLimits& limits,
                 const std::shared_ptr<std::atomic<bool>>& closing) {
    HttpResult result;
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "the HTTP client could not start";
        return result;
    }
    std::string address = first;
    std::string firstScheme, host;
    schemeAndHost(first, firstScheme, host);
    auto started = std::chrono::steady_clock::now();
    for (int hop = 0;; ++hop) {
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - started)
                         .count();
        // The total limit spans all hops: with 10000 ms allowed and 7000 spent, the next hop gets
        // 3000. Zero must not get through, because libcurl takes a timeout of 0 as no limit.
        long left = limits.totalTimeoutMs - static_cast<long>(spent);
        if (left <= 0) {
            result.error = "timed out";
            break;
        }
        Transfer t;
        t.cap = limits.maxBodyBytes;
        t.closing = closing;
        // Clears the options but keeps open connections for reuse. All options are then set again,
        // including the pointers to this hop's `t`.
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for timeouts, which is unsuitable with several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        // Without this, libcurl would not call `progress` at all.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        // Stops early when the server announces too large a size; `collect` covers answers that
        // announce none.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.maxBodyBytes));
        CURLcode code = curl_easy_perform(curl);
        if (t.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
            result.error =
                "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
            break;
        }
        if (code != CURLE_OK) {
            result.error = curl_easy_strerror(code);
            break;
        }
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.status = status;
        if (status >= 300 && status < 400) {
            char* next = nullptr;
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
            std::string scheme;
            if (!next) {
                result.error = "a redirect without an address";
                break;
            }
            // The text belongs to the curl handle, so it is copied before the handle is used
            // again.
            std::string target = next;
            // `hop` counts from 0: with a limit of 3, the redirects at hops 0, 1 and 2 are
            // followed and one at hop 3 is an error, making four requests at most.
            if (hop >= limits.maxRedirects) {
                result.error = "more than " + std::to_string(limits.maxRedirects) + " redirects";
                break;
            }
            // The scheme must equal the first one, so even a step from loopback http to https is
            // refused.
            if (!HttpClient::allowedAddress(target) || !schemeAndHost(target, scheme, host) ||
                scheme != firstScheme) {
                result.error = "a redirect to a refused address";
                break;
            }
            address = target;
            continue;
        }
        if (status < 200 || status >= 300) {
            result.error = "HTTP status " + std::to_string(status);
            break;
        }
        result.ok = true;
        result.body = std::move(t.body);
        break;
    }
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace

HttpClient::HttpClient(MainThreadQueue& mainThread)
    : mainThread_(mainThread), closing_(std::make_shared<std::atomic<bool>>(false)) {
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The flag is set before joining so that transfers break off instead of running to their timeout.
// Workers never take `mutex_`, so holding it while joining cannot deadlock.
HttpClient::~HttpClient() {
    closing_->store(true);
    std::lock_guard lock(mutex_);
    for (auto& job : jobs_) {
        if (job->thread.joinable()) {
            job->thread.join();
        }
    }
}

// The caller must hold `mutex_`. The join is short, since `finished` is the last thing a worker
// sets.
void HttpClient::sweep() {
    std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) {
        if (!job->finished.load()) {
            return false;
        }
        job->thread.join();
        return true;
    });
}

void HttpClient::get(const std::string& address, Done done, HttpLimits limits) {
    if (!allowedAddress(address)) {
        HttpResult refused;
        refused.error = "refused address (only https:, or http: to this machine)";
        // Posted rather than called here, so `done` does not run inside `get`.
        mainThread_.post([done = std::move(done), refused] { done(refused); });
        return;
    }
    std::lock_guard lock(mutex_);
    sweep();
    auto job = std::make_shared<Job>();
    auto closing = closing_;
    MainThreadQueue* queue = &mainThread_;
    // The job outlives its thread: it leaves jobs_ only once joined.
    std::atomic<bool>* finished = &job->finished;
    // Captures no `this`; the queue is a plain pointer and must outlive the worker.
    job->thread = std::thread([address, limits, closing, queue, done = std::move(done), finished] {
        HttpResult result = fetch(address, limits, closing);
        if (!closing->load()) {
            queue->post([done, result = std::move(result)] { done(result); });
        }
        // Must stay last: once it is set, `sweep` may join the thread and drop the job that holds
        // the flag.
        finished->store(true);
    });
    jobs_.push_back(std::move(job));
}

size_t HttpClient::running() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(jobs_.begin(), jobs_.end(),
                                             [](const auto& j) { return !j->finished.load(); }));
}

}  // namespace wildhop
