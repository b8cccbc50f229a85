/*
 * Holds the promotion's server settings, checks them at start-up and begins filling the caches on
 * some channels. Awake() rewrites each address in place to its checked form or to empty, so later
 * readers need no check of their own. It also hands the certificate file to the shared web client
 * and gives the panel its first root address. Start() then starts the caches for the free Google
 * and Amazon channels.
 */
#include "src/promotion/AdServers.h"

#include "engine/core/Describe.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "src/core/App.h"
#include "src/promotion/AdView.h"
#include "src/services/MgrData.h"

namespace ft {

FT_REGISTER_COMPONENT(AdServers)

void AdServers::Describe(eng::TypeBuilder<AdServers>& t) {
  t.field("_AdServerIntl1", &AdServers::_AdServerIntl1)
      .field("_AdServerIntl2", &AdServers::_AdServerIntl2)
      .field("_AdServerIntl3", &AdServers::_AdServerIntl3)
      .field("_AdServerCn1", &AdServers::_AdServerCn1)
      .field("_AdServerCn2", &AdServers::_AdServerCn2)
      .field("_AdFallbackSite", &AdServers::_AdFallbackSite)
      .field("_AdCaBundle", &AdServers::_AdCaBundle)
      .field("_StoreCountry", &AdServers::_StoreCountry)
      .field("_AdTimeout", &AdServers::_AdTimeout);
}

// The application root must exist, as it is used here without a test. If the root has no settings
// component yet, one is added, so later calls find the same one.
AdServers* AdServers::Get() {
  App* app = App::Instance();
  AdServers* s = app->GetComponent<AdServers>();
  if (!s) s = app->gameObject()->AddComponent<AdServers>();
  return s;
}

std::string AdServers::SecureHost(const std::string& host) {
  if (host.rfind("https://", 0) != 0 || host.size() <= 8) return "";
  std::string h = host;
  while (h.size() > 8 && h.back() == '/') h.pop_back();
  return h;
}

void AdServers::Awake() {
  // Goes through pointers so that the checked form replaces the field itself.
  for (std::string* host :
       {&_AdServerIntl1, &_AdServerIntl2, &_AdServerIntl3, &_AdServerCn1, &_AdServerCn2, &_AdFallbackSite}) {
    std::string secure = SecureHost(*host);
    // An empty setting just means that the server is not set, so only an address that was given
    // and refused is logged.
    if (secure.empty() && !host->empty())
      eng::Log::Error("App: promotion server \"" + *host + "\" is not an https address; it is not used");
    *host = secure;
  }
  if (!_AdCaBundle.empty()) {
    // Changes a copy of the current limits and sets it back, so the other limits keep their
    // values. It applies to everything that uses the default client, not just the promotion.
    eng::WebLimits limits = eng::WebClient::Default().limits();
    limits.caFile = _AdCaBundle;
    eng::WebClient::Default().setLimits(limits);
  }
  // The panel reads from the maker's site until its first fetch picks the server.
  if (AdView::AdUrlRoot.empty() && !_AdFallbackSite.empty()) AdView::AdUrlRoot = _AdFallbackSite + "/AD/";
}

void AdServers::Start() {
  // The caches fill in the background from start-up on the channels that promote
  // without asking first; HuaWeiFree starts them once its privacy step has ended.
  App* app = App::Instance();
  if (!app) return;
  StoreChannel channel = app->_ExportType;
  if (channel == StoreChannel::GoogleFree || channel == StoreChannel::AmazonFree)
    if (MgrData* data = App::GetData(*this)) data->StartAdCaches();
}

}  // namespace ft
