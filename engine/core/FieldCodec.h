#pragma once
// How field values are read from content JSON.
//   bool, int, float, double, std::string        JSON scalars (an int field refuses 1.5)
//   Vec2, Vec3                                    [x, y] / [x, y, z] (z defaults to 0)
//   Color                                         "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] (0..1)
//   enums with FT_ENUM                            the value's name or its number
//   Ref<Object>                                   {"ref": "Path/In/File"} or null
//   Ref<SomeComponent>                            {"ref": "Path/In/File"} (first component of that type)
//   std::shared_ptr<SomeAsset>                    "resource/path" or null (see AssetLocator)
//   std::vector<...> of any of these              JSON array
//   structs with static Describe(StructBuilder&)  JSON object of their fields
// Paths in "ref" start at a root object of the same file ("." is a template's own root).
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/AssetLocator.h"
#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/FieldEnum.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

using Json = nlohmann::json;

/// Where a value is being read (for messages) and the references still to resolve.
class ReadContext {
 public:
  std::string file;
  std::string objectPath;
  std::string component;
  std::string field;

  [[noreturn]] void Fail(const std::string& what) const;
  std::string Where() const;

  /// Queues a reference fix-up that runs once every object of the file exists.
  void Defer(std::function<void()> fixup) { fixups.push_back(std::move(fixup)); }
  /// Resolves a path of the file to an object, or fails with the reference in the message.
  Object* ResolveObject(const std::string& path) const;

  std::vector<std::function<void()>> fixups;
  /// Shared by every copy made while reading one file; set once all its objects exist.
  using Resolver = std::function<Object*(const std::string&)>;
  std::shared_ptr<Resolver> resolver = std::make_shared<Resolver>();
};

template <class S>
class StructBuilder : public FieldLimitsBuilder<StructBuilder<S>> {
 public:
  template <class V>
  StructBuilder& field(const std::string& name, V S::*member);
  const std::shared_ptr<FieldLimits>& LastFieldLimits() { return fields.back().limits; }
  std::vector<FieldInfo<S>> fields;
};

template <class T, class = void>
struct FieldCodec;

/// Fails with the field's range and unit.
[[noreturn]] void FailLimits(const FieldLimits& limits, double value, ReadContext& ctx);

/// Reads a field's value, then holds a number to the field's limits (compared in the
/// field's own type, so a float field may hold exactly its limit).
template <class V>
void ReadField(const Json& j, V& out, const FieldLimits& limits, ReadContext& ctx) {
  FieldCodec<V>::Read(j, out, ctx);
  if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) {
    if ((limits.min && out < static_cast<V>(*limits.min)) || (limits.max && out > static_cast<V>(*limits.max)))
      FailLimits(limits, double(out), ctx);
  }
}

std::string JsonTypeName(const Json& j);

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, got " + JsonTypeName(j));
    out = j.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    using Limits = std::numeric_limits<T>;
    if (j.is_number_unsigned()) {
      if (j.get<unsigned long long>() > static_cast<unsigned long long>(Limits::max())) Fail(j, ctx);
      out = static_cast<T>(j.get<unsigned long long>());
    } else if (j.is_number_integer()) {
      long long v = j.get<long long>();
      if (v < static_cast<long long>(Limits::min()) ||
          (v > 0 && static_cast<unsigned long long>(v) > static_cast<unsigned long long>(Limits::max())))
        Fail(j, ctx);
      out = static_cast<T>(v);
    } else if (j.is_number_float()) {
      // Range first: converting a double outside the type's range is undefined.
      double d = j.get<double>();
      if (!(d >= static_cast<double>(Limits::min()) && d <= static_cast<double>(Limits::max())) || d != std::floor(d))
        Fail(j, ctx);
      out = static_cast<T>(d);
    } else {
      Fail(j, ctx);
    }
  }
  [[noreturn]] static void Fail(const Json& j, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a whole number, got " + JsonTypeName(j));
    ctx.Fail("expected a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
             std::to_string(std::numeric_limits<T>::max()) + ", got " + JsonTypeName(j));
  }
};

/// A finite number that fits a float; fails otherwise.
float ReadFloat(const Json& j, ReadContext& ctx);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<T, float>) {
      out = ReadFloat(j, ctx);
    } else {
      if (!j.is_number() || !std::isfinite(j.get<double>()))
        ctx.Fail("expected a finite number, got " + JsonTypeName(j));
      out = static_cast<T>(j.get<double>());
    }
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text, got " + JsonTypeName(j));
    out = j.get<std::string>();
  }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, ReadContext& ctx);
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, ReadContext& ctx);
};
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, ReadContext& ctx);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& out, ReadContext& ctx) {
    const auto& entries = EnumTraits<E>::Entries();
    if (j.is_number_integer()) {
      for (auto& e : entries)
        if (j.get<long long>() == e.value) {
          out = E(e.value);
          return;
        }
    }
    if (j.is_string()) {
      auto s = j.get<std::string>();
      for (auto& e : entries)
        if (s == e.name) {
          out = E(e.value);
          return;
        }
    }
    std::string names;
    for (auto& e : entries) names += (names.empty() ? "" : ", ") + std::string(e.name);
    ctx.Fail("expected one of " + names + ", got " + Excerpt(j));
  }
};

/// The path of a {"ref": "path"} value, or "" for null (fails on anything else).
std::string ReadRefPath(const Json& j, ReadContext& ctx);

template <>
struct FieldCodec<Ref<Object>> {
  static void Read(const Json& j, Ref<Object>& out, ReadContext& ctx);
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(const Json& j, Ref<C>& out, ReadContext& ctx) {
    std::string path = ReadRefPath(j, ctx);
    if (path.empty()) {
      out.reset();
      return;
    }
    ReadContext where = ctx;
    Ref<C>* slot = &out;
    ctx.Defer([slot, path, where] {
      Object* o = where.ResolveObject(path);
      C* c = o->GetComponent<C>();
      if (!c) where.Fail("object \"" + path + "\" has no component " + C::StaticType().name);
      *slot = Ref<C>(c);
    });
  }
};

template <class A>
struct FieldCodec<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
  static void Read(const Json& j, std::shared_ptr<A>& out, ReadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) ctx.Fail("expected a resource path, got " + JsonTypeName(j));
    try {
      out = AssetLocator<A>::Find(j.get<std::string>());
    } catch (const ContentError& e) {
      ctx.Fail(std::string("the resource \"") + j.get<std::string>() + "\" is broken: " + e.what());
    }
    if (!out) ctx.Fail("no such resource \"" + Excerpt(j.get<std::string>()) + "\"");
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list, got " + JsonTypeName(j));
    // Deferred references point into the vector: size it once, never reallocate after.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      ReadContext item = ctx;
      item.field = ctx.field + "[" + std::to_string(i) + "]";
      item.fixups.clear();
      FieldCodec<T>::Read(j[i], out[i], item);
      for (auto& f : item.fixups) ctx.fixups.push_back(std::move(f));
    }
  }
};

template <class S>
    struct FieldCodec < S,
    std::enable_if_t < std::is_class_v<S>&& requires(StructBuilder<S>& b) {
  S::Describe(b);
} >> {static void Read(const Json& j, S& out, ReadContext& ctx){
         if (!j.is_object()) ctx.Fail("expected an object of fields, got " + JsonTypeName(j));
static const std::vector<FieldInfo<S>> fields = [] {
  StructBuilder<S> b;
  S::Describe(b);
  return b.fields;
}();
for (auto it = j.begin(); it != j.end(); ++it) {
  const FieldInfo<S>* f = nullptr;
  for (auto& fi : fields)
    if (fi.name == it.key()) f = &fi;
  if (!f) ctx.Fail("unknown field \"" + it.key() + "\"");
  ReadContext sub = ctx;
  sub.field = ctx.field + "." + it.key();
  sub.fixups.clear();
  f->read(out, it.value(), sub);
  for (auto& fx : sub.fixups) ctx.fixups.push_back(std::move(fx));
}
}  // namespace eng
}
;

template <class S>
template <class V>
StructBuilder<S>& StructBuilder<S>::field(const std::string& name, V S::*member) {
  auto limits = std::make_shared<FieldLimits>();
  fields.push_back(
      {name,
       [member, limits](S& self, const Json& value, ReadContext& ctx) { ReadField(value, self.*member, *limits, ctx); },
       limits});
  return *this;
}

template <class T>
template <class V>
TypeBuilder<T>& TypeBuilder<T>::field(const std::string& name, V T::*member) {
  auto limits = std::make_shared<FieldLimits>();
  info_.fields.push_back({name,
                          [member, limits](Component& self, const Json& value, ReadContext& ctx) {
                            ReadField(value, static_cast<T&>(self).*member, *limits, ctx);
                          },
                          limits});
  return *this;
}

template <class A>
A ArgAs(const std::any& arg) {
  if (!arg.has_value()) return A{};
  if (auto* p = std::any_cast<A>(&arg)) return *p;
  if constexpr (std::is_arithmetic_v<A>) {
    if (auto* p = std::any_cast<int>(&arg)) return A(*p);
    if (auto* p = std::any_cast<float>(&arg)) return A(*p);
    if (auto* p = std::any_cast<double>(&arg)) return A(*p);
    if (auto* p = std::any_cast<bool>(&arg)) return A(*p);
  }
  if constexpr (std::is_same_v<A, std::string>) {
    if (auto* p = std::any_cast<const char*>(&arg)) return std::string(*p);
  }
  return A{};
}

}  // namespace eng
