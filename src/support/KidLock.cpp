/*
 * Puts the parental gate between a tap and the action behind it, and finds the rating address of
 * the build's channel. OpenRatePage looks the address up and hands the opening to WithKidLock,
 * which runs it at once, passes it to the gate or drops it with a warning.
 */
#include "src/support/KidLock.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "src/core/App.h"
#include "src/core/MgrPrefab.h"

namespace ft {

void WithKidLock(std::function<void()> action) {
  // Without the root the lock's setting is unknown: the link waits for a gate it cannot show.
  App* root = App::Instance();
  if (root && !root->_UseKidLock) {
    action();
    return;
  }
  // The null test comes first, so the action is moved only when there is a service to take it.
  if (MgrPrefab* prefab = App::GetPrefab("the parental gate"); !prefab || !prefab->ShowParentalGate(std::move(action)))
    eng::Log::Warning("the parental gate could not be opened; the link stays closed");
}

std::string RateUrlFor(StoreChannel channel) {
  App* root = App::Instance();
  if (!root) return "";
  switch (channel) {
    case StoreChannel::GoogleFree: return root->_RateUrlGoogleFree;
    case StoreChannel::GooglePaid: return root->_RateUrlGooglePaid;
    case StoreChannel::AmazonFree: return root->_RateUrlAmazonFree;
    case StoreChannel::AmazonPaid: return root->_RateUrlAmazonPaid;
    case StoreChannel::HuaWeiFree: return root->_RateUrlHuaWeiFree;
    case StoreChannel::HuaWeiPaid: return root->_RateUrlHuaWeiPaid;
    case StoreChannel::ApplePay: return root->_RateUrlApplePay;
  }
  return "";
}

void OpenRatePage() {
  App* root = App::Instance();
  if (!root) return;
  std::string url = RateUrlFor(root->_ExportType);
  // Checked before the lock, so nobody solves the gate for a page that does not exist.
  if (url.empty()) return;
  // The address is captured by value because the gate may run this after the function has
  // returned.
  WithKidLock([url] { eng::Application::OpenURL(url); });
}

}  // namespace ft
