/*
 * Keeps the state of one web request from its creation to its result. Send hands it to a client
 * once, and that client reports the end through Complete, which lets a subclass process the bytes
 * before the operation finishes. Send needs the request to be owned by a shared_ptr, as the
 * factories provide.
 */
#include "engine/net/WebRequest.h"

#include <cctype>

#include "engine/net/WebClient.h"

namespace eng {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(Method::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, FormFields fields) {
  return std::make_shared<WebRequest>(Method::Post, std::move(url), std::move(fields));
}

std::shared_ptr<WebRequest> WebRequest::GetLocal(std::string url) {
  auto req = Get(std::move(url));
  req->localFilesAllowed_ = true;
  return req;
}

namespace {
/// The address's scheme in lower case ("file", "https"); empty when it names none.
std::string Scheme(const std::string& url) {
  std::size_t colon = url.find(':');
  // A colon after "/", "?" or "#" belongs to the path or query, so "pics/a:b" names no scheme.
  if (colon == std::string::npos || colon == 0 || url.find_first_of("/?#") < colon) return "";
  std::string s = url.substr(0, colon);
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::string WebRequest::AddressProblem() const {
  // The scheme is in lower case, so "FILE:" is refused too.
  if (!localFilesAllowed_ && Scheme(url_) == "file")
    return "file: addresses are read only for the engine's own local files (bundles, the picture cache)";
  return "";
}

std::string EscapeQueryPart(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // std::isalnum is undefined for negative values, hence the cast. "a b&c" becomes "a%20b%26c".
    auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

WebRequest::WebRequest(Method method, std::string url, FormFields fields)
    : method_(method), url_(std::move(url)), form_(std::move(fields)) {}

// A running request is held by its client, so it cannot die mid-transfer.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Send(WebClient& client) {
  auto self = shared_from_this();
  // The flag is never reset, so a failed request needs a new object to try again.
  if (sent_) return self;
  sent_ = true;
  client.Start(self);
  return self;
}

std::shared_ptr<WebRequest> WebRequest::Send() { return Send(WebClient::Default()); }

void WebRequest::Abort() {
  if (client_) client_->Abort(*this);
}

void WebRequest::Fail(Result result, std::string error) {
  result_ = result;
  error_ = std::move(error);
}

void WebRequest::Complete(Result result, std::string error, long responseCode) {
  result_ = result;
  error_ = std::move(error);
  responseCode_ = responseCode;
  // The result is stored first, so that Fail can replace Success from inside this call; Finish
  // comes last, when the outcome is final.
  if (result_ == Result::Success) OnTransferEnded();
  Finish();
}

}  // namespace eng
