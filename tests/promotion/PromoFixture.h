#pragma once
// The promotion tests run against the real promotion site (tools/promosite) over https on
// 127.0.0.1, started once per test program with a certificate made by the openssl tool.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/game/GameFixture.h"

namespace ft::test {

class PromoSite {
 public:
  /// Starts the server on `site`; empty `host()` when python3 or openssl is missing.
  explicit PromoSite(const std::filesystem::path& site);
  ~PromoSite();
  /// "https://127.0.0.1:PORT", or with a fault: "https://127.0.0.1:PORT/fault/MODE".
  std::string host(const std::string& fault = "") const;
  const std::string& caFile() const { return ca_; }

 private:
  int pid_ = -1;
  int port_ = 0;
  std::string ca_;
};

class PromoTest : public GameTest {
 protected:
  eng::EngineConfig Config() override;
  void SetUp() override;

  /// The shared site with the real catalogues.
  static PromoSite& Site();
  /// A site of its own whose catalogues are these (the pictures are the real site's).
  std::unique_ptr<PromoSite> SiteWith(const nlohmann::json& adConfig, const nlohmann::json& adTopConfig);
  /// The real catalogues, to change for one test.
  static nlohmann::json RealAdConfig();
  static nlohmann::json RealAdTopConfig();

  /// App settings before the root exists: every server at `host`, the site's CA, a short time-out.
  void UseServers(const std::string& host, const std::string& channel = "GooglePaid");
  /// Runs frames until no request has been running for half a second of the manual clock.
  void Settle(int maxFrames = 6000);
  bool Logged(const std::string& text) const { return log_->Contains(text); }
  int CountLogged(const std::string& text) const;
  std::filesystem::path Cache(const std::string& rel) const { return std::filesystem::path(dataDir_) / rel; }

 public:
  static std::string ReadFile(const std::filesystem::path& p);
};

}  // namespace ft::test
