#pragma once
// Runs web requests on libcurl's multi interface without threads of our own: Poll, once
// per frame on the main thread, moves every transfer on and finishes the ones that ended.
// Name resolution uses libcurl's own resolver thread, so a slow or failing network never
// blocks a frame.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"

namespace eng {

struct WebLimits {
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 30;            // whole transfer, per request unless it sets its own
  std::size_t maxBodyBytes = 32u << 20;  // larger answers fail with an error
  long maxRedirects = 5;
  std::string caFile;  // PEM file of trusted authorities instead of the system's; "" = the system's
};

class WebClient {
 public:
  /// The client the engine polls each frame.
  static WebClient& Default();

  WebClient();
  ~WebClient();  // ends running transfers with the error "aborted"
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  /// Moves transfers on and completes the ones that ended. Never waits.
  void Poll();
  /// Waits up to `maxMilliseconds` for network activity (headless loops and tests).
  void Wait(int maxMilliseconds);

  /// When false every new request fails at once with "network unreachable". The default
  /// client is also unreachable while the running engine's application is offline (--offline).
  bool reachable() const;
  void setReachable(bool on) { reachable_ = on; }

  const WebLimits& limits() const { return limits_; }
  /// Applies to requests sent afterwards.
  void setLimits(const WebLimits& l) { limits_ = l; }

  std::size_t activeCount() const { return active_.size(); }
  void AbortAll();

 private:
  // One unit with WebRequest: a request is the record of one of our transfers, sent and
  // aborted only through us, and we write its answer as the bytes arrive.
  friend class WebRequest;
  struct Transfer;
  void Start(const std::shared_ptr<WebRequest>& req);
  void Abort(WebRequest& req);
  void Finish(std::size_t index, int curlCode);

  void* multi_ = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> active_;
  WebLimits limits_;
  bool reachable_ = true;
};

}  // namespace eng
