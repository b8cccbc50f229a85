/*
 * Runs web requests over one libcurl multi handle. Start either refuses a request or configures an
 * easy handle and adds it; Poll advances the transfers and hands the ended ones to Finish, while
 * Abort ends one early. Finish and Abort both take the transfer off the active list before they
 * call the request's Complete, so the list is consistent when code reacting to the end runs. A
 * running Transfer shares ownership of its request, and the callbacks write the body straight into
 * that request.
 */
#include "engine/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Trace.h"
#include "engine/net/WebService.h"

namespace eng {

namespace {

// An empty phrase means the code is not listed, and Finish then adds nothing to the error.
const char* ReasonPhrase(long code) {
  switch (code) {
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

// Strips only the end, where header lines carry their CR LF; leading spaces stay.
std::string Trim(std::string s) {
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

std::string FormBody(CURL* easy, const FormFields& fields) {
  std::string body;
  for (const auto& [key, value] : fields) {
    // Every field adds at least its "=", so an empty body means the first field even when keys are
    // empty.
    if (!body.empty()) body += '&';
    // Escaping keeps separators inside a value apart from the real ones: a = "x y" and b = "1&2"
    // give "a=x%20y&b=1%262". The result is null on failure, and libcurl's own curl_free must
    // release it.
    char* k = curl_easy_escape(easy, key.data(), static_cast<int>(key.size()));
    char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
    if (k) body += k;
    body += '=';
    if (v) body += v;
    curl_free(k);
    curl_free(v);
  }
  return body;
}

/// Escapes what may not stand in an address as it is (spaces, control and non-ASCII bytes,
/// a few symbols), so that a file:// address of a folder with such a name still works.
/// Existing escapes are left alone.
std::string EscapeUnsafe(const std::string& url) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char ch : url) {
    // Where char is signed, bytes from 0x80 up would be negative and index outside `hex`. The
    // UTF-8 bytes C3 A9 become "%C3%A9".
    auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", ch)) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

// Must keep its address while the easy handle lives, because libcurl holds pointers to it, to
// `postBody` and to `errorBuffer`. The active list therefore stores unique_ptrs and not the
// objects.
struct WebClient::Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  std::string url;
  std::string postBody;
  std::string statusLine;  // the last one seen (redirects send several)
  std::size_t limit = 0;
  bool overLimit = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    Bytes& out = t->request->bytes_;
    // Tested before appending, so the body never grows past the limit, even when the server
    // announced no size. With a limit of 100 and 90 bytes stored, a block of 10 fits and one of 11
    // ends the transfer.
    if (out.size() + n > t->limit) {
      t->overLimit = true;
      return 0;  // makes libcurl end the transfer with a write error
    }
    out.insert(out.end(), data, data + n);
    return n;
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // The line has no terminating zero, so the length is checked before the comparison. Each
    // answer in a chain of redirects begins with such a line, which leaves the last one in
    // `statusLine`.
    if (n > 5 && std::memcmp(data, "HTTP/", 5) == 0) {
      t->statusLine = Trim(std::string(data, n));
      t->request->bytes_.clear();  // a redirect's body is not the answer
    }
    return n;
  }
};

WebClient& WebClient::Default() {
  static WebClient client;
  return client;
}

WebClient::WebClient() {
  static std::once_flag once;
  // libcurl's global setup runs once per process, before the first multi handle, however many
  // clients are made.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

WebClient::~WebClient() {
  // Easy handles have to leave the multi handle before it is cleaned up, and their requests still
  // need an end.
  AbortAll();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

bool WebClient::reachable() const {
  if (!reachable_) return false;
  // Only the default client follows the application's network state, and only while an engine
  // exists; the others obey setReachable alone.
  if (this != &Default() || !Engine::Exists()) return true;
  return Application::internetReachability() != NetworkReachability::NotReachable;
}

void WebClient::Start(const std::shared_ptr<WebRequest>& req) {
  Trace::Event("web.request", std::string(req->method() == WebRequest::Method::Post ? "POST " : "GET ") + req->url());
  // A refusal completes the request right here, so it is already done when Send returns.
  if (std::string why = req->AddressProblem(); !why.empty()) {
    req->Complete(WebRequest::Result::ConnectionError, std::move(why), 0);
    return;
  }
  // A file of the device is there with or without a network.
  if (!req->localFilesAllowed_ && !reachable()) {
    req->Complete(WebRequest::Result::ConnectionError, "network unreachable", 0);
    return;
  }
  CURL* easy = curl_easy_init();
  if (!easy || !multi_) {
    if (easy) curl_easy_cleanup(easy);
    req->Complete(WebRequest::Result::ConnectionError, "the web client could not start a transfer", 0);
    return;
  }
  auto t = std::make_unique<Transfer>();
  t->request = req;
  t->easy = easy;
  t->limit = limits_.maxBodyBytes;
  req->bytes_.clear();

  double total = req->timeoutSeconds > 0 ? req->timeoutSeconds : limits_.timeoutSeconds;
  t->url = EscapeUnsafe(req->url());
  curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  // Keeps libcurl from using signals for time-outs, which does not suit a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, req->localFilesAllowed_ ? "http,https,file" : "http,https");
  // A redirect may lead only to http or https, even when the request itself may read local files.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeoutSeconds * 1000));
  // The option takes whole milliseconds: 2.5 seconds become 2500.
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(total * 1000));
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, limits_.caFile.c_str());
  // Ends the transfer early when the announced size is too large; OnBody catches answers that
  // announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "FireTruckRescue");
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
  if (req->method() == WebRequest::Method::Post) {
    // Kept in the Transfer because CURLOPT_POSTFIELDS stores only the pointer; a local string
    // would be gone before the body is sent.
    t->postBody = FormBody(easy, req->form());
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postBody.c_str());
  }

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    // Released before `t` goes out of scope, since the handle still points into it.
    curl_easy_cleanup(easy);
    req->Complete(WebRequest::Result::ConnectionError, "the web client could not start a transfer", 0);
    return;
  }
  // Set only once the transfer is running, because WebRequest::Abort takes a non-null client as
  // the sign of that.
  req->client_ = this;
  active_.push_back(std::move(t));
}

void WebClient::Poll() {
  if (active_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);

  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Looked up anew for each message, as every Finish shifts the list. The result code is passed
    // by value because `msg` may not be read after Finish removes the handle.
    auto it = std::find_if(active_.begin(), active_.end(),
                           [&](const std::unique_ptr<Transfer>& t) { return t->easy == msg->easy_handle; });
    if (it != active_.end()) Finish(static_cast<std::size_t>(it - active_.begin()), msg->data.result);
  }

  for (auto& t : active_) {
    curl_off_t now = 0, expected = 0;
    curl_easy_getinfo(t->easy, CURLINFO_SIZE_DOWNLOAD_T, &now);
    curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    // An unknown length is not positive and leaves the progress alone. The cap keeps a full
    // download below 1 until Finish: 500 of 1000 bytes give 0.5, 1000 of 1000 give 0.99.
    if (expected > 0) t->request->SetProgress(std::min(0.99f, static_cast<float>(now) / static_cast<float>(expected)));
  }
}

void WebClient::Wait(int maxMilliseconds) {
  if (active_.empty() || maxMilliseconds <= 0) return;
  // Returns early on network activity but moves no transfer on; that still takes a Poll.
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

void WebClient::Finish(std::size_t index, int curlCode) {
  // Holding the Transfer here keeps the request alive to the end of this method, even if nobody
  // else owns it.
  std::unique_ptr<Transfer> t = std::move(active_[index]);
  active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(index));
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);

  long code = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
  auto result = WebRequest::Result::Success;
  std::string error;
  auto cc = static_cast<CURLcode>(curlCode);
  // Comes first because a refusal by OnBody reaches us as a write error, which the next branch
  // would report as a connection error.
  if (t->overLimit || cc == CURLE_FILESIZE_EXCEEDED) {
    result = WebRequest::Result::DataProcessingError;
    error = "the answer is larger than the limit of " + std::to_string(t->limit) + " bytes";
  } else if (cc != CURLE_OK) {
    result = WebRequest::Result::ConnectionError;
    error = t->errorBuffer[0] ? Trim(t->errorBuffer) : curl_easy_strerror(cc);
  } else if (code >= 400) {
    result = WebRequest::Result::ProtocolError;
    error = t->statusLine.empty() ? "HTTP status " + std::to_string(code) : t->statusLine;
    // HTTP/2 status lines carry no reason phrase.
    std::size_t space = error.find(' ');
    // No second space means no phrase: "HTTP/2 404" becomes "HTTP/2 404 Not Found", while
    // "HTTP/1.1 404 Not Found" and the fallback "HTTP status 404" stay as they are.
    if (space != std::string::npos && error.find(' ', space + 1) == std::string::npos && *ReasonPhrase(code)) {
      error += ' ';
      error += ReasonPhrase(code);
    }
  }
  // A partial body is dropped, but the body sent with an HTTP error stays readable.
  if (result != WebRequest::Result::Success && result != WebRequest::Result::ProtocolError) t->request->bytes_.clear();
  curl_easy_cleanup(t->easy);
  // Cleared before Complete, so an Abort called from there does nothing.
  t->request->client_ = nullptr;
  t->request->Complete(result, std::move(error), code);
}

void WebClient::Abort(WebRequest& req) {
  for (std::size_t i = 0; i < active_.size(); ++i) {
    if (active_[i]->request.get() != &req) continue;
    // Owning the Transfer keeps `req` valid through Complete, as this may be its last reference. A
    // request that is not in the list is left untouched.
    std::unique_ptr<Transfer> t = std::move(active_[i]);
    active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    curl_easy_cleanup(t->easy);
    req.client_ = nullptr;
    req.bytes_.clear();
    req.Complete(WebRequest::Result::ConnectionError, "aborted", 0);
    return;
  }
}

// Loops until the list is empty instead of iterating, since each Abort shrinks it; a request
// started on this client meanwhile is ended too.
void WebClient::AbortAll() {
  while (!active_.empty()) Abort(*active_.back()->request);
}

}  // namespace eng
