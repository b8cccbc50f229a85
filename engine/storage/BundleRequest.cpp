#include "engine/storage/BundleRequest.h"

#include "engine/storage/BundleName.h"

namespace eng {

std::string BundleNameFromUrl(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  std::size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (file.size() > kBundleExtension.size() && file.ends_with(kBundleExtension))
    file.resize(file.size() - kBundleExtension.size());
  return file;
}

std::shared_ptr<BundleRequest> BundleRequest::Get(std::string url) {
  return std::make_shared<BundleRequest>(std::move(url));
}

BundleRequest::BundleRequest(std::string url) : WebRequest(Method::Get, url), bundleName_(BundleNameFromUrl(url)) {}

void BundleRequest::OnTransferEnded() {
  std::string error;
  bundle_ = AssetBundle::FromBytes(bundleName_, bytes(), error);
  if (!bundle_) Fail(Result::DataProcessingError, error);
  TakeBytes();  // the bundle holds its own unpacked copy
}

}  // namespace eng
