#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the web tests: it runs on its own thread,
// takes one request per connection and answers with whatever the handler returns,
// byte for byte (so a test can send a short body, sleep, or redirect).
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

struct HttpRequest {
  std::string method;
  std::string target;  // path and query as sent
  std::string path;
  std::string query;
  std::string body;
  std::string header(const std::string& name) const;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpReply {
  std::string raw;          // written as is
  double delaySeconds = 0;  // before anything is written; cut short when the server stops
};

/// A complete answer with Content-Length.
HttpReply Reply(int status, const std::string& reason, const std::string& body, const std::string& extraHeaders = "");

class TestHttpServer {
 public:
  using Handler = std::function<HttpReply(const HttpRequest&)>;
  explicit TestHttpServer(Handler handler);
  ~TestHttpServer();

  int port() const { return port_; }
  std::string url(const std::string& target) const;
  int requestCount() const { return requests_; }

  /// Lets a reply that waits on release() go ahead.
  void release();
  /// For handlers: blocks until release() or the server stops, at most `seconds`.
  void waitForRelease(double seconds);

 private:
  void AcceptLoop();
  void Serve(int fd);

  Handler handler_;
  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread acceptThread_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool released_ = false;
  std::vector<std::thread> workers_;
};

/// A port on 127.0.0.1 where nothing listens (taken and let go at once).
int UnusedPort();

}  // namespace nettest
