#pragma once
// An event a designer binds in the scene: methods called by name on objects, in order.
//   "_Event": [{"target": {"ref": "UI Root/Gate"}, "method": "Open", "argument": ""}]
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace ft {

struct BoundCall {
  eng::Ref<eng::Object> target;
  std::string method;
  std::string argument;  // passed as a text when not empty

  static void Describe(eng::StructBuilder<BoundCall>& b);
};

using BoundEvent = std::vector<BoundCall>;

/// True when at least one call still has a live target and a method.
bool HasListeners(const BoundEvent& e);
/// Sends each call to the components of its target (Object::SendMessage).
void Invoke(const BoundEvent& e);

}  // namespace ft
