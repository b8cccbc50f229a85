/*
 * Keeps the name tables for component types and resolves fields, methods and ancestry by walking
 * TypeInfo base links. The tables hold pointers, so a registered TypeInfo must outlive its use.
 */
#include "engine/core/TypeRegistry.h"

#include <map>

#include "engine/core/Component.h"

namespace eng {

namespace {
// Built on first call, so a type may register during static initialisation, whatever the order of
// source files.
std::map<std::string, TypeInfo*>& Types() {
  static std::map<std::string, TypeInfo*> types;
  return types;
}
std::map<std::string, std::string>& LeftOutTypes() {
  static std::map<std::string, std::string> types;
  return types;
}
}  // namespace

// The most derived type is searched first, so a field there hides one of the same name in a base.
const FieldInfo<Component>* TypeInfo::FindField(const std::string& field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodCall* TypeInfo::FindMethod(const std::string& method) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->methods.find(method);
    if (it != t->methods.end()) return &it->second;
  }
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

// A second type with the same name replaces the first.
void TypeRegistry::Add(TypeInfo* type) { Types()[type->name] = type; }

void TypeRegistry::AddLeftOut(const std::string& name, const std::string& why) { LeftOutTypes()[name] = why; }

const std::string* TypeRegistry::LeftOut(const std::string& name) {
  auto it = LeftOutTypes().find(name);
  return it == LeftOutTypes().end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [n, t] : Types()) out.push_back(n);
  return out;
}

// The root of the base chains: its base stays null, which ends the walks above.
const TypeInfo& Component::StaticType() {
  static TypeInfo info = [] {
    TypeInfo t;
    t.name = "Component";
    return t;
  }();
  return info;
}

}  // namespace eng
