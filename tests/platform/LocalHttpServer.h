#pragma once

#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace wildhop::testing {

/// A real HTTP server on 127.0.0.1 at a free port, run by the test on a thread of its own.
/// Documents are served by path; a few paths misbehave on purpose:
///   /slow/MS      answers {"slow": true} after MS milliseconds
///   /huge         a body of 100 KiB
///   /hop/N        redirects to /hop/N-1, and /hop/0 to /doc
///   /to?where=X   redirects to the address X
class LocalHttpServer {
public:
    LocalHttpServer() {
        server_.Get(R"(/slow/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[1])));
            res.set_content(R"({"slow": true})", "application/json");
        });
        server_.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100 * 1024, ' ') + "{}", "application/json");
        });
        server_.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            int n = std::stoi(req.matches[1]);
            res.set_redirect(n == 0 ? "/doc" : "/hop/" + std::to_string(n - 1));
        });
        server_.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("where"));
        });
        server_.Get(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            auto it = documents_.find(req.path);
            if (it == documents_.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LocalHttpServer() {
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Serves `body` at `path` ("/doc").
    void serve(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        documents_[path] = std::move(body);
    }
    /// "http://127.0.0.1:PORT" + path.
    std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::map<std::string, std::string> documents_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace wildhop::testing
