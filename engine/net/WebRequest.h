#pragma once
// One web request: GET, POST of a form, or a GET whose bytes something else turns into
// a resource (bundles). Created unsent; Send() hands it to a WebClient, which finishes it
// on the main thread inside WebClient::Poll. Routines `co_await` the request.
//
//   auto req = eng::WebRequest::Get("https://example.org/AdConfig.json");
//   co_await req->Send();
//   if (!req->error().empty()) eng::Log::Warning(req->error());
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Async.h"
#include "engine/core/Resources.h"

namespace eng {

class WebClient;

using FormFields = std::vector<std::pair<std::string, std::string>>;

class WebRequest : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
 public:
  enum class Method { Get, Post };
  enum class Result {
    InProgress,
    Success,
    ConnectionError,      // no answer: unreachable, refused, time-out, truncated, TLS
    ProtocolError,        // the server answered with a status >= 400
    DataProcessingError,  // the answer came but could not be used (size limit, bad bundle)
  };

  static std::shared_ptr<WebRequest> Get(std::string url);
  /// A GET that may also read a file: address. Only for the engine's own reads of local
  /// files (bundles in the streaming folder, the picture cache); Get refuses them.
  static std::shared_ptr<WebRequest> GetLocal(std::string url);
  /// Fields are sent as application/x-www-form-urlencoded, in the given order.
  static std::shared_ptr<WebRequest> PostForm(std::string url, FormFields fields);

  WebRequest(Method method, std::string url, FormFields fields = {});
  ~WebRequest() override;
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  /// Starts the transfer; later calls do nothing. Returns this request, ready to co_await.
  std::shared_ptr<WebRequest> Send(WebClient& client);
  std::shared_ptr<WebRequest> Send();  // on WebClient::Default()
  /// Ends a running transfer now with the error "aborted".
  void Abort();

  Method method() const { return method_; }
  const std::string& url() const { return url_; }
  const FormFields& form() const { return form_; }
  bool isSent() const { return sent_; }

  /// Why this request must not go to its address (empty when it may); checked by Send.
  virtual std::string AddressProblem() const;

  /// Total time allowed for this request in seconds; 0 = the client's limit.
  double timeoutSeconds = 0;

  // Results; meaningful once isDone().
  Result result() const { return result_; }
  /// Empty when the request succeeded. For HTTP statuses >= 400 the status line
  /// ("HTTP/1.1 404 Not Found"); otherwise what went wrong in words.
  const std::string& error() const { return error_; }
  /// HTTP status; 0 when no HTTP answer came (and for file:// addresses).
  long responseCode() const { return responseCode_; }
  const Bytes& bytes() const { return bytes_; }
  std::string text() const { return std::string(bytes_.begin(), bytes_.end()); }
  Bytes TakeBytes() { return std::move(bytes_); }
  bool isHttpError() const { return result_ == Result::ProtocolError; }
  bool isNetworkError() const { return result_ == Result::ConnectionError; }

 protected:
  bool localFilesAllowed_ = false;

  /// Runs on the main thread after the transfer ended and before the request is done.
  /// Subclasses turn the bytes into something else and may report an error with Fail.
  virtual void OnTransferEnded() {}
  void Fail(Result result, std::string error);

 private:
  // One unit with WebClient (see there): the client that runs the transfer fills in the answer.
  friend class WebClient;
  void Complete(Result result, std::string error, long responseCode);

  Method method_;
  std::string url_;
  FormFields form_;
  bool sent_ = false;
  WebClient* client_ = nullptr;  // while the transfer runs

  Result result_ = Result::InProgress;
  std::string error_;
  long responseCode_ = 0;
  Bytes bytes_;
};

using WebRequestPtr = std::shared_ptr<WebRequest>;

/// A query key or value with everything but letters, digits and "-._~" as %XX, so that
/// "&", "=", "#" or a space in it cannot change the address.
std::string EscapeQueryPart(std::string_view text);

}  // namespace eng
