#pragma once
// Where the promotion catalogues and pictures come from: the deployment settings of the
// maker's five promotion servers and fallback site, on the "App" template so that testers
// point them elsewhere with --set. Every address must be https; anything else is refused
// at start-up and left empty, which makes the promotion show nothing.
#include <string>

#include "engine/core/Component.h"

namespace ft {

class AdServers : public eng::Component {
  FT_COMPONENT(AdServers, eng::Component)
 public:
  std::string _AdServerIntl1;   // Google family
  std::string _AdServerIntl2;   // Apple outside China
  std::string _AdServerIntl3;   // Amazon family
  std::string _AdServerCn1;     // Apple in China
  std::string _AdServerCn2;     // HuaWei family
  std::string _AdFallbackSite;  // the panel's root until a server is chosen (+ "AD/")
  /// PEM file of trusted authorities for these servers; "" = the system's.
  std::string _AdCaBundle;
  /// The store's country code ("CN", "US"...); "" when the store reports none.
  std::string _StoreCountry;
  /// Seconds a catalogue or picture request may take.
  float _AdTimeout = 15;

  /// The settings of the running root (never null once the root exists).
  static AdServers* Get();
  /// `host` without a trailing "/", or "" when it is not an https address.
  static std::string SecureHost(const std::string& host);

  void Awake() override;
  void Start() override;

  static void Describe(eng::TypeBuilder<AdServers>& t);
};

}  // namespace ft
