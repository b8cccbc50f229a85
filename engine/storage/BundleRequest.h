#pragma once
// A GET whose bytes become an AssetBundle once they have arrived ("file://…/title.bundle").
// A damaged bundle makes the request fail with the bundle's error text. A bare absolute
// path (the streaming folder as Android names it) is read as a file: address.
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/storage/AssetBundle.h"

namespace eng {

class BundleRequest : public WebRequest {
 public:
  static std::shared_ptr<BundleRequest> Get(std::string url);

  explicit BundleRequest(std::string url);
  /// The bundle name taken from the address: its last part without ".bundle".
  const std::string& bundleName() const { return bundleName_; }
  /// The loaded bundle once done without error; null otherwise.
  const AssetBundlePtr& bundle() const { return bundle_; }

  /// Also refuses a bundle name that is not plain and a path that climbs out of its folder.
  std::string AddressProblem() const override;

 protected:
  void OnTransferEnded() override;

 private:
  std::string bundleName_;
  AssetBundlePtr bundle_;
};

/// The bundle name an address points at: "file:///a/b/Lock2fNumLockView.bundle?x" -> "Lock2fNumLockView".
std::string BundleNameFromUrl(const std::string& url);

}  // namespace eng
