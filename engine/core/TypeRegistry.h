#pragma once
// Component types by name, their fields by exact code name, and a per-type method
// table for calls by name (delayed calls, messages, animation events).
//
//   class CarMove : public eng::Component {
//     FT_COMPONENT(CarMove, eng::Component)
//    public:
//     float MaxSpeed = 8;
//     void JumpImpulse();
//     static void Describe(eng::TypeBuilder<CarMove>& t);
//   };
//   // in CarMove.cpp (which includes engine/core/Describe.h), inside the same namespace:
//   void CarMove::Describe(eng::TypeBuilder<CarMove>& t) {
//     t.field("MaxSpeed", &CarMove::MaxSpeed);
//     t.method("JumpImpulse", &CarMove::JumpImpulse);
//   }
//   FT_REGISTER_COMPONENT(CarMove)
//
// Field values come from JSON (see FieldCodec.h for the accepted forms).
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldEnum.h"

namespace eng {

class Component;
class ReadContext;

/// What a number field may hold, checked as content is read (a value outside is a content
/// error naming the file and field), and the unit it is in ("units/s", "N·m", "degrees").
struct FieldLimits {
  std::string unit;
  std::optional<double> min, max;
};

/// One bindable field of a type. `read` sets the field of `self` from JSON or throws ContentError.
template <class Self>
struct FieldInfo {
  std::string name;
  std::function<void(Self& self, const nlohmann::json& value, ReadContext& ctx)> read;
  std::shared_ptr<FieldLimits> limits = std::make_shared<FieldLimits>();
};

/// The unit and range of the field added last: t.field("MaxSpeed", &CarMove::MaxSpeed).unit("units/s").min(0)
template <class Builder>
class FieldLimitsBuilder {
 public:
  Builder& unit(std::string u) { return Last().unit = std::move(u), self(); }
  Builder& min(double v) { return Last().min = v, self(); }
  Builder& max(double v) { return Last().max = v, self(); }

 private:
  Builder& self() { return static_cast<Builder&>(*this); }
  FieldLimits& Last() { return *self().LastFieldLimits(); }
};

/// Calls a method by name with an optional argument (empty std::any = none).
using MethodCall = std::function<void(Component& self, const std::any& arg)>;

class TypeInfo {
 public:
  std::string name;
  const TypeInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> create;  // null for abstract types
  std::vector<FieldInfo<Component>> fields;            // own fields
  std::map<std::string, MethodCall> methods;           // own methods

  /// Searches this type, then its bases.
  const FieldInfo<Component>* FindField(const std::string& field) const;
  const MethodCall* FindMethod(const std::string& method) const;
  bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  static const TypeInfo* Find(const std::string& name);
  static void Add(TypeInfo* type);
  static std::vector<std::string> Names();

  /// A type of a module this build leaves out (a build option): content naming it still
  /// loads, without that component, and the log says once which one and why.
  static void AddLeftOut(const std::string& name, const std::string& why);
  /// Why `name` is left out of this build, or null when it is not.
  static const std::string* LeftOut(const std::string& name);
};

/// Fields of a plain struct read as a JSON object (defined with the field reader).
template <class S>
class StructBuilder;

/// Converts a call argument to the parameter type of a method taking one.
template <class A>
A ArgAs(const std::any& arg);

template <class T>
class TypeBuilder : public FieldLimitsBuilder<TypeBuilder<T>> {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  const std::shared_ptr<FieldLimits>& LastFieldLimits() { return info_.fields.back().limits; }

  template <class V>
  TypeBuilder& field(const std::string& name, V T::*member);

  TypeBuilder& method(const std::string& name, void (T::*fn)()) {
    info_.methods[name] = [fn](Component& self, const std::any&) { (static_cast<T&>(self).*fn)(); };
    return *this;
  }
  template <class A>
  TypeBuilder& method(const std::string& name, void (T::*fn)(A)) {
    using Arg = std::decay_t<A>;
    info_.methods[name] = [fn](Component& self, const std::any& arg) { (static_cast<T&>(self).*fn)(ArgAs<Arg>(arg)); };
    return *this;
  }

 private:
  TypeInfo& info_;
};

namespace detail {
template <class T>
TypeInfo& DefineType(const char* name, const TypeInfo* base) {
  static TypeInfo info;
  if (info.name.empty()) {
    info.name = name;
    info.base = base;
    if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    TypeRegistry::Add(&info);
  }
  return info;
}
}  // namespace detail

}  // namespace eng

/// Inside a component class: declares its type information. Leaves the class `public:`.
#define FT_COMPONENT(T, Base)                 \
 public:                                      \
  using Super = Base;                         \
  static const ::eng::TypeInfo& StaticType(); \
  const ::eng::TypeInfo& typeInfo() const override { return StaticType(); }

/// In the component's source file, in its namespace: the type's information, registered
/// by its name the first time it is asked for. Each module's Register...Types() asks for
/// every type of the module, so content can name them (see engine/app/Modules.cpp).
#define FT_REGISTER_COMPONENT(T)                                                                 \
  const ::eng::TypeInfo& T::StaticType() {                                                       \
    static const ::eng::TypeInfo& info = ::eng::detail::DefineType<T>(#T, &Super::StaticType()); \
    return info;                                                                                 \
  }
