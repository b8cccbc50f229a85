/*
 * Fetches an address and turns the received bytes into an AssetBundle named after the last part of
 * that address. The constructor fixes the name and the address, AddressProblem judges both, and
 * OnTransferEnded does the unpacking and reports damage as a failed request.
 */
#include "engine/storage/BundleRequest.h"

#include <cctype>

#include "engine/core/PlainName.h"
#include "engine/storage/BundleName.h"

namespace eng {

std::string BundleNameFromUrl(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  std::size_t slash = path.rfind('/');
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  // The name must be longer than the extension, so a file called just ".bundle" keeps its name
  // instead of ending up empty.
  if (file.size() > kBundleExtension.size() && file.ends_with(kBundleExtension))
    file.resize(file.size() - kBundleExtension.size());
  return file;
}

std::shared_ptr<BundleRequest> BundleRequest::Get(std::string url) {
  return std::make_shared<BundleRequest>(std::move(url));
}

namespace {
std::string LocalAddress(std::string url) { return url.starts_with('/') ? "file://" + url : url; }

/// The path of an address with its escapes decoded ("%2e%2e" is "..").
std::string DecodedPath(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#")), out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Checking both hex digits first keeps std::stoi from throwing. A "%" without two of them
    // behind it is copied as it is.
    if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
      out += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += path[i];
    }
  }
  return out;
}

// Compares whole segments between slashes of either kind, so "a/../b" is caught while "a..b" is
// not.
bool ClimbsOut(const std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}
}  // namespace

BundleRequest::BundleRequest(std::string url)
    : WebRequest(Method::Get, LocalAddress(url)), bundleName_(BundleNameFromUrl(url)) {
  localFilesAllowed_ = true;
}

// An empty string means no problem. The base class's answer comes first.
std::string BundleRequest::AddressProblem() const {
  std::string why = WebRequest::AddressProblem();
  if (!why.empty()) return why;
  if (!IsPlainName(bundleName_))
    return "bundle names are plain names (letters, digits, '_', '-', '.'), got \"" + bundleName_ + "\" in " + url();
  if (ClimbsOut(DecodedPath(url()))) return "a bundle address may not climb out of its folder: " + url();
  return "";
}

void BundleRequest::OnTransferEnded() {
  std::string error;
  // Must run before TakeBytes, since it reads the received bytes.
  bundle_ = AssetBundle::FromBytes(bundleName_, bytes(), error);
  if (!bundle_) Fail(Result::DataProcessingError, error);
  TakeBytes();  // the bundle holds its own unpacked copy
}

}  // namespace eng
