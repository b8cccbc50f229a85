/*
 * Runs the calls bound to an event in list order, and tells a caller such as AppUIButton whether
 * any of them can still run.
 */
#include "src/screens/BoundEvent.h"

#include "engine/core/Describe.h"

namespace ft {

bool HasListeners(const BoundEvent& e) {
  for (auto& c : e)
    if (c.target && !c.method.empty()) return true;
  return false;
}

void Invoke(const BoundEvent& e) {
  auto calls = e;  // a call may change the scene
  for (auto& c : calls) {
    // Tested just before each call, because an earlier one may have destroyed this target.
    if (!c.target || c.method.empty()) continue;
    if (c.argument.empty())
      c.target->SendMessage(c.method);
    else
      c.target->SendMessage(c.method, c.argument);
  }
}

void BoundCall::Describe(eng::StructBuilder<BoundCall>& b) {
  b.field("target", &BoundCall::target);
  b.field("method", &BoundCall::method);
  b.field("argument", &BoundCall::argument);
}

}  // namespace ft
