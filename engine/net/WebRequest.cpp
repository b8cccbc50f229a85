#include "engine/net/WebRequest.h"

#include "engine/net/WebClient.h"

namespace eng {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_shared<WebRequest>(Method::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, FormFields fields) {
  return std::make_shared<WebRequest>(Method::Post, std::move(url), std::move(fields));
}

WebRequest::WebRequest(Method method, std::string url, FormFields fields)
    : method_(method), url_(std::move(url)), form_(std::move(fields)) {}

// A running request is held by its client, so it cannot die mid-transfer.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Send(WebClient& client) {
  auto self = shared_from_this();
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
  if (result_ == Result::Success) OnTransferEnded();
  Finish();
}

}  // namespace eng
